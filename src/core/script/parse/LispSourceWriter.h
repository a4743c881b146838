#pragma once
// LispSourceWriter: a syntax tree as Lisp-syntax source. What it writes reads back with the
// Lisp grammar to the same tree, which decides a few spellings:
// - condition connectives are " and " / " or ", and a term that is not a plain value is
//   parenthesised when there are several, so that no term runs on into a connective;
// - a statement that ends at its line end (a return without a value) is followed by a line
//   break when more follows on its line;
// - an operation, an assignment, a condition or a send stands in brackets of its own unless it
//   is the one statement of a bracketed block (which is how the grammar reads "(= a 1)"): the
//   operands of a bare operation could run on, and what follows a bare send on the next line
//   would be read as one of its selectors.

#include "core/script/parse/SourceWalk.h"

namespace wf {

class LispSourceWriter : public SourceWalk {
  public:
    void Node(const SyntaxNode& node) override;

  protected:
#define WF_WRITE_KIND(name, code) void Write(const name& node) override;
    WF_SYNTAX_NODE_KINDS(WF_WRITE_KIND)
#undef WF_WRITE_KIND

  private:
    /// Indentation before, a line end after, unless inline.
    template <typename F>
    void Framed(F&& f) {
        if (!inline_) Indentation();
        f();
        if (!inline_) Put("\n");
    }
    /// The head of a compound statement ("(if (c)"), then its body on the lines below.
    template <typename F>
    void Open(F&& head) {
        if (!inline_) Indentation();
        Inline(head);
        // Inline, a space keeps the head from running into the body ("a(" is a call).
        Put(inline_ ? " " : "\n");
    }
    /// The tail of a compound statement (")" or ") while (c)").
    template <typename F>
    void Close(F&& tail) {
        if (!inline_) Indentation();
        Inline(tail);
        if (!inline_) Put("\n");
    }
    void CloseParen() {
        Close([&] { Put(")"); });
    }
    template <typename L>
    void Body(const L& body) {
        Indented([&] { ElementList(body); });
    }
    void ConditionOf(const std::unique_ptr<Condition>& c);
    /// True for a node that needs brackets of its own where none surround it.
    static bool NeedsBrackets(const SyntaxNode& n);
    void Param(const SendParam& p);
    void Function(const FunctionDefinition& f, const char* head, bool isPublic,
                  const std::string& className);

    /// Set while the next node written is the one statement inside brackets already written.
    bool inBrackets_ = false;
};

}  // namespace wf
