/*
 * Tests EncodeSaid, which turns said text into vocabulary word groups and one-byte operators ended
 * by 0xFF. Also tests CheckSaidGrammar, which rejects strings that could never match and gives a
 * reason, and EncodeSynonym. Each word's group is written high byte first, so group 0x0123 becomes
 * 0x01 0x23. Encoding runs both the grammar check and the vocabulary lookups and reports both
 * kinds of error, yet still returns bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script/compile/SaidString.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Four nouns with distinct groups, including 0x0123, whose two bytes differ so the byte order
// shows.
ParserVocab Vocab() {
    ParserVocab v;
    EXPECT_TRUE(v.AddWordToGroup("look", 0x001, kClassNoun).ok());
    EXPECT_TRUE(v.AddWordToGroup("tree", 0x0123, kClassNoun).ok());
    EXPECT_TRUE(v.AddWordToGroup("at", 0x002, kClassNoun).ok());
    EXPECT_TRUE(v.AddWordToGroup("get", 0x0FE, kClassNoun).ok());
    return v;
}

TEST(SaidString, EncodesOperatorsAndBigEndianGroups) {
    struct Case {
        const char* text;
        Bytes bytes;
    };
    // Spaces, tabs and newlines between tokens are skipped. The empty string encodes as the 0xFF
    // end alone, and "/" as one operator byte before it.
    const Case cases[] = {
        {"look/tree", {0x00, 0x01, 0xF2, 0x01, 0x23, 0xFF}},
        {"/", {0xF2, 0xFF}},
        {"", {0xFF}},
        {" look  [ / tree ] ", {0x00, 0x01, 0xF5, 0xF2, 0x01, 0x23, 0xF6, 0xFF}},
        {"look[<at]//tree>",
         {0x00, 0x01, 0xF5, 0xF8, 0x00, 0x02, 0xF6, 0xF2, 0xF2, 0x01, 0x23, 0xF9, 0xFF}},
        {"(look,get)\t/\ntree", {0xF3, 0x00, 0x01, 0xF0, 0x00, 0xFE, 0xF4, 0xF2, 0x01, 0x23, 0xFF}},
    };
    const ParserVocab vocab = Vocab();
    for (const Case& c : cases) {
        const SaidEncoding e = EncodeSaid(c.text, vocab);
        EXPECT_EQ(e.bytes, c.bytes) << c.text;
        EXPECT_TRUE(e.errors.empty()) << c.text << ": " << (e.errors.empty() ? "" : e.errors[0]);
    }
}

// An unknown word gets its own error and no bytes, while the operators around it stay, so "/" and
// "," remain before tree's group.
TEST(SaidString, EveryUnknownWordIsReportedAndLeftOut) {
    const SaidEncoding e = EncodeSaid("climb/ladder,tree", Vocab());
    EXPECT_EQ(e.bytes, (Bytes{0xF2, 0xF0, 0x01, 0x23, 0xFF}));
    EXPECT_EQ(e.errors, (std::vector<std::string>{"'climb' is not in the vocabulary.",
                                                  "'ladder' is not in the vocabulary."}));
}

// Forms with an empty side, such as "look/" or a lone ">", and optional parts in brackets all
// pass.
TEST(SaidString, GrammarAcceptsTheFormsGamesUse) {
    for (const char* text :
         {"look", "look/tree", "/tree", "//tree", "look/tree/at", "look[/tree]", "[look]/tree",
          "look<at/tree", "look[<at]/tree", "(look<at),get/tree", "look/tree>", "look,get/tree",
          "get/(tree,at)", "look/", ">", "[/tree]"}) {
        const Result grammar = CheckSaidGrammar(text);
        EXPECT_TRUE(grammar) << text << ": " << grammar.message;
    }
}

TEST(SaidString, GrammarRejectsWhatCanNeverMatch) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"look&tree", "'&' is not a said operator"},
        {"#look", "'#' is not a said operator"},
        {"look tree", "two words with no operator between them ('look' and 'tree')"},
        {"look[/tree", "its brackets do not balance"},
        {"look)/(tree", "its brackets do not balance"},
        {"(look]", "its brackets do not balance"},
        {"look//tree/at", "'/' is not expected there"},
        {"look,/tree", "'/' is not expected there"},
        {"look>/tree", "'/' is not expected there"},
        {"look<", "it ends too early"},
        {"look()", "'(' is not expected there"},
        {"()", "')' is not expected there"},
    };
    // Each failing string gives one reason, matched here word for word.
    for (const Case& c : cases) {
        const Result grammar = CheckSaidGrammar(c.text);
        EXPECT_FALSE(grammar) << c.text;
        EXPECT_EQ(grammar.message, c.reason) << c.text;
    }
    // The check is part of encoding; the bytes are still written.
    const SaidEncoding e = EncodeSaid("look&tree", Vocab());
    // '&' still becomes an operator byte. The wrapped grammar error is the only one, since both
    // words are known.
    EXPECT_EQ(e.bytes, (Bytes{0x00, 0x01, 0xF1, 0x01, 0x23, 0xFF}));
    EXPECT_EQ(e.errors, (std::vector<std::string>{
                            "The said string 'look&tree' can never match: '&' is not a said "
                            "operator."}));
    // Two words next to each other give the grammar error, not a vocabulary error.
    EXPECT_EQ(EncodeSaid("look tree", Vocab()).errors.size(), 1u);
}

// An unknown word is written as group 0 with an error, and the other word is still looked up.
TEST(SaidString, SynonymsLookUpBothWordsAndWriteZeroForUnknown) {
    const SynonymEncoding known = EncodeSynonym("tree", "look", Vocab());
    EXPECT_EQ(known.wordGroup, 0x0123);
    EXPECT_EQ(known.replacementGroup, 0x001);
    EXPECT_TRUE(known.errors.empty());
    const SynonymEncoding unknown = EncodeSynonym("shrub", "tree", Vocab());
    EXPECT_EQ(unknown.wordGroup, 0);
    EXPECT_EQ(unknown.replacementGroup, 0x0123);
    EXPECT_EQ(unknown.errors, std::vector<std::string>{"'shrub' is not in the vocabulary."});
}

}  // namespace
}  // namespace wf
