/*
 * Checks what the editor helpers say about a position in Room.sc's text, against a snapshot built
 * for each test from game.sh, kMain and kRoom. EndOf turns a snippet and a word into the 0-based
 * line and column just past the word, which ResolveSymbolAt, CompletionsAt and ParameterTipAt
 * take. kRoom's init method touches each kind of name the resolver knows. The text helpers
 * IncludeFileAt, WordStart, WordEnd and LineOf are checked on their own.
 */
#include <gtest/gtest.h>

#include "core/browse/ClassBrowser.h"
#include "core/browse/Completion.h"
#include "core/browse/SymbolResolver.h"
#include "support/SourceGame.h"

namespace wf {
namespace {

// Script 0, so its locals gEgo and gRoom are the game's globals; the cases' 0-based lines count
// from its first line: Obj at 6, init at 10, setMotion at 19, Helper at 23.
constexpr const char* kMain =
    "(include \"game.sh\")\n"
    "(script 0)\n"
    "(local\n"
    "\tgEgo\n"
    "\tgRoom\n"
    ")\n"
    "(class Obj\n"
    "\t(properties\n"
    "\t\tname 0\n"
    "\t)\n"
    "\t(method (init)\n"
    "\t\t(return 0)\n"
    "\t)\n"
    ")\n"
    "(class Ego of Obj\n"
    "\t(properties\n"
    "\t\tx 0\n"
    "\t\ty $10\n"
    "\t)\n"
    "\t(method (setMotion how toX toY)\n"
    "\t\t(return 0)\n"
    "\t)\n"
    ")\n"
    "(procedure public (Helper pA pB)\n"
    "\t(return 0)\n"
    ")\n";

constexpr const char* kRoom =
    "(include \"game.sh\")\r\n"
    "(script 10)\r\n"
    "(use \"Main\")\r\n"
    "(define LOCAL_DEF 3)\r\n"
    "(local\r\n"
    "\troomLocal\r\n"
    ")\r\n"
    "(procedure (localProc pOne)\r\n"
    "\t(return pOne)\r\n"
    ")\r\n"
    "(instance door of Obj\r\n"
    "\t(properties\r\n"
    "\t\tname 5\r\n"
    "\t)\r\n"
    "\t(method (init pArg)\r\n"
    "\t\t(var tTemp)\r\n"
    "\t\t(= tTemp TEN)\r\n"
    "\t\t(= tTemp LOCAL_DEF)\r\n"
    "\t\t(send gEgo:setMotion(0 1 2))\r\n"
    "\t\t(= tTemp (send gEgo:y))\r\n"
    "\t\t(= roomLocal gRoom)\r\n"
    "\t\tStrCpy(tTemp pArg)\r\n"
    "\t\tFOpen(tTemp 1)\r\n"
    "\t\tHelper(1 2)\r\n"
    "\t\tlocalProc(pArg)\r\n"
    "\t\t(self:init())\r\n"
    "\t\t(super:init())\r\n"
    "\t\t(= unknownWord 1)\r\n"
    "\t\t(= tTemp door)\r\n"
    "\t)\r\n"
    ")\r\n";

// The 0-based line and column just after `word` inside the first `context` of `text`.
std::pair<int, int> EndOf(std::string_view text, std::string_view context, std::string_view word) {
    // The word is searched from the context's start, so an earlier use of the same word, like init
    // in door's own method line, is not picked up.
    std::size_t at = text.find(context);
    EXPECT_NE(at, std::string_view::npos) << context;
    at = text.find(word, at) + word.size();
    int line = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, static_cast<int>(at - lineStart)};
}

class SymbolResolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Write("game.sh", "(define TEN 10)\n");
        main = game.Add("Main.sc", kMain);
        room = game.Add("Room.sc", kRoom);
        browser = BuildSnapshot(game.Inputs());
        ASSERT_EQ(browser->Status(), BrowseStatus::Complete);
    }
    SourceText Source(std::string_view text) const {
        return {text, room, ScriptLanguage::Lisp, false};
    }
    SymbolInfo At(std::string_view text, std::string_view context, std::string_view word) const {
        auto [line, column] = EndOf(text, context, word);
        return ResolveSymbolAt(*browser, Source(text), line, column);
    }

    test::SourceGame game;
    std::filesystem::path main, room;
    std::shared_ptr<const BrowseSnapshot> browser;
};

TEST_F(SymbolResolverTest, TellsWhatEachKindOfNameIs) {
    struct Case {
        const char* context;
        const char* word;
        const char* tip;
        const char* definition;  // "" when there is none
        const char* file;        // title of the defining file
        int line;
    };
    // Defines show their value as four hex digits: TEN is 10, shown 000a. Names with no definition
    // to go to, such as a property or a kernel call, give only a tip.
    const Case cases[] = {
        {"gEgo:setMotion", "setMotion", "Ego::setMotion(how toX toY)", "Ego::setMotion", "Main.sc",
         19},
        {"gEgo:y", "y", "Ego::y", "", "", 0},
        {"tTemp TEN", "TEN", "(define TEN 000a)", "TEN", "game.sh", 0},
        {"tTemp LOCAL_DEF", "LOCAL_DEF", "(define LOCAL_DEF 0003)", "LOCAL_DEF", "Room.sc", 3},
        {"Helper(", "Helper", "Helper(pA pB)", "Helper", "Main.sc", 23},
        {"localProc(pArg", "localProc", "localProc(pOne)", "localProc", "Room.sc", 7},
        {"StrCpy(", "StrCpy", "string StrCpy(string destString, string srcString[, number max])",
         "", "", 0},
        {"FOpen(", "FOpen", "number FOpen(string name, number mode)", "", "", 0},
        {"(= tTemp TEN", "tTemp", "Temporary variable: tTemp", "", "", 0},
        {"StrCpy(tTemp pArg", "pArg", "Parameter: pArg", "", "", 0},
        // A variable that ends its line is defined on that line, not the next.
        {"(= roomLocal", "roomLocal", "Script variable: roomLocal", "roomLocal", "Room.sc", 5},
        {"roomLocal gRoom", "gRoom", "Global variable: gRoom", "gRoom", "Main.sc", 4},
        {"(self:init", "init", "door::init(pArg)", "door::init", "Room.sc", 14},
        {"(super:init", "init", "Obj::init()", "Obj::init", "Main.sc", 10},
        {"(= tTemp door", "door", "door of Obj", "door", "Room.sc", 10},
        {"unknownWord", "unknownWord", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const SymbolInfo info = At(kRoom, c.context, c.word);
        EXPECT_EQ(info.tipText, c.tip);
        EXPECT_EQ(info.definitionName, c.definition);
        if (*c.definition) {
            EXPECT_EQ(info.definitionTitle, c.file);
            EXPECT_EQ(info.definitionLine, c.line);
        }
    }
}

TEST_F(SymbolResolverTest, AClassInAHeaderShowsItsWholeDescription) {
    const SymbolInfo info = At(kRoom, "door of Obj", "Obj");
    EXPECT_EQ(info.tipText,
              "(class Obj\n    (properties\n        name = 0\n    )\nMethods:\n    init()\n)");
    EXPECT_EQ(info.definitionName, "Obj");
    EXPECT_EQ(info.definitionLine, 6);

    // Long descriptions are shown whole: no line or part is cut.
    ClassDefinition big;
    big.name = "Big";
    for (int i = 0; i < 80; ++i) {
        auto p = std::make_unique<ClassProperty>();
        p->name = "property" + std::to_string(i);
        p->value.kind = ValueKind::String;
        p->value.text = std::string(120, 'v');
        big.properties.push_back(std::move(p));
    }
    auto m = std::make_unique<MethodDefinition>();
    m->name = "many";
    for (int i = 0; i < 40; ++i) m->parameters.push_back("parameter" + std::to_string(i));
    big.methods.push_back(std::move(m));
    const std::string text = ClassDescription(big);
    // The last property and the last parameters are found intact, so nothing was cut along the
    // way.
    EXPECT_NE(text.find("        property79 = " + std::string(120, 'v') + "\n"), std::string::npos);
    EXPECT_NE(text.find("parameter38 parameter39)\n)"), std::string::npos);
}

TEST_F(SymbolResolverTest, ResolvesInUnfinishedTextAndNotWithoutABrowser) {
    // The text stops in the middle of a send: the parse still knows where it is.
    const std::string unfinished = std::string(kRoom).substr(0, std::string(kRoom).find("(0 1 2)"));
    EXPECT_EQ(At(unfinished, "gEgo:setMotion", "setMotion").tipText, "Ego::setMotion(how toX toY)");

    const auto [line, column] = EndOf(kRoom, "StrCpy(", "StrCpy");
    // An empty BrowseSnapshot finds nothing, not even the kernel call StrCpy.
    EXPECT_FALSE(ResolveSymbolAt(BrowseSnapshot(), Source(kRoom), line, column).Found());
    // Past the end of the text, or on no word: nothing.
    EXPECT_FALSE(ResolveSymbolAt(*browser, Source(kRoom), 500, 3).Found());
    EXPECT_FALSE(ResolveSymbolAt(*browser, Source(kRoom), 1, 0).Found());
}

TEST(SourceTextHelpers, FindsIncludeNamesWithinTheLine) {
    struct Case {
        const char* line;
        int column;
        const char* name;
    };
    const std::string longName = std::string(300, 'a');
    const std::string longLine = "(include \"" + longName + ".sh\")";
    // A name is found only when the column is inside quotes that close on the line, the opening
    // quote is not in column 0, and the name ends in .sh in either case.
    const Case cases[] = {
        {"(include \"game.sh\")", 12, "game.sh"},
        {"(include \"GAME.SH\")", 10, "GAME.SH"},
        {"\"game.sh\"", 3, ""},             // the quote is in column 0
        {"(include \"game.sc\")", 12, ""},  // not a header
        {"(include \"game.sh", 12, ""},     // the closing quote is missing
        {"(include \"game.s", 12, ""},      // the line ends inside the name
        {"(include \"ga", 11, ""},
        {"", 0, ""},
        {longLine.c_str(), 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.line == longLine.c_str()) {
            EXPECT_EQ(IncludeFileAt(c.line, c.column), longName + ".sh");  // never cut
        } else {
            EXPECT_EQ(IncludeFileAt(c.line, c.column), c.name);
        }
    }
    // WordEnd from inside gEgo stops at the ':' (10); WordStart from there goes back to the 'g' at
    // 6.
    EXPECT_EQ(WordEnd("(send gEgo:setMotion(", 7), 10);
    EXPECT_EQ(WordStart("(send gEgo:setMotion(", 10), 6);
    // Index 1 is the second line whether the first ended with CRLF or LF; index 5 is past the last
    // line and gives an empty string.
    EXPECT_EQ(LineOf("a\r\nbc\nd", 1), "bc");
    EXPECT_EQ(LineOf("a\r\nbc\nd", 5), "");
}

std::vector<std::string> Texts(const CompletionList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) out.push_back(item.text);
    return out;
}

TEST_F(SymbolResolverTest, CompletesSelectorsInASendAndNamesElsewhere) {
    const std::string text = kRoom;
    // +8 keeps "gEgo:set", so the prefix is set and it starts three columns before the cursor.
    const std::string cut = text.substr(0, text.find("gEgo:setMotion") + 8);  // "gEgo:set"
    auto [line, column] = EndOf(cut, "gEgo:set", "set");
    CompletionList list = CompletionsAt(*browser, Source(cut), line, column);
    EXPECT_EQ(list.prefix, "set");
    EXPECT_EQ(list.startColumn, column - 3);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"setMotion"});

    // With nothing typed after the colon, all of Ego's selectors come back: methods from Ego up to
    // Obj, then properties the same way.
    const std::string afterColon = text.substr(0, text.find("gEgo:setMotion") + 5);
    std::tie(line, column) = EndOf(afterColon, "gEgo:", ":");
    EXPECT_EQ(Texts(CompletionsAt(*browser, Source(afterColon), line, column)),
              (std::vector<std::string>{"setMotion", "init", "x", "y", "name"}));

    // In a method body: temporaries, parameters, locals, globals, procedures, classes,
    // defines and kernels, in that order.
    const std::string body = text.substr(0, text.find("(= tTemp TEN)") + 3);
    std::tie(line, column) = EndOf(body, "(= ", " ");
    const CompletionList all = CompletionsAt(*browser, Source(body), line, column);
    std::vector<CompletionKind> kinds;
    // Runs of one kind collapse to one entry, so a kind that came back later would appear twice
    // and fail the comparison.
    for (const auto& item : all.items) {
        if (kinds.empty() || kinds.back() != item.kind) kinds.push_back(item.kind);
    }
    const std::vector<CompletionKind> expected = {
        CompletionKind::Temporary, CompletionKind::Parameter, CompletionKind::Local,
        CompletionKind::Global,    CompletionKind::Procedure, CompletionKind::Class,
        CompletionKind::Instance,  CompletionKind::Define,    CompletionKind::Kernel};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(all.items[0].text, "tTemp");

    const std::string typed = body + "str";
    std::tie(line, column) = EndOf(typed, "(= str", "str");
    EXPECT_EQ(
        Texts(CompletionsAt(*browser, Source(typed), line, column)),
        (std::vector<std::string>{"StrAt", "StrCat", "StrCmp", "StrCpy", "StrEnd", "StrLen"}));
}

TEST_F(SymbolResolverTest, ParameterTipsMarkTheCurrentArgument) {
    struct Case {
        const char* text;
        const char* current;  // nullptr: no tip
        const char* whole;
    };
    // current is the piece of the signature for the argument being typed, brackets included. A
    // space moves on, a ')' inside a string does not close the call, and a closed inner Abs(x)
    // hands back to StrCmp.
    const Case cases[] = {
        {"StrCpy(", "string destString",
         "string StrCpy(string destString, string srcString[, number max])"},
        {"StrCpy(buffer", "string destString", nullptr},
        {"StrCpy(buffer ", "string srcString[", nullptr},
        {"(if (StrCmp(\"a)\" Abs(x) ", "number max]", nullptr},
        {"(if (StrCmp(\"a)\" Abs(x", "number value", nullptr},
        {"Helper(1 ", "pB", "Helper(pA pB)"},
        {"Helper(1 2 3 ", "", nullptr},
        {"StrCpy(\"open", nullptr, nullptr},
        {"StrCpy(a b)", nullptr, nullptr},
        {"Unknown(a ", nullptr, nullptr},
        {"// StrCpy(\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // The cursor goes at the text's end: line is the count of newlines, column the length
        // after the last one, or the whole length when rfind finds none and npos + 1 wraps to 0.
        const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        const int column = static_cast<int>(text.size() - (text.rfind('\n') + 1));
        const auto tip = ParameterTipAt(*browser, Source(text), line, column);
        // nullptr marks the cases with no tip: an open string, a closed call, an unknown name and
        // a comment line.
        if (!c.current) {
            EXPECT_FALSE(tip.has_value());
            continue;
        }
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->current, c.current);
        if (c.whole) {
            EXPECT_EQ(tip->Text(), c.whole);
        }
    }
}

}  // namespace
}  // namespace wf
