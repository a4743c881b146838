#pragma once
// ParserVocab: the game's parser dictionary (vocab 000). Every word the player may type, with
// the word group it belongs to (synonyms share a group) and its own word-class bits.
//
// Stored form: a table of 26 little-endian offsets (the first entry of each letter 'a'..'z',
// 0 for none), then the entries one after another. An entry is a byte k (characters taken
// from the previous entry's word), the remaining 7-bit characters with bit 7 set on the last
// one, and a 24-bit big-endian value class << 12 | group.
//
// The class belongs to each word, not to its group: real games give words of one group
// different classes (a noun and an adjective spelling of one meaning), and they are written
// back as read. A group's class is the OR of its words' classes. Words read from a game may
// hold other characters than letters and digits (the parser's wildcards "*" and "!*"); only
// words the user adds are held to lower-case letters and digits.
//
// The model is plain data with no shared state: it can be built on a worker thread and handed
// to the user-interface thread by move or copy.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/ByteStream.h"
#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"
#include "core/vocab/VocabWords.h"
#include "core/vocab/WordClass.h"

namespace wf {

/// Highest word group number (groups are 12 bits).
inline constexpr std::uint16_t kMaxWordGroup = 0xFFF;
/// Longest word the interpreter accepts; longer words make it drop the whole vocabulary.
inline constexpr std::size_t kMaxWordLength = 255;
/// Bytes of the letter table at the start of vocab 000.
inline constexpr std::size_t kVocabLetterTableSize = 52;

/// One entry of the word list.
struct VocabWord {
    std::string text;
    std::uint16_t group = 0;
    WordClass wordClass = 0;

    bool operator==(const VocabWord&) const = default;
};

/// The parser vocabulary of a game (vocab 000) with its lookups and editing operations.
class ParserVocab : public VocabWords {
  public:
    ParserVocab();

    /// Reads a vocab 000 blob, replacing the contents; keeps its package and number. Never fails:
    /// malformed entries are skipped and a read past the end ends the list.
    Result Load(const ResourceBlob& blob);
    /// Reads vocab 000 bytes, replacing the contents (package and number are left alone).
    void LoadBytes(std::span<const std::uint8_t> bytes);
    /// Appends the vocab 000 bytes; fails with kInvalidData, naming the word, when a word cannot
    /// be stored, or when the result is larger than a resource may be (nothing is appended then).
    Result Write(ByteStream& out) const;

    /// Package the vocabulary was loaded from (-1 for none).
    int Package() const { return package_; }
    /// Resource number it was loaded from (-1 for none).
    int Number() const { return number_; }
    /// Sets where the vocabulary is saved.
    void SetOrigin(int package, int number) {
        package_ = package;
        number_ = number;
    }

    // ---- lookups ----

    /// Every entry, in file order as loaded, with added words in sorted places.
    const std::vector<VocabWord>& Words() const { return words_; }
    /// The group of a word, matched exactly as given; nothing when it is not in the vocabulary.
    std::optional<std::uint16_t> GroupOf(std::string_view word) const;
    /// The entry a word looks up to (exact match), or nothing.
    std::optional<VocabWord> Lookup(std::string_view word) const;
    /// The group of the word that sorts nearest to a partly typed word (lower-cased first):
    /// its exact group, else the neighbour in sorted order sharing more leading characters
    /// (the following word on a tie). Nothing only for an empty vocabulary.
    std::optional<std::uint16_t> NearestGroup(std::string_view word) const;
    /// Up to `max` words that start with `prefix`, in sorted order (for word completion).
    std::vector<std::string> Suggestions(std::string_view prefix, std::size_t max) const;
    /// The group's words in word-list order joined by " | ", or empty.
    const std::string& WordsOf(std::uint16_t group) const override;
    /// The group's words in word-list order.
    std::vector<std::string> WordsInGroup(std::uint16_t group) const;
    /// The OR of the classes of the group's words (0 for an empty group).
    WordClass ClassOf(std::uint16_t group) const;
    /// True while the group has at least one word.
    bool IsGroupUsed(std::uint16_t group) const;
    /// Every group that has words, ascending.
    std::vector<std::uint16_t> UsedGroups() const;
    /// The lowest group from 1 upward without words, or nothing when all are in use.
    std::optional<std::uint16_t> FirstUnusedGroup() const;

    // ---- editing ----

    /// True when the text is 1..255 letters or digits.
    static bool IsValidWord(std::string_view text);
    /// Adds a word (lower-cased) in a new group, the lowest unused from 1 upward, with the given
    /// class. An invalid word ("Invalid word: ...") or class fails with kInvalidArg; an existing
    /// word ("Failed to add ...: Word already exists!") or no free group with kFail.
    Result AddWord(std::string_view word, WordClass wordClass);
    /// Adds a word (lower-cased) to a given group with the given class; fails as AddWord does,
    /// and with kInvalidArg for a group above kMaxWordGroup.
    Result AddWordToGroup(std::string_view word, std::uint16_t group, WordClass wordClass);
    /// Adds a new word (lower-cased) to the group of an existing word (as given, else
    /// lower-cased), with that word's class. Fails when the existing word is unknown or the new
    /// word is invalid or already present.
    Result AddSynonym(std::string_view newWord, std::string_view existingWord);
    /// Removes a word (its first entry); a group left without words becomes unused.
    Result DeleteWord(std::string_view word);
    /// Removes every word of a group; fails for a group without words.
    Result DeleteGroup(std::uint16_t group);
    /// Replaces a word's text (lower-cased), keeping its group and class; the entry moves to
    /// its sorted place.
    Result RenameWord(std::string_view oldWord, std::string_view newWord);
    /// Moves a word to another group, keeping its class.
    Result SetWordGroup(std::string_view word, std::uint16_t group);
    /// Sets the class of every word of a group; fails for a group without words.
    Result SetClass(std::uint16_t group, WordClass wordClass);
    /// Sets the class of one word.
    Result SetWordClass(std::string_view word, WordClass wordClass);

  private:
    struct GroupInfo {
        std::string text;         ///< words joined by " | "
        WordClass wordClass = 0;  ///< OR of the words' classes
        std::uint32_t count = 0;  ///< number of entries
    };

    void Clear();
    void RebuildAll();
    void RebuildGroup(std::uint16_t group);
    void ReindexWord(const std::string& text);
    /// Index into words_ of the entry an edit acts on: the exact text, else its lower-case form.
    std::optional<std::size_t> FindEntry(std::string_view word) const;
    /// Inserts a new entry at its sorted place and updates the caches.
    void InsertSorted(VocabWord entry);
    /// Common checks of a word the user adds; fills the lower-cased text. `action` begins the
    /// message for a word already present ("Failed to add \"door\"").
    Result CheckNewWord(std::string_view word, std::string_view action, std::string& lowered) const;

    std::vector<VocabWord> words_;
    std::map<std::string, std::uint16_t, std::less<>> index_;  ///< word -> group of its last entry
    std::map<std::uint16_t, GroupInfo> groups_;                ///< groups that have words
    int package_ = -1;
    int number_ = kNoNumber;
};

}  // namespace wf
