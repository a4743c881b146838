#pragma once
// CppSourceWriter: a syntax tree as C++-syntax source. What it writes reads back with the C++
// grammar to the same tree, which decides a few spellings:
// - condition connectives are " && " / " || ";
// - a unary operand is parenthesised like a binary operand, a block of several statements
//   inside an expression is written "(a, b)", a for loop's parts are separated by "; ", and a
//   send of several selectors inside an expression is one chain;
// - a statement without an expression form (if, else, a loop, switch, return, break) or a
//   block that writes nothing stands inside an expression as a statement expression
//   "({ ... })".

#include "core/script/parse/SourceWalk.h"

namespace wf {

class CppSourceWriter : public SourceWalk {
  public:
    void Node(const SyntaxNode& node) override;

  protected:
#define WF_WRITE_KIND(name, code) void Write(const name& node) override;
    WF_SYNTAX_NODE_KINDS(WF_WRITE_KIND)
#undef WF_WRITE_KIND

  private:
    /// A statement inside an expression, as a statement expression on lines of its own.
    void StatementExpression(const SyntaxNode& n);
    /// Statements on lines of their own, leaving out those that write nothing.
    template <typename L>
    void Statements(const L& list) {
        for (const auto& e : list) {
            if (WritesNothing(*e)) continue;
            NewLine();
            Saved s(*this);
            Node(*e);
        }
    }
    template <typename L>
    void Body(const L& body) {
        Indented([&] { Statements(body); });
    }
    /// `{`, the body indented, `}` on lines of their own.
    void BodyBlock(const StatementList& body);
    void ConditionOf(const std::unique_ptr<Condition>& c);
    void Param(const SendParam& p, const RestStatement* rest);
    void Function(const FunctionDefinition& f, bool isPublic, const std::string& className);

    /// True for what this syntax writes as nothing: an empty block (or one of such
    /// statements) and a send without selectors.
    static bool WritesNothing(const SyntaxNode& n);
    /// True for the node kinds that this syntax has only as statements.
    static bool StatementOnly(const SyntaxNode& n);
};

}  // namespace wf
