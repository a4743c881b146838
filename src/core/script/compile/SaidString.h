#pragma once
// Said strings: the patterns a script matches the player's typed sentence against, written in
// single quotes ('look/tree'). Each becomes operator bytes and big-endian word-group numbers
// ending with 0xFF in the said block of the script resource; each synonym pair becomes two
// little-endian word groups in the synonyms block.
//
// The interpreter parses every said string with its own grammar before matching. A string
// that grammar rejects ('&' or '#', two words with no operator between them, unbalanced
// brackets) would still compile but could never match, so the grammar is checked here and
// such a string is reported. The encoding itself goes on regardless, so that every problem of
// a script is reported in one pass.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/script/format/ScriptFormat.h"
#include "core/vocab/ParserVocab.h"

namespace wf {

/// One said string encoded, with the problems found in it (messages in words).
struct SaidEncoding {
    std::vector<std::uint8_t> bytes;  ///< ends with 0xFF
    std::vector<std::string> errors;
};

/// Encodes a said string's source text (without its quotes) against the parser vocabulary:
/// unknown words are reported and left out, and a string the interpreter's said grammar
/// rejects is reported.
SaidEncoding EncodeSaid(std::string_view text, const ParserVocab& vocab);

/// Whether the interpreter's said grammar accepts a said text; when it does not, the message
/// says why ("its brackets do not balance"). Only the operators and the placement of words
/// are judged, not the words themselves.
Result CheckSaidGrammar(std::string_view text);

/// One synonym pair as stored in the synonyms block, with the problems found.
struct SynonymEncoding {
    std::uint16_t wordGroup = 0;         ///< 0 when the word is unknown
    std::uint16_t replacementGroup = 0;  ///< 0 when the replacement is unknown
    std::vector<std::string> errors;
};

/// Looks up a synonym's word and replacement; an unknown word is reported and written as 0.
SynonymEncoding EncodeSynonym(std::string_view word, std::string_view replacement,
                              const ParserVocab& vocab);

/// The message for a word that the parser vocabulary does not hold.
std::string NotInVocabularyMessage(std::string_view word);

}  // namespace wf
