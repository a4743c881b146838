#pragma once
// LispSourceWriter: a syntax tree as Lisp-syntax source. What it writes reads back with the
// Lisp grammar to the same tree, which decides a few spellings:
// - condition connectives are " and " / " or ", and a term that is not a plain value is
//   parenthesised when there are several, so that no term runs on into a connective;
// - a statement that ends at its line end (a return without a value, a send ending in a bare
//   selector) is followed by a line break when more follows on its line.

#include "core/script/parse/SourceWalk.h"

namespace wf {

class LispSourceWriter : public SourceWalk {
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
    void Param(const SendParam& p);
    void Function(const FunctionDefinition& f, const char* head, bool isPublic,
                  const std::string& className);
};

}  // namespace wf
