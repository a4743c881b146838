/*
 * Parses snippets of the C++-style script syntax and checks the tree the parser builds:
 * declarations, operator precedence, unary and assignment forms, send chains, assignment to
 * properties, statements and conditions, and error messages with their positions. Expression wraps
 * one expression as `f() { EXPR; }` and hands back the first statement's node, and As checks a
 * node's kind before casting, so each case can name the node type it expects. Operators come back
 * under word or Lisp spellings, for instance `!=` as `<>` and `!` as not.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/script/parse/ScriptParser.h"
#include "support/ParseErrorCases.h"

namespace wf {
namespace {

// Parse options for the C++-style syntax; everything but the language stays at its default.
ParseOptions Cpp() {
    ParseOptions o;
    o.language = ScriptLanguage::Cpp;
    return o;
}

// A failed parse is recorded as a test failure showing the text and the error line, and whatever
// script pointer the parse left is still returned.
std::unique_ptr<Script> ParseOk(const std::string& text) {
    auto p = ParseText(text, Cpp());
    EXPECT_TRUE(p.result.ok()) << text << "\n" << p.error.OutputLine();
    return std::move(p.script);
}

// Checks that n is present and of the kind T declares, then casts it to T for the caller's checks.
template <typename T>
const T& As(const SyntaxNode* n) {
    EXPECT_NE(n, nullptr);
    EXPECT_EQ(n->Kind(), T::kKind);
    return static_cast<const T&>(*n);
}

// The expression of `f() { EXPR; }`.
std::unique_ptr<Script> Expression(const std::string& expr, const SyntaxNode** node) {
    // The returned script owns the tree that node points into, so callers keep it alive while they
    // use node; node is null when there is no procedure or its body is empty.
    auto s = ParseOk("f() { " + expr + "; }");
    *node = s && !s->procedures.empty() && !s->procedures[0]->body.empty()
                ? s->procedures[0]->body[0]->node.get()
                : nullptr;
    return s;
}

TEST(CppGrammar, Declarations) {
    auto s = ParseOk(
        "include \"sci.sh\"; use \"Main\"; script 7; define X 3;\n"
        "synonym 'look' = 'see';\n"
        "var score; var total = 0; var list[3] = (1, 2, 3);\n"
        "string s = \"x\";\n"
        "class Door : Prop { x = 5; open() { var a 3, b = 2; } }\n"
        "instance public room : Rm { }\n"
        "public foo(a b) : Door { }\n"
        "bar(a, b) { }\n");
    EXPECT_EQ(s->number, 7);
    EXPECT_EQ(s->defines.size(), 1u);
    EXPECT_EQ(s->synonyms.size(), 1u);
    // Three `var` declarations give three variables; the `string` declaration is not counted among
    // them.
    ASSERT_EQ(s->variables.size(), 3u);
    EXPECT_EQ(s->variables[1]->initialValues.size(), 1u);
    EXPECT_EQ(s->variables[2]->initialValues.size(), 3u);
    // `list[3] = (1, 2, 3)` gives array size 3 and three initial values, while `total = 0` gives
    // one.
    EXPECT_EQ(s->variables[2]->declaration.arraySize, 3);
    const ClassDefinition& door = *s->classes[0];
    EXPECT_EQ(door.properties.size(), 1u);
    ASSERT_EQ(door.methods.size(), 1u);
    ASSERT_EQ(door.methods[0]->temporaries.size(), 2u);
    // In `var a 3, b = 2` a bare number after a name is read as its array size, and b keeps the
    // value 2 at the matching index of temporaryValues.
    EXPECT_EQ(door.methods[0]->temporaries[0]->arraySize, 3);
    EXPECT_EQ(door.methods[0]->temporaryValues[1].number, 2);
    EXPECT_TRUE(s->classes[1]->isInstance && s->classes[1]->isPublic);
    // `public foo(a b) : Door` is public with class Door; its parameters need no commas, while
    // `bar(a, b)` uses them, and both give two.
    EXPECT_TRUE(s->procedures[0]->isPublic);
    EXPECT_EQ(s->procedures[0]->className, "Door");
    EXPECT_EQ(s->procedures[0]->parameters.size(), 2u);
    EXPECT_EQ(s->procedures[1]->parameters.size(), 2u);
}

// Longer operators are tried before their prefixes, and the levels bind as in C.
TEST(CppGrammar, OperatorsAndPrecedence) {
    struct Case {
        const char* expr;
        const char* op;     // the outer operator
        const char* inner;  // the operator of its right operand ("" when a value)
    };
    // Each case names the root operator and, when the right operand is itself an operation, that
    // operator. `a - b - c` has a plain value on the right, so it groups as (a - b) - c; `a != b`
    // is stored as `<>`; the parentheses in `a % (b - c)` put the subtraction under the modulo.
    const Case cases[] = {
        {"a <= b", "<=", ""},    {"a >= b", ">=", ""},      {"a < b", "<", ""},
        {"a >> b", ">>", ""},    {"a != b", "<>", ""},      {"a >=u b", ">=u", ""},
        {"a + b * c", "+", "*"}, {"a - b - c", "-", ""},    {"a == b + 1", "==", "+"},
        {"a | b & c", "|", "&"}, {"a << b + c", "<<", "+"}, {"a % (b - c)", "%", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        const SyntaxNode* n;
        auto s = Expression(c.expr, &n);
        const auto& b = As<BinaryOperation>(n);
        EXPECT_EQ(b.op, c.op);
        const SyntaxNode* right = b.right->node.get();
        if (*c.inner) {
            EXPECT_EQ(As<BinaryOperation>(right).op, c.inner);
        } else {
            EXPECT_EQ(right->Kind(), NodeKind::ComplexValue);
        }
    }
}

TEST(CppGrammar, UnaryAndAssignment) {
    struct Case {
        const char* expr;
        const char* op;
    };
    // Each C-style unary operator is stored under its word form: `!` as not, `~` as bnot, unary
    // `-` as neg.
    const Case unary[] = {
        {"--a", "--"}, {"++a", "++"}, {"! a", "not"}, {"~ a", "bnot"}, {"- a", "neg"}};
    for (const Case& c : unary) {
        SCOPED_TRACE(c.expr);
        const SyntaxNode* n;
        auto s = Expression(c.expr, &n);
        EXPECT_EQ(As<UnaryOperation>(n).op, c.op);
    }
    const SyntaxNode* n;
    auto s = Expression("-5", &n);
    // A negative literal is folded into a 16-bit unsigned number: 65536 - 5 = 65531.
    EXPECT_EQ(As<ComplexValue>(n).number, 65531);
    // Assignment groups to the right: the outer `-=` has an indexed target, and its value is the
    // inner `b = 3`.
    s = Expression("a[2] -= b = 3", &n);
    const auto& a = As<AssignmentExpression>(n);
    EXPECT_EQ(a.op, "-=");
    EXPECT_TRUE(a.variable.index);
    EXPECT_EQ(As<AssignmentExpression>(a.value->node.get()).op, "=");
    // `!x` is not a unary expression: the keyword must not touch a letter.
    EXPECT_FALSE(ParseText("f() { !x; }", Cpp()).result.ok());
}

TEST(CppGrammar, CallsAndSendChains) {
    const SyntaxNode* n;
    auto s = Expression("foo(a, b + 1, rest c)", &n);
    // `rest c` counts as one of the three arguments.
    EXPECT_EQ(As<ProcedureCall>(n).arguments.size(), 3u);

    // A whole chain is one SendCall on gEgo: setMotion is called with one argument, and the
    // trailing x, with no parentheses, is a property read rather than a method call.
    s = Expression("gEgo.setMotion(MoveTo(1, 2)).x", &n);
    const auto& send = As<SendCall>(n);
    EXPECT_EQ(send.objectName, "gEgo");
    ASSERT_EQ(send.params.size(), 2u);
    EXPECT_EQ(send.params[0]->selector, "setMotion");
    EXPECT_TRUE(send.params[0]->methodCall);
    EXPECT_EQ(send.params[0]->arguments.size(), 1u);
    EXPECT_FALSE(send.params[1]->methodCall);

    s = Expression("list[2].dispose()", &n);
    // An indexed variable as the receiver fills objectVariable, and a parenthesised call fills
    // objectExpression instead of a name.
    EXPECT_TRUE(As<SendCall>(n).objectVariable);
    s = Expression("(foo()).x", &n);
    EXPECT_TRUE(As<SendCall>(n).objectExpression);
}

// `obj.sel = value` is the send that sets the property; a compound operator sends the
// operation on the property read again.
TEST(CppGrammar, AssignmentToAProperty) {
    const SyntaxNode* n;
    auto s = Expression("gEgo.x = 160", &n);
    const auto& set = As<SendCall>(n);
    EXPECT_EQ(set.objectName, "gEgo");
    ASSERT_EQ(set.params.size(), 1u);
    EXPECT_EQ(set.params[0]->selector, "x");
    // The assignment becomes the selector x sent as a method call with 160 as its only argument.
    EXPECT_TRUE(set.params[0]->methodCall);
    ASSERT_EQ(set.params[0]->arguments.size(), 1u);
    EXPECT_EQ(As<ComplexValue>(set.params[0]->arguments[0]->node.get()).number, 160);

    s = Expression("self.cel += a = 2", &n);
    const auto& add = As<SendCall>(n);
    ASSERT_EQ(add.params.size(), 1u);
    ASSERT_EQ(add.params[0]->arguments.size(), 1u);
    // For `+=` the one argument is `self.cel + (a = 2)`: a fresh read of cel, not a method call,
    // on the left, and the whole right-hand side, itself an assignment, on the right.
    const auto& op = As<BinaryOperation>(add.params[0]->arguments[0]->node.get());
    EXPECT_EQ(op.op, "+");
    const auto& read = As<SendCall>(op.left->node.get());
    EXPECT_EQ(read.objectName, "self");
    ASSERT_EQ(read.params.size(), 1u);
    EXPECT_EQ(read.params[0]->selector, "cel");
    EXPECT_FALSE(read.params[0]->methodCall);
    EXPECT_EQ(As<AssignmentExpression>(op.right->node.get()).op, "=");

    // The last selector of a chain is the property; the others are sent as written.
    s = Expression("list[2].init().x = y.z", &n);
    const auto& chain = As<SendCall>(n);
    EXPECT_TRUE(chain.objectVariable);
    // Two params: init as written, and x taking the value y.z as its single argument.
    ASSERT_EQ(chain.params.size(), 2u);
    EXPECT_EQ(chain.params[1]->arguments.size(), 1u);
    // A property read on the right stays a read, and `==` is no assignment.
    s = Expression("x = gEgo.x", &n);
    EXPECT_EQ(As<AssignmentExpression>(n).op, "=");
    s = Expression("gEgo.x == 2", &n);
    EXPECT_EQ(As<BinaryOperation>(n).op, "==");

    // Columns count from zero and point at the offending token: in `f() { gEgo.init() = 1; }` the
    // `=` sits at column 18, since a call such as init() cannot take an assignment.
    struct Bad {
        const char* source;
        const char* message;
        int column;
    };
    const Bad bad[] = {
        {"f() { gEgo.init() = 1; }", "Expected \",\" ", 18},
        {"f() { list[1].x += 1; }", "A compound assignment needs a property of a named object.",
         16},
        {"f() { a.b().x -= 1; }", "A compound assignment needs a property of a named object.", 14},
        // Only the send that starts an expression is assigned to.
        {"f() { a + b.x = 3; }", "Expected \",\" ", 14},
        {"f() { - a.x = 3; }", "Expected \",\" ", 12},
        // Without a value the property is only read, and the operator is out of place.
        {"f() { a.x = ; }", "Expected \",\" ", 10},
    };
    // Message and column must both match exactly; every source here is one line.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.source);
        auto p = ParseText(b.source, Cpp());
        ASSERT_FALSE(p.result.ok());
        EXPECT_EQ(p.error.message, b.message);
        EXPECT_EQ(p.error.column, b.column);
    }
}

TEST(CppGrammar, StatementsAndConditions) {
    auto s = ParseOk(
        "f() {\n"
        "  if ((a || b) && c) { x = 1; }\n"
        "  else { { y = 2; } }\n"
        "  while (a < 3) { ++a; }\n"
        "  do { --a; } while (a);\n"
        "  for (i = 0, j = 1; i < 10; ++i) { break; }\n"
        "  switch (x) { case 1: foo(); default: return 2; }\n"
        "  return;\n"
        "  ;\n"
        "}");
    const auto& body = s->procedures[0]->body;
    // Eight statements: the bare `;` counts as an empty code block at the end.
    ASSERT_EQ(body.size(), 8u);
    const auto& ifs = As<IfStatement>(body[0]->node.get());
    // `(a || b) && c` is two terms joined by and (true); the group is its own Condition whose
    // terms are joined by or (false).
    ASSERT_EQ(ifs.condition->terms.size(), 2u);
    EXPECT_EQ(ifs.condition->connectives, std::vector<bool>{true});
    EXPECT_EQ(As<Condition>(ifs.condition->terms[0]->node.get()).connectives,
              std::vector<bool>{false});
    As<ElseStatement>(body[1]->node.get());
    As<WhileLoop>(body[2]->node.get());
    As<DoLoop>(body[3]->node.get());
    const auto& loop = As<ForLoop>(body[4]->node.get());
    // The comma in `i = 0, j = 1` gives two initialiser statements.
    EXPECT_EQ(loop.initialiser->statements.size(), 2u);
    const auto& sw = As<SwitchStatement>(body[5]->node.get());
    ASSERT_EQ(sw.cases.size(), 2u);
    EXPECT_TRUE(sw.cases[1]->isDefault);
    // `return;` carries no value.
    EXPECT_FALSE(As<ReturnStatement>(body[6]->node.get()).value);
    EXPECT_TRUE(As<CodeBlock>(body[7]->node.get()).statements.empty());

    // `and` binds tighter than `or` in one flat condition.
    auto flat = ParseOk("f() { if (a || b && c) { } }");
    const auto& c = *As<IfStatement>(flat->procedures[0]->body[0]->node.get()).condition;
    EXPECT_EQ(c.terms.size(), 3u);
    EXPECT_EQ(c.connectives, (std::vector<bool>{false, true}));
}

TEST(CppGrammar, ErrorMessagesAndPositions) {
    test::ExpectParseErrors(
        {
            {"define X;", "Expected integer value.", 1, 8},
            {"define 5 6;", "Expected define label.", 1, 7},
            {"script 3", "Expected \";\" ", 2, 0},
            {"instance foo { }", "Expected \":\" ", 1, 13},
            {"foo() {\n  a = 1\n}", "Expected \",\" ", 3, 0},
            {"foo( {", "Expected \")\" ", 1, 5},
            {"var a = ;",
             "Script variables can only be initialized with numbers, strings or said strings.", 1,
             8},
            {"class A { x = 1 }", "Expected \";\" ", 1, 16},
            {"$", "Expected function name.", 1, 0},
            {"class A { x = 1; } 5", "Expected function name.", 1, 19},
        },
        Cpp());
}

}  // namespace
}  // namespace wf
