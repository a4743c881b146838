/*
 * Tests the parser's shared machinery. SourceStream is checked directly over a TextLineSource.
 * Comment and string scanning, integer literals, keyword boundaries, call names and the nesting
 * limit are checked through ParseText with Lisp or C++ options. Each parse case checks the result,
 * and on failure the error's message, line, column or OutputLine.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/script/parse/ParseContext.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceStream.h"

namespace wf {
namespace {

// Default options, which the tests here take as the Lisp syntax.
ParseOptions Lisp() {
    return {};
}
ParseOptions Cpp() {
    ParseOptions o;
    o.language = ScriptLanguage::Cpp;
    return o;
}

TEST(SourceStream, LineEndsEmptyLinesAndEnd) {
    // The "\r" of the CR LF pair never reaches the stream; that line ends in a single '\n'.
    TextLineSource source("ab\r\n\n\nc");
    SourceStream s(source);
    std::string seen;
    while (!s.AtEnd()) {
        seen.push_back(s.Peek());
        s.Advance();
    }
    // Empty lines give no line feed of their own; the last line has one.
    EXPECT_EQ(seen, "ab\nc\n");
    // Past the end, Peek gives 0 rather than a character.
    EXPECT_EQ(s.Peek(), 0);
}

TEST(SourceStream, StopPositionCutsTheText) {
    struct Stopped : TextLineSource {
        using TextLineSource::TextLineSource;
        bool HasStop() const override { return true; }
        int StopLine() const override { return 1; }
        int StopColumn() const override { return 2; }
        // StopReached is const, so the counter it bumps is mutable.
        void StopReached() const override { ++reached; }
        mutable int reached = 0;
    } source("abc\ndefg\nhij");
    SourceStream s(source);
    std::string seen;
    while (!s.AtEnd()) {
        seen.push_back(s.Peek());
        s.Advance();
    }
    EXPECT_EQ(seen, "abc\nde");
    // Only requires that the hook ran, not how many times.
    EXPECT_GT(source.reached, 0);
}

// Whitespace, comments and quoted literals, seen through the include form.
TEST(ParseFramework, CommentsAndStrings) {
    struct Case {
        const char* source;
        bool ok;
        const char* include;  // the text read, when it parses
    };
    const Case cases[] = {
        {"", true, nullptr},
        {"  // only a comment", true, nullptr},
        {"/* block */ \n // line\n", true, nullptr},
        {"(include \"a\") /* never closed", true, "a"},
        {"(include \"a\") //", true, "a"},
        {"/*/ still a comment */ (include \"a\")", true, "a"},
        {"/**/(include \"a\")", true, "a"},
        {"/***/(include \"a\")", true, "a"},
        {"(include \"ab\"+\"cd\")", true, "abcd"},
        {"(include \"ab\"+ \n \"cd\")", true, "abcd"},
        {"(include \"ab\" +\"cd\")", false, nullptr},
        {"(include \"ab\"+5)", false, nullptr},
        {"(include \"a\\\"b\")", true, "a\"b"},
        {"(include \"a\\nb\\tc\\q\")", true, "a\nb\tcq"},
        {"(include \"C:\\\\\")", true, "C:\\"},
        {"(include \"never closed)", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto p = ParseText(c.source, Lisp());
        // Prints the parser's error line on mismatch, so a failing case shows why.
        ASSERT_EQ(p.result.ok(), c.ok) << p.error.OutputLine();
        if (c.ok && c.include) {
            ASSERT_EQ(p.script->includes.size(), 1u);
            EXPECT_EQ(p.script->includes[0], c.include);
        } else if (c.ok) {
            EXPECT_TRUE(p.script->includes.empty());
        }
    }
}

// The integer recogniser, seen through the define form.
TEST(ParseFramework, Integers) {
    struct Case {
        const char* value;
        bool ok;
        int stored;
        const char* error;
    };
    // "$" marks hex. Values are stored as 16-bit unsigned, so "-1" gives 65535 and "-32768" gives
    // 32768. Anything outside -32768..65535 is too large, for example "$10000", which is 65536.
    const Case cases[] = {
        {"$10", true, 16, ""},
        {"$FFFF", true, 65535, ""},
        {"65535", true, 65535, ""},
        {"-32768", true, 32768, ""},
        {"-1", true, 65535, ""},
        {"$", false, 0, "Expected integer value."},
        {"-", false, 0, "Expected integer value."},
        {"12ab", false, 0, "Expected integer value."},
        {"$1g", false, 0, "Expected integer value."},
        {"70000", false, 0, "Integer value is too large."},
        {"-40000", false, 0, "Integer value is too large."},
        {"$10000", false, 0, "Integer value is too large."},
    };
    for (const Case& c : cases) {
        const std::string source = std::string("(define X ") + c.value + ")";
        SCOPED_TRACE(source);
        auto p = ParseText(source, Lisp());
        ASSERT_EQ(p.result.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(p.script->defines[0]->value, c.stored);
        } else {
            EXPECT_EQ(p.error.message, c.error);
        }
    }
}

TEST(ParseFramework, TooLargeAnywhereFailsTheParse) {
    // Where the text otherwise matches, an integer out of range is still reported.
    auto p = ParseText("(procedure (foo)\n  (= a 70000))", Lisp());
    ASSERT_FALSE(p.result.ok());
    // Column 12 is the position just past "70000", whose digits occupy columns 7 to 11 counting
    // from 0.
    EXPECT_EQ(p.error.OutputLine(), "  [Error]: Integer value is too large.  Line: 2, col: 12");
    auto c = ParseText("foo() {\n a = 1 + 99999;\n}", Cpp());
    ASSERT_FALSE(c.result.ok());
    EXPECT_EQ(c.error.message, "Integer value is too large.");
}

TEST(ParseFramework, KeywordsAndCallNames) {
    // A keyword is not followed by a letter or digit, but may be followed by an underscore.
    EXPECT_FALSE(ParseText("(defines X 1)", Lisp()).result.ok());
    auto p = ParseText("(procedure (f) (switch a (case_x 1)))", Lisp());
    EXPECT_TRUE(p.result.ok()) << p.error.OutputLine();
    // A call name needs its parenthesis right after the name.
    auto call = ParseText("(procedure (f) foo(1))", Lisp());
    ASSERT_TRUE(call.result.ok());
    EXPECT_EQ(call.script->procedures[0]->body[0]->node->Kind(), NodeKind::ProcedureCall);
    auto spaced = ParseText("(procedure (f) foo (1))", Lisp());
    ASSERT_TRUE(spaced.result.ok());
    // "foo (1)" is read as two statements, the token foo and the parenthesised 1.
    EXPECT_EQ(spaced.script->procedures[0]->body.size(), 2u);
}

TEST(ParseFramework, DeepNestingIsAnErrorNotACrash) {
    for (ParseOptions options : {Lisp(), Cpp()}) {
        std::string deep = options.language == ScriptLanguage::Lisp ? "(procedure (f) " : "f() { ";
        deep += std::string(100000, '(');
        auto p = ParseText(deep, options);
        ASSERT_FALSE(p.result.ok());
        EXPECT_EQ(p.error.message, kTooDeepMessage);
        EXPECT_EQ(p.error.line, 1);
    }
    // Ordinary nesting stays well inside the limit.
    std::string nested = "(procedure (f) " + std::string(40, '(') + "x" + std::string(41, ')');
    EXPECT_TRUE(ParseText(nested, Lisp()).result.ok());
}

}  // namespace
}  // namespace wf
