/*
 * Reads and writes the vocab 000 word list and keeps two caches over the entry vector words_:
 * index_ maps each text to the group of its last entry, and groups_ holds the joined text, OR of
 * classes and entry count of every group that has words. LoadBytes fills words_ and then
 * RebuildAll builds both caches at once. Each edit changes words_ first, then calls RebuildGroup
 * for every group it touched and ReindexWord for every text it touched, keeping the caches in
 * step. Write encodes words_ in its held order, compressing each word against the one before it.
 */
#include "core/vocab/ParserVocab.h"

#include <algorithm>
#include <cstdio>

#include "core/base/ByteReader.h"
#include "core/resources/ResourceSizeCheck.h"

namespace wf {
namespace {

// Only ASCII 'A'..'Z' change; every other byte, including bytes above 127, is copied unchanged.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Upper-case letters pass here because CheckNewWord lower-cases the word after this check.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Counts equal leading characters, e.g. "door" and "doom" give 3, and "do" and "door" give 2.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

// WordsOf returns this by reference for groups without words, so it needs static storage.
const std::string kNoWords;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

Result NotInVocabulary(std::string_view word) {
    return Result::Fail(kFail, Quoted(word) + " is not in the vocabulary.");
}

Result InvalidClass(WordClass wordClass) {
    // The fixed text plus at most 8 hex digits fits in 80 bytes.
    char text[80];
    std::snprintf(text, sizeof text, "Invalid word class: 0x%X. Word classes have 12 bits.",
                  static_cast<unsigned>(wordClass));
    return Result::Fail(kInvalidArg, text);
}

Result InvalidGroup(std::uint16_t group) {
    return Result::Fail(kInvalidArg, "Invalid word group: " + std::to_string(group) +
                                         ". Groups run from 0 to " + std::to_string(kMaxWordGroup) +
                                         ".");
}

Result UnusedGroup(std::uint16_t group) {
    return Result::Fail(kFail, "Group " + std::to_string(group) + " has no words.");
}

Result Unstorable(std::string_view word, std::string_view why) {
    return Result::Fail(kInvalidData, "The vocabulary can't be stored: the word " + Quoted(word) +
                                          " " + std::string(why));
}

}  // namespace

ParserVocab::ParserVocab() = default;

void ParserVocab::Clear() {
    words_.clear();
    index_.clear();
    groups_.clear();
}

// Always succeeds; the package and number are taken only after the bytes are read.
Result ParserVocab::Load(const ResourceBlob& blob) {
    LoadBytes(blob.data);
    package_ = blob.package;
    number_ = blob.number;
    return Result::Success();
}

void ParserVocab::LoadBytes(std::span<const std::uint8_t> bytes) {
    Clear();
    // The letter table is not needed to read the list; the writer rebuilds it.
    if (bytes.size() <= kVocabLetterTableSize) return;
    // Reading starts after the letter table, whose offsets are ignored.
    ByteReader in(bytes, kVocabLetterTableSize);
    std::string previous;
    while (!in.AtEnd()) {
        // The first byte of an entry is how many leading characters to take from the previous
        // word.
        std::size_t keep = in.Byte();
        if (keep > previous.size()) continue;  // a broken entry: resume at the next byte
        std::string word = previous.substr(0, keep);
        std::uint8_t c = 0;
        // Characters are read until one has bit 7 set, each stored without that bit; the loop also
        // stops on a failed read so a cut-off word cannot loop. E.g. after "door", keep 3 and the
        // byte 'm'|0x80 give "doom".
        do {
            c = in.Byte();
            word.push_back(static_cast<char>(c & 0x7F));
        } while (!(c & 0x80) && !in.Failed());
        // A 24-bit big-endian value: bytes 0x01 0x20 0x05 give 0x012005, which is group 0x005 and
        // class 0x012.
        std::uint32_t value = static_cast<std::uint32_t>(in.Byte()) << 16;
        value |= static_cast<std::uint32_t>(in.Byte()) << 8;
        value |= in.Byte();
        if (in.Failed()) break;  // a truncated last entry is dropped
        // previous is set before the length check, so the entries after a dropped long word still
        // decode against it.
        previous = word;
        // The interpreter refuses the whole vocabulary over a word this long; drop the entry
        // so that what is written back stays readable.
        if (word.size() > kMaxWordLength) continue;
        words_.push_back({std::move(word), static_cast<std::uint16_t>(value & 0xFFF),
                          static_cast<WordClass>(value >> 12)});
    }
    RebuildAll();
}

// Everything is built in a separate body so that a failure leaves out untouched.
Result ParserVocab::Write(ByteStream& out) const {
    ByteStream body;
    // 26 zero offsets as placeholders; letters that start no word keep 0.
    for (std::size_t i = 0; i < kVocabLetterTableSize / 2; ++i) body.WriteWord(0);
    std::string_view previous;
    for (const VocabWord& w : words_) {
        const std::string& text = w.text;
        if (text.empty()) return Unstorable(text, "is empty.");
        if (text.size() > kMaxWordLength) {
            return Unstorable(text.substr(0, 20) + "...", "is longer than 255 characters.");
        }
        char first = text[0];
        // Compression is used only inside a run of one first letter, so the entry a letter offset
        // points to has keep 0 and reads on its own.
        bool sameLetter = !previous.empty() && previous[0] == first;
        // Words starting with anything other than 'a'..'z' (digits, "*") get no letter-table
        // entry.
        if (first >= 'a' && first <= 'z' && !sameLetter) {
            // The letter table holds 16-bit offsets.
            if (body.Size() > 0xFFFF) return Unstorable(text, "lies past the first 64 KB.");
            body.PatchWord(static_cast<std::size_t>(first - 'a') * 2,
                           static_cast<std::uint16_t>(body.Size()));
        }
        // At least one character is always written, so a word that repeats or is a prefix of
        // the previous one keeps its last character.
        std::size_t keep = sameLetter ? std::min(CommonPrefix(previous, text), text.size() - 1) : 0;
        // E.g. previous "door": "doom" gives keep min(3, 3) = 3 and writes 'm'|0x80; "door" again
        // gives min(4, 3) = 3 and writes 'r'|0x80.
        body.WriteByte(static_cast<std::uint8_t>(keep));
        for (std::size_t i = keep; i < text.size(); ++i) {
            auto c = static_cast<std::uint8_t>(text[i]);
            // Bit 7 marks the last character, so a character with it set could not be told apart.
            if (c & 0x80) return Unstorable(text, "holds a character above 127.");
            body.WriteByte(i + 1 == text.size() ? static_cast<std::uint8_t>(c | 0x80) : c);
        }
        // The class is cut to 12 bits in bits 12..23 and the group to 12 bits in bits 0..11, then
        // written in the three big-endian bytes LoadBytes reads.
        std::uint32_t value = (static_cast<std::uint32_t>(w.wordClass & kWordClassMask) << 12) |
                              (w.group & kMaxWordGroup);
        body.WriteByte(static_cast<std::uint8_t>(value >> 16));
        body.WriteByte(static_cast<std::uint8_t>(value >> 8));
        body.WriteByte(static_cast<std::uint8_t>(value));
        previous = text;
    }
    // The limit applies to the whole resource, letter table included.
    if (Result size = CheckResourceSize(body.Size()); !size) {
        return Result::Fail(kInvalidData, size.Text());
    }
    out.WriteBytes(body.Bytes());
    return Result::Success();
}

// ---- caches ----

void ParserVocab::RebuildAll() {
    // groups_ entries are created by the first word of each group through operator[].
    index_.clear();
    groups_.clear();
    for (const VocabWord& w : words_) {
        GroupInfo& g = groups_[w.group];
        // The post-increment puts a separator only before the second and later words of a group.
        if (g.count++) g.text += " | ";
        g.text += w.text;
        g.wordClass |= w.wordClass;
        // For a text listed twice the later entry overwrites the earlier one, matching what
        // ReindexWord gives.
        index_.insert_or_assign(w.text, w.group);
    }
}

// Rebuilds one group from scratch by scanning every entry; an emptied group is erased, so
// IsGroupUsed and UsedGroups follow the words.
void ParserVocab::RebuildGroup(std::uint16_t group) {
    GroupInfo g;
    for (const VocabWord& w : words_) {
        if (w.group != group) continue;
        if (g.count++) g.text += " | ";
        g.text += w.text;
        g.wordClass |= w.wordClass;
    }
    if (g.count) {
        groups_[group] = std::move(g);
    } else {
        groups_.erase(group);
    }
}

void ParserVocab::ReindexWord(const std::string& text) {
    // A game's file may list a word twice; lookups use its last entry.
    for (auto it = words_.rbegin(); it != words_.rend(); ++it) {
        if (it->text == text) {
            index_.insert_or_assign(text, it->group);
            return;
        }
    }
    // No entry has this text any more, so it leaves the index.
    index_.erase(text);
}

// Takes the first entry with the text, searched from the front, while index_ and Lookup follow the
// last entry.
std::optional<std::size_t> ParserVocab::FindEntry(std::string_view word) const {
    for (const std::string& text : {std::string(word), Lowered(word)}) {
        auto it = std::find_if(words_.begin(), words_.end(),
                               [&](const VocabWord& w) { return w.text == text; });
        if (it != words_.end()) return static_cast<std::size_t>(it - words_.begin());
    }
    return std::nullopt;
}

void ParserVocab::InsertSorted(VocabWord entry) {
    // The new entry goes before the first word that sorts after it, so it lands after equal texts;
    // the place is sorted only among words already in order.
    auto at = std::find_if(words_.begin(), words_.end(),
                           [&](const VocabWord& w) { return entry.text < w.text; });
    // Group and text are copied out because entry is moved into the vector next.
    std::uint16_t group = entry.group;
    std::string text = entry.text;
    words_.insert(at, std::move(entry));
    RebuildGroup(group);
    ReindexWord(text);
}

// ---- lookups ----

std::optional<std::uint16_t> ParserVocab::GroupOf(std::string_view word) const {
    // Case-sensitive; the std::less<> comparator lets a string_view be found without building a
    // string.
    auto it = index_.find(word);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

std::optional<VocabWord> ParserVocab::Lookup(std::string_view word) const {
    // The index check rejects unknown words without scanning; the backward scan returns the last
    // entry, the one index_ points at.
    if (!index_.contains(word)) return std::nullopt;
    for (auto it = words_.rbegin(); it != words_.rend(); ++it) {
        if (it->text == word) return *it;
    }
    return std::nullopt;
}

// E.g. with "door" and "open", typing "Dor" gives key "dor", which sorts after "door"; lower_bound
// lands on "open", and "door" shares 2 characters against 0, so door's group is returned.
std::optional<std::uint16_t> ParserVocab::NearestGroup(std::string_view word) const {
    if (index_.empty()) return std::nullopt;
    std::string key = Lowered(word);
    auto next = index_.lower_bound(key);
    if (next != index_.end() && next->first == key) return next->second;
    // The key sorts after every word, so the last word is the nearest.
    if (next == index_.end()) return std::prev(next)->second;
    // The key sorts before every word, so the first word is the nearest.
    if (next == index_.begin()) return next->second;
    auto before = std::prev(next);
    // Strictly greater, so a tie picks the following word.
    if (CommonPrefix(before->first, key) > CommonPrefix(next->first, key)) return before->second;
    return next->second;
}

std::vector<std::string> ParserVocab::Suggestions(std::string_view prefix, std::size_t max) const {
    std::vector<std::string> out;
    // The prefix is not lower-cased; words sharing it are contiguous in the map from lower_bound
    // on, so the loop stops at the first that does not match. A max of 0 gives none.
    for (auto it = index_.lower_bound(prefix); it != index_.end() && out.size() < max; ++it) {
        if (!it->first.starts_with(prefix)) break;
        out.push_back(it->first);
    }
    return out;
}

const std::string& ParserVocab::WordsOf(std::uint16_t group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? kNoWords : it->second.text;
}

std::vector<std::string> ParserVocab::WordsInGroup(std::uint16_t group) const {
    std::vector<std::string> out;
    for (const VocabWord& w : words_) {
        if (w.group == group) out.push_back(w.text);
    }
    return out;
}

WordClass ParserVocab::ClassOf(std::uint16_t group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 0 : it->second.wordClass;
}

bool ParserVocab::IsGroupUsed(std::uint16_t group) const {
    return groups_.contains(group);
}

std::vector<std::uint16_t> ParserVocab::UsedGroups() const {
    std::vector<std::uint16_t> out;
    out.reserve(groups_.size());
    // std::map iterates keys in ascending order.
    for (const auto& [group, info] : groups_) out.push_back(group);
    return out;
}

std::optional<std::uint16_t> ParserVocab::FirstUnusedGroup() const {
    // Group 0 is never picked; the loop walks consecutive used groups from 1, e.g. used {0, 1, 2,
    // 4} gives 3.
    std::uint16_t candidate = 1;
    for (auto it = groups_.lower_bound(1); it != groups_.end() && it->first == candidate; ++it) {
        ++candidate;
    }
    // When 1..0xFFF are all used the candidate reaches 0x1000 and there is no free group.
    if (candidate > kMaxWordGroup) return std::nullopt;
    return candidate;
}

// ---- editing ----

bool ParserVocab::IsValidWord(std::string_view text) {
    // Length is counted in bytes.
    return !text.empty() && text.size() <= kMaxWordLength &&
           std::all_of(text.begin(), text.end(), IsWordChar);
}

Result ParserVocab::CheckNewWord(std::string_view word, std::string_view action,
                                 std::string& lowered) const {
    if (!IsValidWord(word)) {
        return Result::Fail(kInvalidArg, "Invalid word: " + std::string(word) +
                                             ".\nWords must contain only letters or numbers.");
    }
    // lowered is filled before the duplicate check, so it is also set when that check fails.
    lowered = Lowered(word);
    if (index_.contains(lowered)) {
        return Result::Fail(kFail, std::string(action) + ": Word already exists!");
    }
    return Result::Success();
}

Result ParserVocab::AddWord(std::string_view word, WordClass wordClass) {
    // The class is checked before the word, and a group is chosen only after every check passes,
    // so a failed add uses no group.
    if (wordClass & ~kWordClassMask) return InvalidClass(wordClass);
    std::string lowered;
    if (Result r = CheckNewWord(word, "Failed to add " + Quoted(word), lowered); !r) return r;
    std::optional<std::uint16_t> group = FirstUnusedGroup();
    if (!group) {
        return Result::Fail(kFail, "Failed to add " + Quoted(word) + ": all " +
                                       std::to_string(kMaxWordGroup) + " word groups are in use.");
    }
    InsertSorted({std::move(lowered), *group, wordClass});
    return Result::Success();
}

Result ParserVocab::AddWordToGroup(std::string_view word, std::uint16_t group,
                                   WordClass wordClass) {
    if (group > kMaxWordGroup) return InvalidGroup(group);
    if (wordClass & ~kWordClassMask) return InvalidClass(wordClass);
    std::string lowered;
    if (Result r = CheckNewWord(word, "Failed to add " + Quoted(word), lowered); !r) return r;
    InsertSorted({std::move(lowered), group, wordClass});
    return Result::Success();
}

Result ParserVocab::AddSynonym(std::string_view newWord, std::string_view existingWord) {
    // The exact text is tried first, then its lower-case form; group and class come from the entry
    // Lookup returns, the last one with that text.
    std::optional<VocabWord> existing = Lookup(existingWord);
    if (!existing) existing = Lookup(Lowered(existingWord));
    if (!existing) {
        return Result::Fail(kFail, "Failed to add " + Quoted(newWord) + ": " +
                                       Quoted(existingWord) + " is not in the vocabulary.");
    }
    std::string lowered;
    if (Result r = CheckNewWord(newWord, "Failed to add " + Quoted(newWord), lowered); !r) {
        return r;
    }
    InsertSorted({std::move(lowered), existing->group, existing->wordClass});
    return Result::Success();
}

Result ParserVocab::DeleteWord(std::string_view word) {
    std::optional<std::size_t> at = FindEntry(word);
    if (!at) return NotInVocabulary(word);
    // The entry is moved out before erasing so its group and text are still known for the cache
    // updates.
    VocabWord removed = std::move(words_[*at]);
    words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(*at));
    RebuildGroup(removed.group);
    // If the text was listed twice, the remaining entry takes over in the index.
    ReindexWord(removed.text);
    return Result::Success();
}

Result ParserVocab::DeleteGroup(std::uint16_t group) {
    if (!IsGroupUsed(group)) return UnusedGroup(group);
    // The texts are collected before erasing, since afterwards nothing tells which index entries
    // to update.
    std::vector<std::string> texts = WordsInGroup(group);
    std::erase_if(words_, [&](const VocabWord& w) { return w.group == group; });
    // With no words left, this erases the group from groups_.
    RebuildGroup(group);
    for (const std::string& t : texts) ReindexWord(t);
    return Result::Success();
}

Result ParserVocab::RenameWord(std::string_view oldWord, std::string_view newWord) {
    std::optional<std::size_t> at = FindEntry(oldWord);
    if (!at) return NotInVocabulary(oldWord);
    std::string lowered;
    // The new name is checked before anything is removed, so a failed rename leaves the vocabulary
    // unchanged; a new name whose lower-case form already exists fails even if it is the old word.
    if (Result r = CheckNewWord(
            newWord, "Failed to rename " + Quoted(oldWord) + " to " + Quoted(newWord), lowered);
        !r) {
        return r;
    }
    VocabWord entry = std::move(words_[*at]);
    words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(*at));
    std::string oldText = std::move(entry.text);
    // The old text is reindexed after the erase, so the index drops it or points at a remaining
    // duplicate.
    ReindexWord(oldText);
    entry.text = std::move(lowered);
    // InsertSorted rebuilds the group, whose joined text changes with the entry's new place and
    // spelling.
    InsertSorted(std::move(entry));
    return Result::Success();
}

Result ParserVocab::SetWordGroup(std::string_view word, std::uint16_t group) {
    // Any group from 0 to kMaxWordGroup is accepted, used or not.
    if (group > kMaxWordGroup) return InvalidGroup(group);
    std::optional<std::size_t> at = FindEntry(word);
    if (!at) return NotInVocabulary(word);
    VocabWord& entry = words_[*at];
    std::uint16_t oldGroup = entry.group;
    entry.group = group;
    // Both groups are rebuilt: the old one may become empty and the new one may be created.
    RebuildGroup(oldGroup);
    RebuildGroup(group);
    // The index takes the group of the last entry with this text, which may be another duplicate
    // than the one moved.
    ReindexWord(entry.text);
    return Result::Success();
}

Result ParserVocab::SetClass(std::uint16_t group, WordClass wordClass) {
    if (wordClass & ~kWordClassMask) return InvalidClass(wordClass);
    if (!IsGroupUsed(group)) return UnusedGroup(group);
    for (VocabWord& w : words_) {
        if (w.group == group) w.wordClass = wordClass;
    }
    // Every word of the group now has this class, so the OR is the class itself and no rebuild is
    // needed.
    groups_[group].wordClass = wordClass;
    return Result::Success();
}

Result ParserVocab::SetWordClass(std::string_view word, WordClass wordClass) {
    if (wordClass & ~kWordClassMask) return InvalidClass(wordClass);
    std::optional<std::size_t> at = FindEntry(word);
    if (!at) return NotInVocabulary(word);
    words_[*at].wordClass = wordClass;
    // The group's OR of classes is recomputed from all its words.
    RebuildGroup(words_[*at].group);
    return Result::Success();
}

}  // namespace wf
