#pragma once
// Writing a syntax tree back as source text, in the Lisp syntax or the C++ syntax.
//
// "View syntax tree" writes a parsed script back in its own syntax, "Convert script" writes a
// Lisp-syntax script in the C++ syntax, the decompiler writes the trees it makes, and the
// insert-object tools write new classes with it. The writer loses nothing the grammars keep in
// the tree, and what it writes reads back with the grammar of its syntax to the same text:
// parse, write, parse and write again gives the same text, in both syntaxes and across a
// conversion. Indentation is four spaces per level.
//
// The walk both syntaxes share is `SourceWalk`; `LispSourceWriter` and `CppSourceWriter` write
// each node kind in their syntax.

#include <memory>
#include <string>

#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

class SourceWalk;

/// The syntax source is written in.
enum class SourceSyntax { Lisp = 1, Cpp = 2 };

/// Writes trees as source in one syntax, keeping its indent and line state from one Write to
/// the next.
class SourceWriter {
  public:
    explicit SourceWriter(SourceSyntax syntax);
    ~SourceWriter();
    SourceWriter(SourceWriter&&) noexcept;
    SourceWriter& operator=(SourceWriter&&) noexcept;

    /// Writes one node (a whole `Script` gives a whole source file).
    void Write(const SyntaxNode& node);
    /// The text written so far.
    const std::string& Text() const;

  private:
    std::unique_ptr<SourceWalk> walk_;
};

/// The whole script as source text in `syntax`.
std::string WriteSource(const Script& script, SourceSyntax syntax);

/// The source syntax of a script language.
SourceSyntax SyntaxOf(ScriptLanguage language);

}  // namespace wf
