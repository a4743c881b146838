/*
 * Tests the parser vocabulary (vocab 000): reading its bytes, writing them back, editing words and
 * groups, and looking words up. RawVocab builds raw files entry by entry, so each read case
 * controls exact bytes. Loaded, Written and Texts wrap loading, writing and listing, and WithWords
 * builds a vocabulary through AddWord alone. Many tests load, edit, write and load again to check
 * that words survive the byte format. The expected results also fix the sorted order of Words()
 * and the exact wording of each refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vocab/ParserVocab.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds vocab 000 bytes entry by entry, exactly as given (the letter table is left zero
// unless set).
struct RawVocab {
    // Starts with a zeroed letter table of one little-endian 16-bit slot per letter a to z, so in
    // these tests the first entry begins at byte 52.
    Bytes bytes = Bytes(kVocabLetterTableSize, 0);

    // Encodes one entry: a byte saying how many leading characters to keep from the previous word,
    // then the rest of the word with bit 0x80 set on its last character, then class << 12 | group
    // as three big-endian bytes. For class 0xABC and group 0x123 the value is 0xABC123, written as
    // AB C1 23.
    RawVocab& Entry(std::uint8_t keep, std::string_view tail, WordClass cls, std::uint16_t group) {
        bytes.push_back(keep);
        for (std::size_t i = 0; i < tail.size(); ++i) {
            auto c = static_cast<std::uint8_t>(tail[i]);
            bytes.push_back(i + 1 == tail.size() ? static_cast<std::uint8_t>(c | 0x80) : c);
        }
        std::uint32_t v = static_cast<std::uint32_t>(cls) << 12 | group;
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                      static_cast<std::uint8_t>(v)});
        return *this;
    }
    // Appends a raw byte, used to build entries that the reader must skip or drop.
    RawVocab& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Writes an offset, counted from the start of the file, into the letter's slot with the low
    // byte first; for example 'l' uses bytes 22 and 23.
    RawVocab& Slot(char letter, std::uint16_t offset) {
        bytes[static_cast<std::size_t>(letter - 'a') * 2] = static_cast<std::uint8_t>(offset);
        bytes[static_cast<std::size_t>(letter - 'a') * 2 + 1] =
            static_cast<std::uint8_t>(offset >> 8);
        return *this;
    }
};

// The load result is not checked, so broken inputs still yield whatever words could be read.
ParserVocab Loaded(const Bytes& bytes) {
    ParserVocab v;
    v.LoadBytes(bytes);
    return v;
}

// A failed write is recorded as a failed expectation, and the stream's bytes are still returned.
Bytes Written(const ParserVocab& v) {
    ByteStream out;
    EXPECT_TRUE(v.Write(out).ok());
    return out.Bytes();
}

// Keeps the order of Words(), which the expectations below show sorted by text.
std::vector<std::string> Texts(const ParserVocab& v) {
    std::vector<std::string> out;
    for (const VocabWord& w : v.Words()) out.push_back(w.text);
    return out;
}

// A vocabulary built through the editing operations: door(1) gate(2) ...
ParserVocab WithWords(std::initializer_list<const char*> words) {
    ParserVocab v;
    for (const char* w : words) EXPECT_TRUE(v.AddWord(w, kClassNoun).ok()) << w;
    return v;
}

TEST(ParserVocabRead, EntriesPrefixesAndBrokenEntries) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<VocabWord> words;
    };
    // In the k-too-long case, byte 5 follows look, which has only 4 characters; the reader skips
    // that one byte and reads the next 0 as the keep count of x. In the long-word case, the 256
    // w's are dropped as a word, yet keep 3 still takes www from them, giving wwwx.
    const Case cases[] = {
        {"prefix taken from the previous word",
         RawVocab()
             .Entry(0, "look", kClassImperativeVerb, 3)
             .Entry(4, "s", kClassImperativeVerb, 3)
             .bytes,
         {{"look", 3, kClassImperativeVerb}, {"looks", 3, kClassImperativeVerb}}},
        {"k longer than the previous word skips the count byte only",
         RawVocab().Entry(0, "look", 0x800, 3).Byte(5).Entry(0, "x", 0x100, 9).bytes,
         {{"look", 3, 0x800}, {"x", 9, 0x100}}},
        {"big-endian class and group",
         RawVocab().Entry(0, "it", 0xABC, 0x123).bytes,
         {{"it", 0x123, 0xABC}}},
        {"truncated last entry is dropped",
         [] {
             Bytes b = RawVocab().Entry(0, "ok", 1, 1).Entry(0, "cut", 1, 2).bytes;
             // Removing the final byte leaves cut with only two of its three class and group
             // bytes.
             b.pop_back();
             return b;
         }(),
         {{"ok", 1, 1}}},
        {"unterminated last word is dropped",
         RawVocab().Entry(0, "ok", 1, 1).Byte(0).Byte('a').bytes,
         {{"ok", 1, 1}}},
        {"word over 255 characters is dropped, the next one reads against it",
         RawVocab().Entry(0, std::string(256, 'w'), 0x100, 4).Entry(3, "x", 0x100, 5).bytes,
         {{"wwwx", 5, 0x100}}},
        {"wildcard words load as they are",
         RawVocab().Entry(0, "!*", 0, 0xFFE).Entry(0, "*", 0x100, 0xFFF).bytes,
         {{"!*", 0xFFE, 0}, {"*", 0xFFF, 0x100}}},
        {"shorter than the letter table plus one byte has no words", Bytes(52, 0), {}},
        {"empty", Bytes{}, {}},
    };
    // Words() must match the expected list both in content and in order.
    for (const Case& c : cases) {
        EXPECT_EQ(Loaded(c.bytes).Words(), c.words) << c.name;
    }
}

TEST(ParserVocabRead, ClassStaysWithEachWordAndGroupsShowTheirWords) {
    ParserVocab v = Loaded(RawVocab()
                               .Entry(0, "open", kClassImperativeVerb, 7)
                               .Entry(4, "ed", kClassQualifyingAdjective, 7)
                               .Entry(0, "shut", kClassImperativeVerb, 7)
                               .bytes);
    EXPECT_EQ(v.Lookup("opened")->wordClass, kClassQualifyingAdjective);
    EXPECT_EQ(v.Lookup("open")->wordClass, kClassImperativeVerb);
    // A group's class is the OR of its words' classes: open and shut contribute the imperative
    // verb bit, and opened contributes the qualifying adjective bit.
    EXPECT_EQ(v.ClassOf(7), kClassImperativeVerb | kClassQualifyingAdjective);
    // A group's words are listed in text order and joined by " | ".
    EXPECT_EQ(v.WordsOf(7), "open | opened | shut");
    EXPECT_EQ(v.WordsOf(8), "");
    EXPECT_EQ(v.WordsOf(0xFFFF), "");
    EXPECT_EQ(v.GroupOf("shut"), 7);
    EXPECT_FALSE(v.GroupOf("Shut"));  // lookups are exact
    // Writing and reading again keeps each word's own class, not the group's combined class.
    EXPECT_EQ(Loaded(Written(v)).Words(), v.Words());
}

TEST(ParserVocabWrite, PrefixCompressionAndLetterTable) {
    ParserVocab v = Loaded(RawVocab()
                               .Entry(0, "2nd", 0x001, 1)
                               .Entry(0, "look", 0x800, 2)
                               .Entry(0, "lookat", 0x800, 2)
                               .Entry(0, "n", 0x100, 3)
                               .bytes);
    // Offsets: 2nd takes 1 + 3 + 3 = 7 bytes, so look starts at 52 + 7. look takes 8 bytes, and
    // lookat, stored as k = 4 plus at, takes 6, so n starts at 52 + 7 + 8 + 6. The l slot points
    // at look, the first word that starts with l.
    Bytes out = Written(v);
    const Bytes expected = RawVocab()
                               .Slot('l', 52 + 7)
                               .Slot('n', 52 + 7 + 8 + 6)
                               .Entry(0, "2nd", 0x001, 1)
                               .Entry(0, "look", 0x800, 2)
                               .Entry(4, "at", 0x800, 2)
                               .Entry(0, "n", 0x100, 3)
                               .bytes;
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out[52 + 7 + 8], 4);  // look, lookat: k = 4 then 0x61 0xF4
    EXPECT_EQ(out[52 + 7 + 9], 0x61);
    EXPECT_EQ(out[52 + 7 + 10], 0xF4);
    // No slot for a word starting with a digit: every slot but l and n stays zero.
    for (char c = 'a'; c <= 'z'; ++c) {
        if (c == 'l' || c == 'n') continue;
        EXPECT_EQ(out[static_cast<std::size_t>(c - 'a') * 2], 0) << c;
    }
}

TEST(ParserVocabWrite, UnchangedGameFileRoundTripsByteForByte) {
    // A file as the game's own tools write it, with its letter table filled in.
    const Bytes game = RawVocab()
                           .Slot('a', 52)
                           .Slot('l', 52 + 6 + 5)
                           .Entry(0, "an", 0x020, 1)
                           .Entry(1, "t", 0x100, 2)
                           .Entry(0, "look", 0x800, 3)
                           .Entry(4, "s", 0x200, 3)
                           .bytes;
    // With a matching letter table and the same prefix counts, the writer reproduces every byte.
    // an takes 6 bytes, and the keep-1 entry t, which reads as at, takes 5, so look sits at 52 +
    // 11.
    EXPECT_EQ(Written(Loaded(game)), game);

    // The same words with an all-zero letter table: the interpreter would not find them, so
    // the table is filled when written.
    Bytes zeroTable = game;
    std::fill(zeroTable.begin(), zeroTable.begin() + 52, 0);
    EXPECT_EQ(Written(Loaded(zeroTable)), game);
}

TEST(ParserVocabWrite, RepeatedOrPrefixWordsKeepTheirLastCharacter) {
    // A word equal to, or a prefix of, the previous one must still store one character.
    ParserVocab v = Loaded(
        RawVocab().Entry(0, "looking", 1, 1).Entry(0, "look", 1, 2).Entry(0, "look", 1, 3).bytes);
    Bytes out = Written(v);
    // The writer stores k as at most one less than the word's length, so each entry keeps at least
    // one character: "look" after "looking" and "look" after "look" both get k = 3.
    EXPECT_EQ(Loaded(out).Words(), v.Words());
    EXPECT_EQ(out[52 + 11], 3);  // "look" after "looking": k = 3, then 'k' | 0x80
    EXPECT_EQ(out[52 + 12], 'k' | 0x80);
}

TEST(ParserVocabEdit, AddWordTakesTheLowestFreeGroupAndRefusesDuplicates) {
    ParserVocab v = WithWords({"door", "key", "lamp", "box", "tree"});
    // tree is the fifth word added, so it gets group 5.
    EXPECT_EQ(v.GroupOf("tree"), 5);
    // The duplicate check ignores case: Door is refused because door already exists.
    const Result duplicate = v.AddWord("Door", kClassNoun);
    EXPECT_EQ(duplicate.code, kFail);
    EXPECT_EQ(duplicate.Text(), "Failed to add \"Door\": Word already exists!");
    EXPECT_TRUE(v.AddWord("Gate", kClassNoun).ok());
    EXPECT_EQ(v.GroupOf("gate"), 6);  // stored lower-cased
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"box", "door", "gate", "key", "lamp", "tree"}));

    ASSERT_TRUE(v.DeleteWord("key").ok());  // the only word of group 2
    EXPECT_FALSE(v.IsGroupUsed(2));
    EXPECT_EQ(v.WordsOf(2), "");
    // Deleting key freed group 2, so the lowest free group is 2 again and rope takes it.
    EXPECT_TRUE(v.AddWord("rope", kClassNoun).ok());
    EXPECT_EQ(v.GroupOf("rope"), 2);
    // Deleting a word that is no longer present fails with kFail.
    EXPECT_EQ(v.DeleteWord("key").code, kFail);
}

TEST(ParserVocabEdit, AWordAddedToAFreeGroupKeepsThatGroupFromAddWord) {
    ParserVocab v;
    // Placing a word directly in group 1 marks that group as used, so the following AddWord skips
    // it.
    ASSERT_TRUE(v.AddWordToGroup("first", 1, kClassNoun).ok());
    ASSERT_TRUE(v.AddWord("second", kClassNoun).ok());
    EXPECT_EQ(v.GroupOf("second"), 2);
    EXPECT_EQ(v.WordsOf(1), "first");
}

TEST(ParserVocabEdit, UserWordsAreHeldToLettersAndDigits) {
    // Refused inputs are the empty word, an underscore, a space, a wildcard, a non-ASCII letter
    // encoded as two bytes, and 256 characters; 255 characters is still accepted below.
    const std::string bad[] = {"", "ab_c", "two words", "*", "caf\xC3\xA9", std::string(256, 'a')};
    ParserVocab v;
    for (const std::string& w : bad) {
        EXPECT_FALSE(ParserVocab::IsValidWord(w)) << w;
        EXPECT_EQ(v.AddWord(w, kClassNoun).code, kInvalidArg) << w;
        EXPECT_EQ(v.AddWordToGroup(w, 3, kClassNoun).code, kInvalidArg) << w;
    }
    EXPECT_TRUE(ParserVocab::IsValidWord("Room42"));
    EXPECT_TRUE(ParserVocab::IsValidWord(std::string(255, 'a')));
    EXPECT_TRUE(v.Words().empty());
    EXPECT_EQ(v.AddWordToGroup("a_b", 3, kClassNoun).Text(),
              "Invalid word: a_b.\nWords must contain only letters or numbers.");
    // Classes must fit in 12 bits, so 0x1000 is refused; a group above kMaxWordGroup is refused
    // too.
    EXPECT_EQ(v.AddWord("ok", 0x1000).code, kInvalidArg);
    EXPECT_EQ(v.AddWordToGroup("ok", kMaxWordGroup + 1, kClassNoun).code, kInvalidArg);
}

TEST(ParserVocabEdit, RefusalsSayWhy) {
    ParserVocab v = WithWords({"door", "key"});
    const struct {
        const char* name;
        Result result;
        const char* text;
    } cases[] = {
        {"class", v.AddWord("ok", 0x1000),
         "Invalid word class: 0x1000. Word classes have 12 bits."},
        {"group", v.AddWordToGroup("ok", 0x1000, kClassNoun),
         "Invalid word group: 4096. Groups run from 0 to 4095."},
        {"synonym of nothing", v.AddSynonym("gate", "nothing"),
         "Failed to add \"gate\": \"nothing\" is not in the vocabulary."},
        {"synonym present", v.AddSynonym("Key", "door"),
         "Failed to add \"Key\": Word already exists!"},
        {"delete", v.DeleteWord("lamp"), "\"lamp\" is not in the vocabulary."},
        {"delete group", v.DeleteGroup(7), "Group 7 has no words."},
        {"rename to a word", v.RenameWord("door", "KEY"),
         "Failed to rename \"door\" to \"KEY\": Word already exists!"},
        {"rename invalid", v.RenameWord("door", "a b"),
         "Invalid word: a b.\nWords must contain only letters or numbers."},
        {"move", v.SetWordGroup("lamp", 2), "\"lamp\" is not in the vocabulary."},
        {"group class", v.SetClass(7, kClassNoun), "Group 7 has no words."},
        {"word class", v.SetWordClass("door", 0xF000),
         "Invalid word class: 0xF000. Word classes have 12 bits."},
    };
    // All cases ran in order against the same vocabulary while the array was built, and each of
    // them must have failed without changing it.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.result.failed()) << c.name;
        EXPECT_EQ(c.result.Text(), c.text) << c.name;
    }
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"door", "key"}));
}

TEST(ParserVocabEdit, RunsOutOfGroupsCleanly) {
    ParserVocab v;
    // Puts one word into every group from 1 to kMaxWordGroup.
    for (int g = 1; g <= kMaxWordGroup; ++g) {
        ASSERT_TRUE(
            v.AddWordToGroup("w" + std::to_string(g), static_cast<std::uint16_t>(g), 1).ok());
    }
    // Group 0 is still unused but is not offered, so no free group is left and AddWord fails
    // without adding its word.
    EXPECT_FALSE(v.FirstUnusedGroup());
    EXPECT_EQ(v.AddWord("more", kClassNoun).code, kFail);
    EXPECT_FALSE(v.GroupOf("more"));
}

TEST(ParserVocabEdit, SynonymsJoinTheGroupWithTheWordsClass) {
    ParserVocab v = WithWords({"door"});
    ASSERT_TRUE(v.SetWordClass("door", kClassNoun | kClassQualifyingAdjective).ok());
    // The synonym is stored lower-cased, joins the target's group, and copies the target's class.
    ASSERT_TRUE(v.AddSynonym("Portal", "door").ok());
    EXPECT_EQ(v.Lookup("portal"), (VocabWord{"portal", 1, kClassNoun | kClassQualifyingAdjective}));
    EXPECT_EQ(v.WordsOf(1), "door | portal");
    // The target word is found regardless of case.
    ASSERT_TRUE(v.AddSynonym("gateway", "DOOR").ok());
    EXPECT_EQ(v.WordsOf(1), "door | gateway | portal");
    EXPECT_EQ(v.AddSynonym("gate", "nothing").code, kFail);
    EXPECT_EQ(v.AddSynonym("portal", "door").code, kFail);  // already present
    // A word cannot become a synonym of itself, because it already exists.
    EXPECT_EQ(v.AddSynonym("door", "door").code, kFail);
    EXPECT_EQ(v.Words().size(), 3u);
}

TEST(ParserVocabEdit, ClassesGroupsAndRenames) {
    ParserVocab v = WithWords({"open", "shut"});
    ASSERT_TRUE(v.AddWordToGroup("opened", 1, kClassQualifyingAdjective).ok());

    // Setting a group's class sets it on every word of the group.
    ASSERT_TRUE(v.SetClass(1, kClassImperativeVerb).ok());
    EXPECT_EQ(v.Lookup("opened")->wordClass, kClassImperativeVerb);
    EXPECT_EQ(v.ClassOf(1), kClassImperativeVerb);
    // A group that has no words cannot be given a class.
    EXPECT_EQ(v.SetClass(99, kClassNoun).code, kFail);

    // Renaming keeps the word's group and class and stores the new text lower-cased; the old text
    // no longer resolves.
    ASSERT_TRUE(v.RenameWord("shut", "Close").ok());
    EXPECT_EQ(v.Lookup("close"), (VocabWord{"close", 2, kClassNoun}));
    EXPECT_FALSE(v.GroupOf("shut"));
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"close", "open", "opened"}));
    // Renaming a word onto an existing word fails.
    EXPECT_EQ(v.RenameWord("close", "open").code, kFail);

    // Moving opened to group 2 leaves group 1 with open alone, and group 2's class becomes close's
    // noun bit ORed with opened's verb bit.
    ASSERT_TRUE(v.SetWordGroup("opened", 2).ok());
    EXPECT_EQ(v.WordsOf(1), "open");
    EXPECT_EQ(v.WordsOf(2), "close | opened");
    EXPECT_EQ(v.ClassOf(2), kClassNoun | kClassImperativeVerb);

    // Deleting a group removes all of its words, so only open remains and group 2 becomes the
    // first unused group again.
    ASSERT_TRUE(v.DeleteGroup(2).ok());
    EXPECT_EQ(Texts(v), std::vector<std::string>{"open"});
    EXPECT_FALSE(v.GroupOf("opened"));
    EXPECT_EQ(v.UsedGroups(), std::vector<std::uint16_t>{1});
    EXPECT_EQ(v.FirstUnusedGroup(), 2);
}

TEST(ParserVocabEdit, EditsOfAGameFileSurviveWriteAndReload) {
    ParserVocab v = Loaded(RawVocab()
                               .Entry(0, "!*", 0, 0xFFE)
                               .Entry(0, "an", kClassArticle, 1)
                               .Entry(0, "look", kClassImperativeVerb, 3)
                               .Entry(4, "ed", kClassIndicativeVerb, 3)
                               .Entry(0, "zzz", kClassNoun, 9)
                               .bytes);
    // key gets group 2 because group 1 still belongs to an when key is added; deleting an
    // afterwards does not renumber key.
    ASSERT_TRUE(v.AddWord("key", kClassNoun).ok());
    ASSERT_TRUE(v.AddSynonym("peer", "look").ok());
    ASSERT_TRUE(v.DeleteWord("an").ok());
    // Gives zzz, the only word of group 9, both class bits.
    ASSERT_TRUE(v.SetClass(9, kClassNoun | kClassImperativeVerb).ok());
    ParserVocab again = Loaded(Written(v));
    EXPECT_EQ(again.Words(), v.Words());
    EXPECT_EQ(again.WordsOf(3), "look | looked | peer");
    // The wildcard's group 0xFFE survives the edits and the rewrite.
    EXPECT_EQ(again.GroupOf("!*"), 0xFFE);
    EXPECT_EQ(again.GroupOf("key"), 2);  // group 1 was still "an"'s
}

TEST(ParserVocabLookup, NearestGroupWhileTyping) {
    ParserVocab v = WithWords({"apple", "door", "lamp", "lantern", "look"});
    struct Case {
        const char* typed;
        std::uint16_t group;
    };
    // NearestGroup returns the group of an exact match, ignoring case; otherwise it returns the
    // group of the first word sorted at or after the typed text, or of the last word when none
    // follows. lan falls after lamp and before lantern, giving 4. lamb falls before lamp, giving
    // 3. lookout and zebra both pass look, giving 5. The empty text gives apple's 1.
    const Case cases[] = {
        {"door", 2}, {"DOOR", 2},  {"lan", 4}, {"lant", 4}, {"lo", 5},   {"lookout", 5},
        {"a", 1},    {"zebra", 5}, {"do", 2},  {"", 1},     {"lamb", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(v.NearestGroup(c.typed), c.group) << c.typed;
    // An empty vocabulary has no nearest group.
    EXPECT_FALSE(ParserVocab().NearestGroup("x"));
    // Suggestions lists the words that start with the typed text, in sorted order, up to the given
    // count; with a limit of 2, l yields lamp and lantern but not look.
    EXPECT_EQ(v.Suggestions("la", 10), (std::vector<std::string>{"lamp", "lantern"}));
    EXPECT_EQ(v.Suggestions("l", 2), (std::vector<std::string>{"lamp", "lantern"}));
    EXPECT_TRUE(v.Suggestions("q", 10).empty());
}

TEST(WordClassText, NamesInBitOrder) {
    // Set bits are named from the lowest bit up and joined by " | ": 0x101 is bit 0x001 followed
    // by bit 0x100.
    EXPECT_EQ(WordClassText(0x101), "Number | Noun");
    EXPECT_EQ(WordClassText(0x003), "Number | ");
    EXPECT_EQ(WordClassText(0x000), "");
    EXPECT_EQ(WordClassText(0x840), "Qualifying Adjective | Imperative Verb");
}

}  // namespace
}  // namespace wf
