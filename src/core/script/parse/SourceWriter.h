#pragma once
// Writing a syntax tree back as source text, in the Lisp syntax or the C++ syntax.
//
// "View syntax tree" writes a parsed script back in its own syntax, "Convert script" writes a
// Lisp-syntax script in the C++ syntax, and the insert-object tools write new classes with it.
// The writer loses nothing the grammars keep in the tree, and what it writes reads back with
// the grammar of its syntax to the same text: parse, write, parse and write again gives the
// same text, in both syntaxes and across a conversion. Indentation is four spaces per level.

#include <string>

#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

/// The syntax source is written in.
enum class SourceSyntax { Lisp = 1, Cpp = 2 };

/// The state of writing a tree as source: syntax, output, indent and the inline and
/// parenthesise flags. Nodes change it only in scoped ways.
class SourceWriter {
  public:
    explicit SourceWriter(SourceSyntax syntax) : syntax_(syntax) {}

    /// Writes one node (a whole `Script` gives a whole source file).
    void Write(const SyntaxNode& node);
    /// The text written so far.
    const std::string& Text() const { return out_; }

  private:
    friend struct SourceWriterImpl;
    SourceSyntax syntax_;
    std::string out_;
    int indent_ = 0;
    bool inline_ = false;
    bool parenthesise_ = false;
    bool pendingBreak_ = false;  ///< the last statement must not run on into the next
};

/// The whole script as source text in `syntax`.
std::string WriteSource(const Script& script, SourceSyntax syntax);

/// The source syntax of a script language.
SourceSyntax SyntaxOf(ScriptLanguage language);

}  // namespace wf
