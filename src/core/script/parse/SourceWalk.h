#pragma once
// SourceWalk: what the Lisp and the C++ source writers share. It holds the output and the
// writing state (indent, inline, parenthesise, a pending line break), the scoped changes of
// that state, the lists, and the spelling of values and names, which is the same in both
// syntaxes. It walks a tree by handing each node, as the struct of its kind, to the syntax's
// Write overload; every kind of the node-kind table has one.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

class SourceWalk {
  public:
    virtual ~SourceWalk() = default;

    /// Writes one node (a whole `Script` gives a whole source file).
    virtual void Node(const SyntaxNode& node) {
        VisitNode(node, [&](const auto& n) { Write(n); });
    }
    /// The text written so far.
    const std::string& Text() const { return out_; }

  protected:
#define WF_WRITE_KIND(name, code) virtual void Write(const name& node) = 0;
    WF_SYNTAX_NODE_KINDS(WF_WRITE_KIND)
#undef WF_WRITE_KIND

    // ---- output ----
    void Put(std::string_view text) {
        out_.append(text);
        pendingBreak_ = false;
    }
    void Indentation() {
        out_.append(static_cast<std::size_t>(indent_), ' ');
    }
    /// Space between two inline elements, or a line break after a statement that would
    /// otherwise run on into the next.
    void Space();
    /// Ends a statement (";" in the C++ syntax) unless inline.
    void Terminator() {
        if (!inline_) Put(";");
    }
    void NewLine() {
        if (!inline_) {
            Put("\n");
            Indentation();
        }
    }

    // ---- scoped state ----
    struct Saved {
        SourceWalk& w;
        int indent;
        bool inl, paren;
        explicit Saved(SourceWalk& walk)
            : w(walk), indent(walk.indent_), inl(walk.inline_), paren(walk.parenthesise_) {}
        ~Saved() {
            w.indent_ = indent;
            w.inline_ = inl;
            w.parenthesise_ = paren;
        }
    };
    template <typename F>
    void Inline(F&& f) {
        Saved s(*this);
        inline_ = true;
        f();
    }
    template <typename F>
    void Indented(F&& f) {
        Saved s(*this);
        indent_ += 4;
        f();
    }
    template <typename F>
    void Paren(bool on, F&& f) {
        Saved s(*this);
        parenthesise_ = on;
        f();
    }

    // ---- lists ----
    template <typename L>
    void ElementList(const L& list) {
        for (const auto& e : list) {
            {
                Saved s(*this);
                Node(*e);
            }
            if (inline_) Space();
        }
    }
    template <typename L>
    void SeparatedList(const L& list, std::string_view sep) {
        bool first = true;
        for (const auto& e : list) {
            if (!first && inline_) {
                if (sep == " ") {
                    Space();
                } else {
                    Put(sep);
                }
            }
            first = false;
            Saved s(*this);
            Node(*e);
        }
    }

    // ---- what both syntaxes write alike ----
    static std::string Number(std::uint16_t n, bool hex);
    /// `text` between `open` and `close`, with the close character, the backslash, line feeds
    /// and tabs escaped.
    static std::string Quoted(const std::string& text, char open, char close);
    /// A name that does not read as an identifier (a letter or '_', then letters, digits and
    /// '_') is written in braces: "{Room One}", "{b-moveCnt}".
    static std::string Name(const std::string& text);
    void Value(const ValueFields& v);
    /// A held statement, or a mark where a statement is missing.
    void WriteStatement(const Statement& s);
    void WriteLValue(const LValue& lv);
    /// A declared variable, with its initial value unless it is the default 0.
    void Declaration(const VariableDeclaration& d, const PropertyValue* initial);
    /// An assembly block's lines, each on a line of its own: labels at the indentation,
    /// instructions four spaces in. Names are braced where they need it when `bracedNames`.
    void WriteAsmLines(const AsmBlock& a, bool bracedNames);

    std::string out_;
    int indent_ = 0;
    bool inline_ = false;
    bool parenthesise_ = false;
    bool pendingBreak_ = false;  ///< the last statement must not run on into the next
};

}  // namespace wf
