#pragma once
// Word classes of the parser vocabulary: twelve bits per word, each with the name the
// vocabulary editor shows for it.

#include <array>
#include <cstdint>
#include <string>

namespace wf {

/// Word-class bits of a vocabulary word (12 bits).
using WordClass = std::uint16_t;

/// Every class bit that exists.
inline constexpr WordClass kWordClassMask = 0xFFF;

/// The named class bits (values as stored in vocab 000).
inline constexpr WordClass kClassNumber = 0x001;
inline constexpr WordClass kClassPreposition = 0x010;
inline constexpr WordClass kClassArticle = 0x020;
inline constexpr WordClass kClassQualifyingAdjective = 0x040;
inline constexpr WordClass kClassRelativePronoun = 0x080;
inline constexpr WordClass kClassNoun = 0x100;
inline constexpr WordClass kClassIndicativeVerb = 0x200;
inline constexpr WordClass kClassAdverb = 0x400;
inline constexpr WordClass kClassImperativeVerb = 0x800;

/// The display name of each class bit, in bit order; bits 1..3 have none.
inline constexpr std::array<const char*, 12> kWordClassNames = {
    "Number",
    "",
    "",
    "",
    "Preposition",
    "Article",
    "Qualifying Adjective",
    "Relative Pronoun",
    "Noun",
    "Indicative Verb",
    "Adverb",
    "Imperative Verb",
};

/// The names of the set bits joined by " | " in bit order (an unnamed bit is an empty item).
std::string WordClassText(WordClass bits);

}  // namespace wf
