#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script/parse/ScriptKeywords.h"
#include "core/script/parse/SourceColouring.h"

namespace wf {
namespace {

// A line's colours as one letter per byte: n normal, k keyword, c comment, d number, s string,
// b brace string, # selector, q said string.
std::string Letters(std::string_view line, const std::vector<ColourBlock>& blocks) {
    static constexpr char kLetter[] = {'n', 'k', 'c', 'd', 's', 'b', '#', 'q'};
    std::string out(line.size(), '?');
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t to = b + 1 < blocks.size() ? blocks[b + 1].column : line.size();
        for (std::size_t i = blocks[b].column; i < to; ++i)
            out[i] = kLetter[static_cast<int>(blocks[b].colour)];
    }
    return out;
}

std::string Colour(std::string_view line, bool braces = false, LineColourState carried = 0,
                   ScriptLanguage syntax = ScriptLanguage::Lisp) {
    std::vector<ColourBlock> blocks;
    ColourLine(carried, line, syntax, braces, blocks);
    return Letters(line, blocks);
}

bool ColouredAsKeyword(std::string_view word, ScriptLanguage syntax) {
    const std::string line = "(" + std::string(word) + ")";
    return Colour(line, false, 0, syntax) == "n" + std::string(word.size(), 'k') + "n";
}

TEST(SourceColouring, OneLine) {
    struct Case {
        const char* line;
        bool braces;
        const char* colours;
    };
    const std::vector<Case> cases = {
        {"(if x 12)", false, "nkknnnddn"},
        {"(case 3 default)", false, "nkkkkndnkkkkkkkn"},
        {"(var a) (synonyms)", false, "nkkknnnnnkkkkkkkkn"},
        {"$1F $1g 3e+2", false, "dddnnnnnddnd"},
        {"(send #cel x)", false, "nkkkkn####nnn"},
        // A selector word at the very end of a line stays normal.
        {"(send #cel", false, "nkkkknnnnn"},
        {"\"a\\\"b\" 'look'", false, "ssssssnqqqqqq"},
        {"x // if \"s\"", false, "nnccccccccc"},
        {"a /* if */ if", false, "nnccccccccnkk"},
        // Brace strings only where they are allowed.
        {"{hi} if", true, "bbbbnkk"},
        {"{hi} if", false, "nnnnnkk"},
        // Case matters for reserved words.
        {"(If Case)", false, "nnnnnnnnn"},
    };
    for (const Case& c : cases) EXPECT_EQ(Colour(c.line, c.braces), c.colours) << c.line;
}

TEST(SourceColouring, StateCarriedAcrossLines) {
    std::vector<ColourBlock> blocks;
    // A block comment runs on until its end.
    LineColourState state = ColourLine(0, "x /* open", ScriptLanguage::Lisp, false, blocks);
    EXPECT_EQ(state, kInBlockComment);
    EXPECT_EQ(Colour("still */ if", false, state), "ccccccccnkk");
    // "/*/" does not close the comment it opens.
    EXPECT_EQ(ColourLine(0, "/*/ x", ScriptLanguage::Lisp, false, blocks), kInBlockComment);
    // An empty line carries only a block comment.
    EXPECT_EQ(ColourLine(kInBlockComment | kInString, "", ScriptLanguage::Lisp, false, blocks),
              kInBlockComment);
    EXPECT_TRUE(blocks.empty());

    // A string goes on to the next line only after a backslash at the line's end.
    state = ColourLine(0, "(Print \"one \\", ScriptLanguage::Lisp, false, blocks);
    EXPECT_EQ(state, kInString);
    EXPECT_EQ(Colour("two\" if", false, state), "ssssnkk");
    EXPECT_EQ(ColourLine(0, "(Print \"one", ScriptLanguage::Lisp, false, blocks), 0);
    // So does a line comment.
    EXPECT_EQ(ColourLine(0, "// a \\", ScriptLanguage::Lisp, false, blocks), kInLineComment);
    EXPECT_EQ(Colour("if", false, kInLineComment), "cc");
}

// The coloured words are exactly the keywords of the syntax's grammar, from the one keyword table.
TEST(SourceColouring, KeywordsAreTheGrammarsKeywords) {
    for (const ScriptLanguage syntax : {ScriptLanguage::Lisp, ScriptLanguage::Cpp}) {
        for (const KeywordInfo& row : AllKeywords()) {
            const bool keyword = syntax == ScriptLanguage::Cpp ? row.cpp : row.lisp;
            EXPECT_EQ(ColouredAsKeyword(row.text, syntax), keyword)
                << row.text << (syntax == ScriptLanguage::Cpp ? " (C++)" : " (Lisp)");
        }
    }
    struct Case {
        const char* word;
        bool lisp;
        bool cpp;
    };
    const std::vector<Case> cases = {
        {"case", true, true},      {"default", true, true},    {"var", true, true},
        {"synonyms", true, false}, {"synonym", false, true},   {"bnot", true, false},
        {"neg", true, false},      {"procedure", true, false}, {"cond", false, false},
        {"repeat", false, false},  {"methods", false, false},  {"said", false, false},
        {"self", false, false},    {"super", false, false},    {"Print", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColouredAsKeyword(c.word, ScriptLanguage::Lisp), c.lisp) << c.word;
        EXPECT_EQ(ColouredAsKeyword(c.word, ScriptLanguage::Cpp), c.cpp) << c.word;
    }
}

}  // namespace
}  // namespace wf
