/*
 * Tests SourceWriter, which turns syntax nodes back into Lisp or C++ text. Small hand-built nodes
 * check exact output for values, script lines, classes, sends and operations. ExpectStable checks
 * round trips: parse, write, parse the written text and write again, requiring the two written
 * texts to match. Its sources are inline strings. The shipped-sources test does the same with
 * every script file read from the data folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {
namespace {

// Maps the writer's syntax onto the parser's language. It allows braces because the writer puts
// names such as "Room One" in {...}.
ParseOptions Options(SourceSyntax syntax) {
    ParseOptions o;
    o.language = syntax == SourceSyntax::Cpp ? ScriptLanguage::Cpp : ScriptLanguage::Lisp;
    o.allowBraces = true;
    return o;
}

// A fresh writer per call, so no text carries over between checks.
std::string Write(const SyntaxNode& n, SourceSyntax syntax) {
    SourceWriter w(syntax);
    w.Write(n);
    return w.Text();
}

// hex selects the $ form: Number(16, true) writes "$0010", four hex digits.
ComplexValue Number(std::uint16_t n, bool hex) {
    ComplexValue v;
    v.kind = ValueKind::Number;
    v.number = n;
    v.hex = hex;
    return v;
}

// Operands and arguments are held as statements, so each node is wrapped before it is attached.
StatementPtr Hold(NodePtr n) {
    auto st = std::make_unique<Statement>();
    st->node = std::move(n);
    return st;
}

TEST(SourceWriter, Values) {
    struct Case {
        ValueKind kind;
        const char* text;
        const char* written;
    };
    // Tokens with a space or a dash are braced, while "gEgo" is not. Strings escape newline, tab,
    // quote and backslash. Each kind writes the same in both syntaxes.
    const Case cases[] = {
        {ValueKind::Token, "gEgo", "gEgo"},
        {ValueKind::Token, "Room One", "{Room One}"},
        {ValueKind::Token, "b-moveCnt", "{b-moveCnt}"},
        {ValueKind::Token, "-info-", "{-info-}"},
        {ValueKind::String, "a\nb\tc", "\"a\\nb\\tc\""},
        {ValueKind::String, "say \"hi\" C:\\", "\"say \\\"hi\\\" C:\\\\\""},
        {ValueKind::Said, "look/door", "'look/door'"},
        {ValueKind::Selector, "doit", "#doit"},
        {ValueKind::Pointer, "buf", "@buf"},
        {ValueKind::None, "", ""},
    };
    for (const Case& c : cases) {
        PropertyValue v;
        v.kind = c.kind;
        v.text = c.text;
        EXPECT_EQ(Write(v, SourceSyntax::Lisp), c.written);
        EXPECT_EQ(Write(v, SourceSyntax::Cpp), c.written);
    }
    // A lone number is written as a statement, ending in ";" in C++ and a newline in Lisp.
    EXPECT_EQ(Write(Number(16, true), SourceSyntax::Cpp), "$0010;");
    EXPECT_EQ(Write(Number(16, false), SourceSyntax::Cpp), "16;");
    EXPECT_EQ(Write(Number(65535, false), SourceSyntax::Lisp), "65535\n");

    VariableDeclaration d;
    d.name = "buf";
    d.arraySize = 12;
    EXPECT_EQ(Write(d, SourceSyntax::Lisp), "buf[12]");
}

TEST(SourceWriter, ScriptLines) {
    Script s;
    s.numberDefine = "ROOM";
    // An empty Script still writes its framing newlines: one in Lisp, three in C++.
    EXPECT_EQ(Write(s, SourceSyntax::Lisp), "(script ROOM)\n\n");
    EXPECT_EQ(Write(s, SourceSyntax::Cpp), "\n\nscript ROOM;\n\n");
    Script none;
    EXPECT_EQ(Write(none, SourceSyntax::Lisp), "\n");
    EXPECT_EQ(Write(none, SourceSyntax::Cpp), "\n\n\n");
}

TEST(SourceWriter, ClassWithoutProperties) {
    ClassDefinition c;
    c.isInstance = true;
    c.name = "room";
    c.superclass = "Rm";
    // Lisp writes an empty (properties) form for an instance without properties; C++ writes only
    // the braces.
    EXPECT_EQ(Write(c, SourceSyntax::Lisp), "(instance room of Rm\n    (properties)\n)\n");
    EXPECT_EQ(Write(c, SourceSyntax::Cpp), "instance room : Rm\n{\n}\n");
}

TEST(SourceWriter, SendsAndOperationsInCpp) {
    auto send = std::make_unique<SendCall>();
    send->objectName = "gEgo";
    for (const char* sel : {"x", "y"}) {
        auto p = std::make_unique<SendParam>();
        p->selector = sel;
        auto arg = std::make_unique<ComplexValue>(Number(5, false));
        p->arguments.push_back(Hold(std::move(arg)));
        send->params.push_back(std::move(p));
    }
    // C++ splits a send into one statement per selector, while Lisp keeps one send form. A send
    // with no selectors writes nothing in C++.
    EXPECT_EQ(Write(*send, SourceSyntax::Cpp), "gEgo.x(5);\ngEgo.y(5);");
    EXPECT_EQ(Write(*send, SourceSyntax::Lisp), "(gEgo:x(5) y(5))\n");
    SendCall empty;
    empty.objectName = "gEgo";
    EXPECT_EQ(Write(empty, SourceSyntax::Cpp), "");

    // (* (+ a b) c): in C++ the addition is parenthesised and the statement's operation is not;
    // in Lisp each operation stands in brackets of its own.
    auto value = [](const char* t) {
        auto v = std::make_unique<ComplexValue>();
        v->kind = ValueKind::Token;
        v->text = t;
        return Hold(std::move(v));
    };
    auto add = std::make_unique<BinaryOperation>();
    add->op = "+";
    add->left = value("a");
    add->right = value("b");
    BinaryOperation mul;
    mul.op = "*";
    mul.left = Hold(std::move(add));
    mul.right = value("c");
    EXPECT_EQ(Write(mul, SourceSyntax::Cpp), "(a + b) * c;");
    EXPECT_EQ(Write(mul, SourceSyntax::Lisp), "(* (+ a b) c)\n");

    UnaryOperation notEq;
    notEq.op = "not";
    auto eq = std::make_unique<BinaryOperation>();
    eq->op = "<>";
    eq->left = value("a");
    eq->right = value("b");
    notEq.operand = Hold(std::move(eq));
    // The Lisp "<>" becomes "!=", and "not" becomes "! " with its operand parenthesised.
    EXPECT_EQ(Write(notEq, SourceSyntax::Cpp), "! (a != b);");

    Statement emptyStatement;
    // A statement holding no node writes this marker instead of failing.
    EXPECT_EQ(Write(emptyStatement, SourceSyntax::Lisp), "ERROR - EMPTY STATEMENT");
}

// Parse, write, parse and write again: the second text equals the first.
void ExpectStable(const std::string& source, SourceSyntax from, SourceSyntax to) {
    // The check compares the two written texts, not the source, so the source's layout may change;
    // only the writer's output must be stable.
    SCOPED_TRACE(source);
    // The first parse reads the source's syntax, and the second parse reads the written syntax.
    auto first = ParseText(source, Options(from));
    ASSERT_TRUE(first.result.ok()) << first.error.OutputLine();
    const std::string written = WriteSource(*first.script, to);
    auto second = ParseText(written, Options(to));
    ASSERT_TRUE(second.result.ok()) << written << "\n" << second.error.OutputLine();
    EXPECT_EQ(WriteSource(*second.script, to), written);
}

// Top-level forms, classes and instances, many statement shapes, and statements used where values
// are expected.
const char* const kLispSources[] = {
    "(include \"sci.sh\") (use \"Main\") (script 5)\n"
    "(synonyms 'look' = 'see')\n"
    "(define X $10) (define Y -1)\n"
    "(local a b[10] = (1 2 3) c = 4)\n",
    "(script ROOM)\n(class public Door of Prop\n"
    " (properties x 1 name \"a \\\"door\\\"\\n\" said 'open/door' y $1f z -5 {b-i1} 0)\n"
    " (method (open a b) (var t[4], u = 3, v) (= x a) (return (+ a 1))))\n"
    "(instance {My Room} of Rm (method (init) (super:init())))\n",
    "(procedure public (foo a b) of Door (var t[4])\n"
    "  (if ((a or b) and c) (send gEgo: x(5) y) (return a)) (else (b))\n"
    "  (if ((== a 1) and (b or c)) (foo))\n"
    "  (if ((G= x 1) and (b or c)) (= y 2))\n"
    "  (var(t[4]) (switch a (case 1 (send gEgo: x(u) y)) (default 2)) (while (a) b))\n"
    "  (var t) (while x) (() --a) (a () ((())) b)\n"
    "  (switch a (case 1 (foo)) (default 3))\n"
    "  (while (< a 3) (++ a))\n"
    "  (for ((= i 0) (= j 0)) (< i 3) ((++ i)) (break))\n"
    "  (do (-- a)) while (a)\n"
    "  (= a[1] (* (+ a b) (neg c)))\n"
    "  (+= a (bnot (neg (not b))))\n"
    "  (>=u a $ff) (<> a b) (<u a b)\n"
    "  (send (foo()): x(1 2) rest b)\n"
    "  (send a[2]: dispose())\n"
    "  (send (bar): x)\n"
    "  gEgo: x\n"
    "  (= a 1)\n"
    "  return\n"
    "  (foo(@buf #doit \"s\" 'said'))\n"
    "  (gEgo: x (bar))\n"
    "  (gEgo: x\n (bar) y)\n"
    "  ((return) 5)\n"
    "  (+ return\n 5)\n"
    "  (= a (gEgo: x))\n"
    "  return (gEgo: setMotion(MoveTo 1 2) init())\n"
    ")\n",
    // Statements used as values, which the C++ syntax writes as statement expressions.
    "(procedure (bar a b)\n"
    "  (= a (if (b) 1 2))\n"
    "  (+ (while (a) (-- a)) (switch b (case 1 2) (default 3)))\n"
    "  (foo (return 3) break (do (++ a)) while (< a 3) (for () (a) () b) (else 4))\n"
    "  (if ((if (a) b) and (return)) (= b ()))\n"
    "  (= a[(if (a) 1)] (send ((if (b) gEgo)): x(1)))\n"
    "  (= a (gEgo:))\n"
    ")\n",
};

TEST(SourceWriter, LispRoundTripsInBothSyntaxes) {
    for (const char* source : kLispSources) {
        ExpectStable(source, SourceSyntax::Lisp, SourceSyntax::Lisp);
        ExpectStable(source, SourceSyntax::Lisp, SourceSyntax::Cpp);
    }
}

TEST(SourceWriter, CppRoundTrips) {
    const char* const sources[] = {
        "include \"sci.sh\"; use \"Main\"; script 7; define X 3; synonym 'a' = 'b';\n"
        "var score; var list[3] = (1, 2, 3);\n"
        "class Door : Prop { x = 5; y = \"s\"; open(a, b) { var t 3, u = 2; x = a; } }\n"
        "public foo(a b) : Door {\n"
        "  if ((a || b) && c) { gEgo.x(5).y; } else { return a <= b; }\n"
        "  while (a >= 3) { --a; }\n"
        "  do { a = - a + - b; } while (! a);\n"
        "  for (i = 0, j = 1; i < 10; ++i) { break; }\n"
        "  switch (x) { case 1: foo(1, rest b); default: return (a, b); }\n"
        "  (foo()).x(3);\n"
        "  list[a + 1].dispose();\n"
        "  x = (a && b) || c;\n"
        "}\n",
        "f() { gEgo.x = 160; self.y += a.b = 2; list[1].init().cel = x; }\n",
    };
    for (const char* source : sources) {
        ExpectStable(source, SourceSyntax::Cpp, SourceSyntax::Cpp);
    }
}

// A long chain of prefix operators is written as flat as it reads, so the text stays within
// the nesting a parse allows.
TEST(SourceWriter, ChainedPrefixOperatorsReadBack) {
    // The C++ text chains 120 prefix operators cycling through the five. The Lisp text nests only
    // 60, each in brackets of its own, then closes them with 60 ')' and the two brackets of = and
    // procedure.
    const char* const cppOps[] = {"- ", "! ", "~ ", "--", "++"};
    const char* const lispOps[] = {"neg", "not", "bnot", "--", "++"};
    std::string cpp = "f() { a = ";
    std::string lisp = "(procedure (f) (= a ";
    const int kOperators = 120;
    for (int i = 0; i < kOperators; ++i) {
        cpp += cppOps[i % 5];
        if (i < 60) lisp += std::string("(") + lispOps[i % 5] + " ";
    }
    cpp += "b; }\n";
    lisp += "b" + std::string(60, ')') + "))\n";
    ExpectStable(cpp, SourceSyntax::Cpp, SourceSyntax::Cpp);
    // The 120-operator C++ chain is written in Lisp and must still parse back.
    ExpectStable(cpp, SourceSyntax::Cpp, SourceSyntax::Lisp);
    ExpectStable(lisp, SourceSyntax::Lisp, SourceSyntax::Cpp);
}

// C++ statements written in the Lisp syntax keep their ends: what follows a send is not read as
// one of its selectors, and an operation's operands do not run on.
TEST(SourceWriter, CppStatementsKeepTheirEndsInLisp) {
    const std::string source =
        "f(a) { gEgo.x(1); gEgo.y(a + 1); x = gEgo.x + 5; if (a) { gEgo.init(); return; } "
        "Check(a == gEgo.x, 2); }\n";
    auto parsed = ParseText(source, Options(SourceSyntax::Cpp));
    ASSERT_TRUE(parsed.result.ok());
    const std::string lisp = WriteSource(*parsed.script, SourceSyntax::Lisp);
    // Each C++ send becomes its own Lisp send. "a + 1" becomes "(+ a 1)" inside the argument
    // brackets, and "gEgo.x" inside an expression gets its own brackets. Statements inside the
    // procedure are indented four spaces, and those inside the if eight.
    EXPECT_NE(lisp.find("(gEgo:x(1))\n    (gEgo:y((+ a 1)))\n    (= x (+ (gEgo:x) 5))"),
              std::string::npos)
        << lisp;
    EXPECT_NE(lisp.find("(gEgo:init())\n        return"), std::string::npos) << lisp;
    ExpectStable(source, SourceSyntax::Cpp, SourceSyntax::Lisp);
}

// Every source the project ships (the template game, the samples, the system header and the
// compiler check game) written in both syntaxes reads back to the same text.
TEST(SourceWriter, ShippedSourcesRoundTripInBothSyntaxes) {
    namespace fs = std::filesystem;
    // The data folder is given by a build-time macro; the compiler-check folder sits beside it
    // under the parent's tests folder.
    const fs::path data = WRENFIELD_DATA_SOURCE_DIR;
    const fs::path folders[] = {data / "Template" / "src", data / "Samples", data / "include",
                                data.parent_path() / "tests" / "scummvm" / "compiler-check"};
    int files = 0;
    for (const fs::path& folder : folders) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const auto ext = entry.path().extension();
            // Only .sc, .scp and .sh files are read; anything else in the folders is skipped.
            if (ext != ".sc" && ext != ".scp" && ext != ".sh") continue;
            SCOPED_TRACE(name);
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // OptionsForFile picks the parse options from the file name.
            const ParseOptions options = OptionsForFile(name, false);
            auto parsed = ParseText(text.str(), options);
            ASSERT_TRUE(parsed.result.ok()) << parsed.error.OutputLine();
            for (SourceSyntax to : {SourceSyntax::Lisp, SourceSyntax::Cpp}) {
                const std::string written = WriteSource(*parsed.script, to);
                // The reread keeps the file's other options and only switches the language to the
                // written syntax.
                ParseOptions again = options;
                again.language =
                    to == SourceSyntax::Cpp ? ScriptLanguage::Cpp : ScriptLanguage::Lisp;
                auto reread = ParseText(written, again);
                ASSERT_TRUE(reread.result.ok()) << written << "\n" << reread.error.OutputLine();
                // Unlike ExpectStable, both syntaxes are written from the one original parse.
                EXPECT_EQ(WriteSource(*reread.script, to), written);
            }
            ++files;
        }
    }
    // Fails if no file was found, so an empty or mislocated folder cannot pass silently.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace wf
