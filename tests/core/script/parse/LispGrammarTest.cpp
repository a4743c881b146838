/*
 * Parses snippets of the Lisp-style script syntax and checks the tree the parser builds: top-level
 * forms, classes and procedures, statements, sends, where bare sends and returns stop, condition
 * groups, brace names, header-only parsing and error messages. ParseOk parses with default options
 * apart from allowBraces, BodyNode picks a statement of the first procedure's body, and Held looks
 * through code blocks holding a single statement, so a check reaches the node whether or not it
 * was wrapped. As checks a node's kind before casting it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/script/parse/ScriptParser.h"
#include "support/ParseErrorCases.h"

namespace wf {
namespace {

// Parses with default options; braces turns on allowBraces for the brace-value checks.
std::unique_ptr<Script> ParseOk(const std::string& text, bool braces = false) {
    ParseOptions o;
    o.allowBraces = braces;
    auto p = ParseText(text, o);
    EXPECT_TRUE(p.result.ok()) << text << "\n" << p.error.OutputLine();
    return std::move(p.script);
}

// The statement `index` of the first procedure's body.
const SyntaxNode* BodyNode(const Script& s, std::size_t index = 0) {
    // at(0) insists on a first procedure; an index past the end of the body gives null, which As
    // then reports.
    const auto& body = s.procedures.at(0)->body;
    return index < body.size() ? body[index]->node.get() : nullptr;
}

template <typename T>
const T& As(const SyntaxNode* n) {
    EXPECT_NE(n, nullptr);
    EXPECT_EQ(n->Kind(), T::kKind);
    return static_cast<const T&>(*n);
}

// The node held by a statement, looking through one-statement code blocks.
const SyntaxNode* Held(const StatementPtr& st) {
    const SyntaxNode* n = st ? st->node.get() : nullptr;
    // The loop repeats, so nested one-statement blocks unwrap down to the first node that is not
    // one; empty blocks and blocks of two or more statements come back as they are.
    while (n && n->Kind() == NodeKind::CodeBlock &&
           static_cast<const CodeBlock*>(n)->statements.size() == 1) {
        n = static_cast<const CodeBlock*>(n)->statements[0]->node.get();
    }
    return n;
}

// The description of the held node, or empty text when the statement holds none.
std::string ValueText(const StatementPtr& st) {
    const SyntaxNode* n = Held(st);
    return n ? DescribeNode(*n) : "";
}

TEST(LispGrammar, TopLevelForms) {
    auto s = ParseOk(
        "(include \"sci.sh\") (use \"Main\")\n"
        "(script 5)\n"
        "(define X $10)\n"
        "(synonyms 'look' = 'see' 'get' = 'take')\n"
        "(local a b[10] = (1 2 3) c = 4)\n"
        "(string s = \"x\")\n");
    EXPECT_EQ(s->includes, std::vector<std::string>{"sci.sh"});
    EXPECT_EQ(s->uses, std::vector<std::string>{"Main"});
    EXPECT_EQ(s->number, 5);
    ASSERT_EQ(s->defines.size(), 1u);
    EXPECT_EQ(s->defines[0]->label, "X");
    // `$10` is hex, so X is 16.
    EXPECT_EQ(s->defines[0]->value, 16);
    ASSERT_EQ(s->synonyms.size(), 2u);
    EXPECT_EQ(s->synonyms[1]->word, "get");
    EXPECT_EQ(s->synonyms[1]->replacement, "take");
    ASSERT_EQ(s->variables.size(), 3u);
    // `b[10] = (1 2 3)` keeps array size 10 with only three initial values; `c = 4` gives one.
    EXPECT_EQ(s->variables[1]->declaration.arraySize, 10);
    EXPECT_EQ(s->variables[1]->initialValues.size(), 3u);
    EXPECT_EQ(s->variables[2]->initialValues.at(0).number, 4);

    auto named = ParseOk("(script ROOM_NUM)");
    // A script number given by name stores -1 as the number and keeps the name in numberDefine; an
    // empty source also leaves -1.
    EXPECT_EQ(named->number, -1);
    EXPECT_EQ(named->numberDefine, "ROOM_NUM");
    EXPECT_EQ(ParseOk("")->number, -1);
}

TEST(LispGrammar, ClassesAndProcedures) {
    auto s = ParseOk(
        "(class Door of Prop (properties x 1 name \"door\" said 'open' y $1f)\n"
        "  (method (open a) (var t[4], u = 3) (= x a)))\n"
        "(class Base)\n"
        "(instance public room of Rm (method (init)))\n"
        "(procedure public (foo a b) of Door (var t[4]) (return a))");
    ASSERT_EQ(s->classes.size(), 3u);
    const ClassDefinition& door = *s->classes[0];
    EXPECT_FALSE(door.isInstance);
    EXPECT_EQ(door.superclass, "Prop");
    ASSERT_EQ(door.properties.size(), 4u);
    // Properties keep their value kinds: "door" a string, 'open' said, and $1f marked hex.
    EXPECT_EQ(door.properties[1]->value.kind, ValueKind::String);
    EXPECT_EQ(door.properties[2]->value.kind, ValueKind::Said);
    EXPECT_TRUE(door.properties[3]->value.hex);
    ASSERT_EQ(door.methods.size(), 1u);
    EXPECT_EQ(door.methods[0]->parameters, std::vector<std::string>{"a"});
    EXPECT_EQ(door.methods[0]->temporaries[0]->arraySize, 4);
    EXPECT_EQ(door.methods[0]->temporaryValues[1].number, 3);
    // Each method points back to the class that holds it.
    EXPECT_EQ(door.methods[0]->owner, &door);
    // `(class Base)` with no `of` has an empty superclass.
    EXPECT_TRUE(s->classes[1]->superclass.empty());
    EXPECT_TRUE(s->classes[2]->isInstance);
    EXPECT_TRUE(s->classes[2]->isPublic);

    const ProcedureDefinition& foo = *s->procedures[0];
    EXPECT_TRUE(foo.isPublic);
    EXPECT_EQ(foo.parameters.size(), 2u);
    EXPECT_EQ(foo.className, "Door");
    EXPECT_EQ(foo.temporaries[0]->arraySize, 4);
    EXPECT_EQ(Held(foo.body[0])->Kind(), NodeKind::ReturnStatement);
}

TEST(LispGrammar, Statements) {
    auto s = ParseOk(
        "(procedure (f)\n"
        "  (do (++ a)) while (< a 3)\n"
        "  (for ((= i 0)) (< i 10) ((++ i)) (break))\n"
        "  (while (a) (-- a))\n"
        "  (if (a) (b)) (else (c))\n"
        "  (switch x (case 1 (foo)) (default 2))\n"
        "  (bnot a)\n"
        "  (+= a[2] (* b 3))\n"
        "  (>=u a b)\n"
        "  @x #sel \"s\" 'said'\n"
        ")");
    // Body order: do, for, while, if, else, switch, bnot, +=, >=u, then the four bare values at 9
    // to 12; the `while (< a 3)` after do is that loop's one-term condition.
    EXPECT_EQ(As<DoLoop>(BodyNode(*s, 0)).condition->terms.size(), 1u);
    const auto& loop = As<ForLoop>(BodyNode(*s, 1));
    EXPECT_EQ(loop.initialiser->statements.size(), 1u);
    EXPECT_EQ(loop.looper->statements.size(), 1u);
    EXPECT_EQ(Held(loop.body[0])->Kind(), NodeKind::BreakStatement);
    As<WhileLoop>(BodyNode(*s, 2));
    As<IfStatement>(BodyNode(*s, 3));
    As<ElseStatement>(BodyNode(*s, 4));
    const auto& sw = As<SwitchStatement>(BodyNode(*s, 5));
    ASSERT_EQ(sw.cases.size(), 2u);
    EXPECT_FALSE(sw.cases[0]->isDefault);
    EXPECT_TRUE(sw.cases[1]->isDefault);
    // These three are reached through Held, so a wrapping code block does not change the check.
    const auto& un = As<UnaryOperation>(Held(s->procedures[0]->body[6]));
    EXPECT_EQ(un.op, "bnot");
    const auto& as = As<AssignmentExpression>(Held(s->procedures[0]->body[7]));
    EXPECT_EQ(as.op, "+=");
    EXPECT_EQ(as.variable.name, "a");
    // `a[2]` stores the name a together with an index.
    EXPECT_TRUE(as.variable.index);
    EXPECT_EQ(As<BinaryOperation>(Held(as.value)).op, "*");
    EXPECT_EQ(As<BinaryOperation>(Held(s->procedures[0]->body[8])).op, ">=u");
    // A bare `@x` is a pointer value and `#sel` a selector value, held directly in the body
    // without a wrapper.
    EXPECT_EQ(As<ComplexValue>(BodyNode(*s, 9)).kind, ValueKind::Pointer);
    EXPECT_EQ(As<ComplexValue>(BodyNode(*s, 10)).kind, ValueKind::Selector);
    EXPECT_EQ(As<ComplexValue>(BodyNode(*s, 11)).kind, ValueKind::String);
    EXPECT_EQ(As<ComplexValue>(BodyNode(*s, 12)).kind, ValueKind::Said);
}

TEST(LispGrammar, Sends) {
    auto s = ParseOk(
        "(procedure (f)\n"
        "  (send obj: x)\n"
        "  obj: init() setMotion(MoveTo 1 2) x\n"
        "  (send a[2]: y)\n"
        "  (send (foo()): z(1) rest b)\n"
        ")");
    const auto& one = As<SendCall>(Held(s->procedures[0]->body[0]));
    ASSERT_TRUE(one.objectVariable);  // after `send`, the object is a variable
    EXPECT_EQ(one.objectVariable->name, "obj");
    ASSERT_EQ(one.params.size(), 1u);
    EXPECT_EQ(one.params[0]->selector, "x");
    EXPECT_TRUE(one.params[0]->arguments.empty());
    EXPECT_FALSE(one.params[0]->methodCall);

    // A bare send `obj: ...` gives three params; init with parentheses is a method call, and
    // `setMotion(MoveTo 1 2)` gets three arguments: MoveTo, 1 and 2.
    const auto& bare = As<SendCall>(BodyNode(*s, 1));
    ASSERT_EQ(bare.params.size(), 3u);
    EXPECT_TRUE(bare.params[0]->methodCall);
    EXPECT_EQ(bare.params[1]->arguments.size(), 3u);

    EXPECT_TRUE(As<SendCall>(Held(s->procedures[0]->body[2])).objectVariable);
    const auto& expr = As<SendCall>(Held(s->procedures[0]->body[3]));
    // A parenthesised receiver is an objectExpression, and a trailing `rest b` is stored on the
    // send as rest, naming b.
    EXPECT_TRUE(expr.objectExpression);
    ASSERT_TRUE(expr.rest);
    EXPECT_EQ(expr.rest->name, "b");
    // A space before the colon: not a send.
    auto spaced = ParseText("(procedure (f) obj : x)", {});
    ASSERT_FALSE(spaced.result.ok());
    // Column 19, counting from zero, is the colon, where the parse fails.
    EXPECT_EQ(spaced.error.column, 19);
}

// A bare send's last selector and a bare return end at their line end: the statement on the
// next line is not taken as their argument.
TEST(LispGrammar, BareSendAndReturnEndAtTheirLine) {
    auto s = ParseOk(
        "(procedure (f)\n"
        "  obj: x\n"
        "  (= a 1)\n"
        "  return\n"
        "  (foo)\n"
        "  return (+ a 1)\n"
        "  obj: setMotion (MoveTo 1 2)\n"
        ")");
    const auto& body = s->procedures[0]->body;
    // Six statements, one per line: no line is merged into the one before.
    ASSERT_EQ(body.size(), 6u);
    EXPECT_TRUE(As<SendCall>(BodyNode(*s, 0)).params[0]->arguments.empty());
    EXPECT_FALSE(As<ReturnStatement>(BodyNode(*s, 2)).value);
    // On the same line the argument list and the value are still read.
    EXPECT_TRUE(As<ReturnStatement>(BodyNode(*s, 4)).value);
    // `setMotion (MoveTo 1 2)` with a space before the parenthesis still takes MoveTo, 1 and 2 as
    // its three arguments.
    EXPECT_EQ(As<SendCall>(BodyNode(*s, 5)).params[0]->arguments.size(), 3u);
    // A return followed by its value on its own line is unchanged.
    auto last = ParseOk("(procedure (f) (if (a) return 5))");
    EXPECT_TRUE(As<ReturnStatement>(Held(As<IfStatement>(BodyNode(*last, 0)).body[0])).value);
}

// Parentheses in a condition group their terms.
TEST(LispGrammar, ConditionGroups) {
    auto s = ParseOk("(procedure (f) (if ((a or b) and c)) (if ((a) and (b or c))) (if (x)))");
    const Condition& c1 = *As<IfStatement>(BodyNode(*s, 0)).condition;
    ASSERT_EQ(c1.terms.size(), 2u);
    // A connective of true joins terms with and, false with or.
    EXPECT_EQ(c1.connectives, std::vector<bool>{true});
    const auto& group = As<Condition>(c1.terms[0]->node.get());
    EXPECT_EQ(group.terms.size(), 2u);
    EXPECT_EQ(group.connectives, std::vector<bool>{false});

    const Condition& c2 = *As<IfStatement>(BodyNode(*s, 1)).condition;
    ASSERT_EQ(c2.terms.size(), 2u);
    EXPECT_EQ(ValueText(c2.terms[0]), "a");  // a group of one term is the term
    // The second term `(b or c)` stays a nested Condition.
    EXPECT_EQ(c2.terms[1]->node->Kind(), NodeKind::Condition);

    const Condition& c3 = *As<IfStatement>(BodyNode(*s, 2)).condition;
    // `(x)` alone is one term with no connectives.
    EXPECT_EQ(c3.terms.size(), 1u);
    EXPECT_TRUE(c3.connectives.empty());

    // A parenthesis that turns out not to be a group is read as a statement, and the part
    // read as a group leaves nothing behind.
    auto block = ParseOk("(procedure (f) (if ((G= x 1) and b)))");
    const Condition& c4 = *As<IfStatement>(BodyNode(*block, 0)).condition;
    ASSERT_EQ(c4.terms.size(), 2u);
    // The `(G= x 1)` term is kept as a CodeBlock statement, and the and after it is still read.
    EXPECT_EQ(c4.terms[0]->node->Kind(), NodeKind::CodeBlock);
    EXPECT_EQ(c4.connectives, std::vector<bool>{true});
}

TEST(LispGrammar, BraceValuesFollowTheSetting) {
    auto on = ParseOk("(script {Room One})", true);
    // With braces on, the text between the braces, space included, becomes the define name.
    EXPECT_EQ(on->numberDefine, "Room One");
    // With default options the same source fails to parse.
    EXPECT_FALSE(ParseText("(script {Room One})", {}).result.ok());
    // Brace names are read in either variant.
    EXPECT_EQ(ParseOk("(class {My Door})")->classes[0]->name, "My Door");
}

TEST(LispGrammar, HeaderAllowsIncludesAndDefinesOnly) {
    ParseOptions o;
    o.header = true;
    // A header accepts include and define forms.
    EXPECT_TRUE(ParseText("(include \"a.sh\") (define X 1)", o).result.ok());
    auto p = ParseText("(define X 1)\n(script 3)", o);
    ASSERT_FALSE(p.result.ok());
    EXPECT_EQ(p.error.OutputLine(), "  [Error]: Expected keyword.  Line: 2, col: 1");
}

// What an author sees first: the message and where it points.
TEST(LispGrammar, ErrorMessagesAndPositions) {
    // Columns count from zero. `(define X)` fails at 9, the closing parenthesis where a value is
    // due; in `  (+ a))` column 6 is the parenthesis where the second operand should be, and that
    // message starts with the operator as `+:`.
    test::ExpectParseErrors(
        {
            {"(define X)", "Expected integer value.", 1, 9},
            {"(define 5 6)", "Expected define label.", 1, 8},
            {"(instance foo (properties x 1))", "Expected \"of\" ", 1, 14},
            {"(foo)", "Expected keyword.", 1, 1},
            {"x", "Expected \"(\" ", 1, 0},
            {"(script 3", "Expected \")\" ", 2, 0},
            {"(procedure (f)\n  (+ a))", "+:Expected second argument.", 2, 6},
            {"(procedure (f)\n  (= 5 a))", "Expected variable.", 2, 5},
            {"(procedure (f a", "Expected \")\" ", 2, 0},
            {"(procedure (f) (= a))", "Expected argument.", 1, 19},
            {"(synonyms look = 'see')", "Expected said string.", 1, 10},
            {"(local a = )",
             "Script variables can only be initialized with numbers, strings or said strings.", 1,
             11},
            {"(procedure (f) (a[) )", "Expected array index.", 1, 18},
        },
        ParseOptions{});
}

}  // namespace
}  // namespace wf
