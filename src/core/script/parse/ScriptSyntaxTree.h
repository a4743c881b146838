#pragma once
// The script object model: one script or header in memory, whatever syntax it was written in.
//
// Both grammars build it, the source writer turns it back into text in either syntax, and the
// compiler and the class browser read it. The root is a `Script`; every other element is a
// `SyntaxNode` of one of the kinds in WF_SYNTAX_NODE_KINDS, the one table that names the kinds
// and their type codes. Nodes are plain data: the parsers fill the fields directly, every list
// owns its nodes, and destroying a node destroys its children. A tree is used by one thread at
// a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/ScriptLanguage.h"

namespace wf {

/// A place in the source: line index in the high 16 bits, column in the low 16 (both 0-based).
using SourcePosition = std::uint32_t;

/// Makes a position from a 0-based line and column (each kept to 16 bits).
constexpr SourcePosition MakePosition(std::uint32_t line, std::uint32_t column) {
    return (line & 0xFFFFu) << 16 | (column & 0xFFFFu);
}
/// The 0-based line of a position.
constexpr std::uint32_t PositionLine(SourcePosition p) {
    return p >> 16;
}
/// The 0-based column of a position.
constexpr std::uint32_t PositionColumn(SourcePosition p) {
    return p & 0xFFFFu;
}

// Every node kind with its type code. Method and procedure definitions share the code of a
// function definition; code 22 is not used.
#define WF_SYNTAX_NODE_KINDS(X) \
    X(PropertyValue, 1)         \
    X(ComplexValue, 2)          \
    X(AssignmentExpression, 3)  \
    X(VariableDeclaration, 4)   \
    X(Define, 5)                \
    X(ScriptVariable, 6)        \
    X(ClassProperty, 7)         \
    X(Statement, 8)             \
    X(MethodDefinition, 9)      \
    X(ProcedureDefinition, 9)   \
    X(ClassDefinition, 10)      \
    X(Synonym, 11)              \
    X(CodeBlock, 12)            \
    X(SendParam, 13)            \
    X(LValue, 14)               \
    X(SendCall, 15)             \
    X(ProcedureCall, 16)        \
    X(Condition, 17)            \
    X(IfStatement, 18)          \
    X(ElseStatement, 19)        \
    X(CaseStatement, 20)        \
    X(SwitchStatement, 21)      \
    X(ReturnStatement, 23)      \
    X(BinaryOperation, 24)      \
    X(UnaryOperation, 25)       \
    X(ForLoop, 26)              \
    X(WhileLoop, 27)            \
    X(DoLoop, 28)               \
    X(BreakStatement, 29)       \
    X(RestStatement, 30)        \
    X(Script, 31)               \
    X(Comment, 32)              \
    X(AsmBlock, 33)

/// The kind of a syntax node.
enum class NodeKind : std::uint8_t {
#define WF_KIND_ENUM(name, code) name,
    WF_SYNTAX_NODE_KINDS(WF_KIND_ENUM)
#undef WF_KIND_ENUM
};

/// The number of node kinds.
inline constexpr int kNodeKindCount = 0
#define WF_KIND_COUNT(name, code) +1
    WF_SYNTAX_NODE_KINDS(WF_KIND_COUNT)
#undef WF_KIND_COUNT
    ;

/// The type code of a kind (the code consumers switch on).
int NodeTypeCode(NodeKind kind);
/// The name of a kind ("IfStatement").
std::string_view NodeKindName(NodeKind kind);

/// What a value holds and how it is written.
enum class ValueKind : std::uint8_t {
    String = 0,          ///< a text in double quotes
    Said = 1,            ///< a said string in single quotes
    Number = 2,          ///< a 16-bit number
    Token = 3,           ///< a name (written in braces when it holds a space)
    Selector = 4,        ///< #name
    Pointer = 5,         ///< @name
    None = 6,            ///< nothing
    ResourceString = 7,  ///< a string that belongs in a text resource
};

/// The polymorphic base of every node: its kind and where it stands in the source.
struct SyntaxNode {
    virtual ~SyntaxNode() = default;
    /// The node's kind.
    virtual NodeKind Kind() const = 0;
    SourcePosition start = 0;
    SourcePosition end = 0;
};

using NodePtr = std::unique_ptr<SyntaxNode>;

/// Base that ties a node struct to its kind.
template <NodeKind K>
struct NodeOf : SyntaxNode {
    static constexpr NodeKind kKind = K;
    NodeKind Kind() const override { return K; }
};

struct Statement;
struct ClassDefinition;
struct Script;
using StatementPtr = std::unique_ptr<Statement>;
using StatementList = std::vector<StatementPtr>;

/// The fields a literal value carries.
struct ValueFields {
    ValueKind kind = ValueKind::None;
    std::string text;
    std::uint16_t number = 0;
    bool hex = false;       ///< written with `$`
    bool negative = false;  ///< written with a minus sign
};

/// A literal value of a property, define or initialiser.
struct PropertyValue : NodeOf<NodeKind::PropertyValue>, ValueFields {};

/// A value inside code, with an optional array index.
struct ComplexValue : NodeOf<NodeKind::ComplexValue>, ValueFields {
    StatementPtr index;  ///< may be empty
};

/// A variable that can be assigned: a name with an optional index.
struct LValue : NodeOf<NodeKind::LValue> {
    std::string name;
    StatementPtr index;  ///< set when the variable is indexed
};

/// `variable op value`.
struct AssignmentExpression : NodeOf<NodeKind::AssignmentExpression> {
    std::string op;
    LValue variable;
    StatementPtr value;
};

/// A declared variable: name and array size (1 for a plain variable).
struct VariableDeclaration : NodeOf<NodeKind::VariableDeclaration> {
    std::string name;
    std::uint16_t arraySize = 1;
    std::string extra;
};

/// `(define LABEL VALUE)`.
struct Define : NodeOf<NodeKind::Define> {
    std::string label;
    std::uint16_t value = 0;
    Script* script = nullptr;
};

/// A script (local) variable with its initial values.
struct ScriptVariable : NodeOf<NodeKind::ScriptVariable> {
    VariableDeclaration declaration;
    std::vector<PropertyValue> initialValues;
    Script* script = nullptr;
};

/// A property of a class or instance with its value.
struct ClassProperty : NodeOf<NodeKind::ClassProperty> {
    std::string name;
    PropertyValue value;
    std::string extra;
};

/// One statement: holds any node (or nothing, for an empty statement).
struct Statement : NodeOf<NodeKind::Statement> {
    NodePtr node;
    /// The type code of the held node, 0 when empty.
    int HeldTypeCode() const { return node ? NodeTypeCode(node->Kind()) : 0; }
};

/// What methods and procedures share: name, parameters, temporaries and body.
struct FunctionDefinition {
    std::string name;
    Script* script = nullptr;
    std::vector<std::string> parameters;
    std::vector<std::unique_ptr<VariableDeclaration>> temporaries;
    std::vector<PropertyValue> temporaryValues;  ///< one initial value per temporary
    StatementList body;
};

/// A method of a class or instance.
struct MethodDefinition : NodeOf<NodeKind::MethodDefinition>, FunctionDefinition {
    const ClassDefinition* owner = nullptr;
};

/// A procedure, possibly public and possibly bound to a class.
struct ProcedureDefinition : NodeOf<NodeKind::ProcedureDefinition>, FunctionDefinition {
    bool isPublic = false;
    std::string className;
};

/// A class or an instance.
struct ClassDefinition : NodeOf<NodeKind::ClassDefinition> {
    bool isPublic = false;
    bool isInstance = false;
    Script* script = nullptr;
    std::string name;
    std::string superclass;
    std::vector<std::unique_ptr<ClassProperty>> properties;
    std::vector<std::unique_ptr<MethodDefinition>> methods;
};

/// A said-string synonym: word = replacement.
struct Synonym : NodeOf<NodeKind::Synonym> {
    std::string word;
    std::string replacement;
};

/// A list of statements.
struct CodeBlock : NodeOf<NodeKind::CodeBlock> {
    StatementList statements;
};

/// One selector of a send, with its arguments.
struct SendParam : NodeOf<NodeKind::SendParam> {
    std::string selector;
    StatementList arguments;
    bool methodCall = false;  ///< written with parentheses
};

/// Passes the rest of the arguments from a parameter on.
struct RestStatement : NodeOf<NodeKind::RestStatement> {
    std::string name;
};

/// A send to an object given by name, by variable or by an expression (exactly one is used).
struct SendCall : NodeOf<NodeKind::SendCall> {
    std::string objectName;
    std::unique_ptr<LValue> objectVariable;
    StatementPtr objectExpression;
    std::vector<std::unique_ptr<SendParam>> params;
    std::unique_ptr<RestStatement> rest;
};

/// `name(arguments)`.
struct ProcedureCall : NodeOf<NodeKind::ProcedureCall> {
    std::string name;
    StatementList arguments;
};

/// Terms joined by `and` / `or`; a term may itself hold a `Condition` (a parenthesised group).
struct Condition : NodeOf<NodeKind::Condition> {
    StatementList terms;
    std::vector<bool> connectives;  ///< one fewer than the terms: true for and, false for or
};

/// `(if (condition) body)`.
struct IfStatement : NodeOf<NodeKind::IfStatement> {
    std::unique_ptr<Condition> condition;
    StatementList body;
};

/// `(else body)`.
struct ElseStatement : NodeOf<NodeKind::ElseStatement> {
    StatementList body;
};

/// One case (or the default) of a switch.
struct CaseStatement : NodeOf<NodeKind::CaseStatement> {
    bool isDefault = false;
    StatementPtr value;
    StatementList body;
};

/// `(switch value cases)`.
struct SwitchStatement : NodeOf<NodeKind::SwitchStatement> {
    StatementPtr value;
    std::vector<std::unique_ptr<CaseStatement>> cases;
};

/// `return` with an optional value.
struct ReturnStatement : NodeOf<NodeKind::ReturnStatement> {
    StatementPtr value;  ///< may be empty
};

/// `left op right`.
struct BinaryOperation : NodeOf<NodeKind::BinaryOperation> {
    std::string op;
    StatementPtr left;
    StatementPtr right;
};

/// `op operand` (bnot, not, neg, ++, --).
struct UnaryOperation : NodeOf<NodeKind::UnaryOperation> {
    std::string op;
    StatementPtr operand;
};

/// `(for (init) (condition) (looper) body)`.
struct ForLoop : NodeOf<NodeKind::ForLoop> {
    std::unique_ptr<CodeBlock> initialiser;
    std::unique_ptr<Condition> condition;
    std::unique_ptr<CodeBlock> looper;
    StatementList body;
};

/// `(while (condition) body)`.
struct WhileLoop : NodeOf<NodeKind::WhileLoop> {
    std::unique_ptr<Condition> condition;
    StatementList body;
};

/// `(do body) while (condition)`.
struct DoLoop : NodeOf<NodeKind::DoLoop> {
    StatementList body;
    std::unique_ptr<Condition> condition;
};

/// `break`.
struct BreakStatement : NodeOf<NodeKind::BreakStatement> {};

/// Text kept verbatim in source output; no parser makes one.
struct Comment : NodeOf<NodeKind::Comment> {
    std::string text;
};

/// One operand of an assembly instruction: a number, a name (a label, procedure or instance),
/// a string or a said string.
struct AsmOperand {
    enum class Kind : std::uint8_t { Number, Name, String, Said };
    Kind kind = Kind::Number;
    std::string text;
    std::uint16_t number = 0;
};

/// One line of an assembly block: a label (`name:`) or an instruction. A mnemonic may end in
/// `.b` or `.w` to fix the operand width the assembler would otherwise choose.
struct AsmLine {
    std::string label;     ///< set for a label line
    std::string mnemonic;  ///< set for an instruction line
    std::vector<AsmOperand> operands;
    SourcePosition position = 0;
};

/// `(asm ...)`: instructions written out one by one, assembled as they stand. Code that no
/// other statement reproduces exactly is written this way.
struct AsmBlock : NodeOf<NodeKind::AsmBlock> {
    std::vector<AsmLine> lines;
};

/// The root: one script or header.
struct Script : NodeOf<NodeKind::Script> {
    std::int16_t number = -1;  ///< -1 when no script form gave one
    std::string numberDefine;  ///< the define name when the number was given by name
    std::vector<std::string> uses;
    std::vector<std::string> includes;
    std::vector<std::unique_ptr<ScriptVariable>> variables;
    std::vector<std::unique_ptr<ClassDefinition>> classes;
    std::vector<std::unique_ptr<ProcedureDefinition>> procedures;
    std::vector<std::unique_ptr<Synonym>> synonyms;
    std::vector<std::unique_ptr<Define>> defines;
    std::string fileTitle;
    std::string filePath;
    ScriptLanguage language = ScriptLanguage::Lisp;
};

/// The syntax of a file by its name: a name containing ".scp" is C++ syntax, any other Lisp.
ScriptLanguage LanguageOfFile(std::string_view fileName);

/// A short text describing a node: the operator of an operation, the name of a named node,
/// the value text of a value; empty for other nodes.
std::string DescribeNode(const SyntaxNode& node);

/// A value's text: "$%04x" for a hex Number, "%d" of the unsigned value for another Number,
/// "Undefined" for None, "" for a Pointer, the text itself for the other kinds.
std::string DescribeValue(const ValueFields& value);

/// Calls `visit` with `node` as the struct of its kind (`const IfStatement&`, ...) and returns
/// what it returns. This is the one place a node is cast to its kind: the cases are made from
/// WF_SYNTAX_NODE_KINDS, so `visit` must take every kind, for example as an `Overloaded` of
/// lambdas ending in one for `const SyntaxNode&` that takes the kinds no other one names.
template <typename Visit>
std::invoke_result_t<Visit&&, const PropertyValue&> VisitNode(const SyntaxNode& node,
                                                              Visit&& visit) {
    switch (node.Kind()) {
#define WF_KIND_VISIT(name, code) \
    case NodeKind::name:          \
        return std::forward<Visit>(visit)(static_cast<const name&>(node));
        WF_SYNTAX_NODE_KINDS(WF_KIND_VISIT)
#undef WF_KIND_VISIT
    }
    return std::invoke_result_t<Visit&&, const PropertyValue&>();  // not reached
}

/// `node` as the struct of kind `T`, or null when it is null or of another kind.
template <typename T>
const T* NodeAs(const SyntaxNode* node) {
    return node && node->Kind() == T::kKind ? static_cast<const T*>(node) : nullptr;
}

/// Lambdas as one visitor for VisitNode: the most specific one taking a node is called.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

/// Calls `visit` on every direct child node of `node`, in source order.
template <typename Visit>
void ForEachChild(const SyntaxNode& node, Visit&& visit);

/// Calls `visit` on `node` and then on every node below it, depth first. Trees are bounded in
/// depth by the parser's nesting limit.
template <typename Visit>
void Traverse(const SyntaxNode& node, Visit&& visit) {
    visit(node);
    ForEachChild(node, [&](const SyntaxNode& child) { Traverse(child, visit); });
}

/// True when two statements hold nodes of the same kind.
bool SameStatementKind(const Statement& a, const Statement& b);

// ---- implementation of ForEachChild ----

namespace detail {
template <typename Visit, typename P>
void VisitPtr(const P& p, Visit& visit) {
    if (p) visit(*p);
}
template <typename Visit, typename L>
void VisitList(const L& list, Visit& visit) {
    for (const auto& p : list) VisitPtr(p, visit);
}

// The children of each kind; a kind without an overload here has none.
template <typename Visit>
void Children(const SyntaxNode&, Visit&) {}
template <typename Visit>
void Children(const ComplexValue& n, Visit& visit) {
    VisitPtr(n.index, visit);
}
template <typename Visit>
void Children(const LValue& n, Visit& visit) {
    VisitPtr(n.index, visit);
}
template <typename Visit>
void Children(const AssignmentExpression& n, Visit& visit) {
    visit(n.variable);
    VisitPtr(n.value, visit);
}
template <typename Visit>
void Children(const ScriptVariable& n, Visit& visit) {
    visit(n.declaration);
    for (const auto& v : n.initialValues) visit(v);
}
template <typename Visit>
void Children(const ClassProperty& n, Visit& visit) {
    visit(n.value);
}
template <typename Visit>
void Children(const Statement& n, Visit& visit) {
    VisitPtr(n.node, visit);
}
template <typename Visit>
void Children(const FunctionDefinition& f, Visit& visit) {
    VisitList(f.temporaries, visit);
    for (const auto& v : f.temporaryValues) visit(v);
    VisitList(f.body, visit);
}
template <typename Visit>
void Children(const MethodDefinition& n, Visit& visit) {
    Children(static_cast<const FunctionDefinition&>(n), visit);
}
template <typename Visit>
void Children(const ProcedureDefinition& n, Visit& visit) {
    Children(static_cast<const FunctionDefinition&>(n), visit);
}
template <typename Visit>
void Children(const ClassDefinition& n, Visit& visit) {
    VisitList(n.properties, visit);
    VisitList(n.methods, visit);
}
template <typename Visit>
void Children(const CodeBlock& n, Visit& visit) {
    VisitList(n.statements, visit);
}
template <typename Visit>
void Children(const SendParam& n, Visit& visit) {
    VisitList(n.arguments, visit);
}
template <typename Visit>
void Children(const SendCall& n, Visit& visit) {
    VisitPtr(n.objectVariable, visit);
    VisitPtr(n.objectExpression, visit);
    VisitList(n.params, visit);
    VisitPtr(n.rest, visit);
}
template <typename Visit>
void Children(const ProcedureCall& n, Visit& visit) {
    VisitList(n.arguments, visit);
}
template <typename Visit>
void Children(const Condition& n, Visit& visit) {
    VisitList(n.terms, visit);
}
template <typename Visit>
void Children(const IfStatement& n, Visit& visit) {
    VisitPtr(n.condition, visit);
    VisitList(n.body, visit);
}
template <typename Visit>
void Children(const ElseStatement& n, Visit& visit) {
    VisitList(n.body, visit);
}
template <typename Visit>
void Children(const CaseStatement& n, Visit& visit) {
    VisitPtr(n.value, visit);
    VisitList(n.body, visit);
}
template <typename Visit>
void Children(const SwitchStatement& n, Visit& visit) {
    VisitPtr(n.value, visit);
    VisitList(n.cases, visit);
}
template <typename Visit>
void Children(const ReturnStatement& n, Visit& visit) {
    VisitPtr(n.value, visit);
}
template <typename Visit>
void Children(const BinaryOperation& n, Visit& visit) {
    VisitPtr(n.left, visit);
    VisitPtr(n.right, visit);
}
template <typename Visit>
void Children(const UnaryOperation& n, Visit& visit) {
    VisitPtr(n.operand, visit);
}
template <typename Visit>
void Children(const ForLoop& n, Visit& visit) {
    VisitPtr(n.initialiser, visit);
    VisitPtr(n.condition, visit);
    VisitPtr(n.looper, visit);
    VisitList(n.body, visit);
}
template <typename Visit>
void Children(const WhileLoop& n, Visit& visit) {
    VisitPtr(n.condition, visit);
    VisitList(n.body, visit);
}
template <typename Visit>
void Children(const DoLoop& n, Visit& visit) {
    VisitList(n.body, visit);
    VisitPtr(n.condition, visit);
}
template <typename Visit>
void Children(const Script& n, Visit& visit) {
    VisitList(n.variables, visit);
    VisitList(n.classes, visit);
    VisitList(n.procedures, visit);
    VisitList(n.synonyms, visit);
    VisitList(n.defines, visit);
}
}  // namespace detail

template <typename Visit>
void ForEachChild(const SyntaxNode& node, Visit&& visit) {
    VisitNode(node, [&](const auto& n) { detail::Children(n, visit); });
}

}  // namespace wf
