/*
 * Picks one syntax walker when constructed and forwards every Write to it, so the text and the
 * indent and line state build up across calls. WriteSource wraps a single writer around one whole
 * script.
 */
#include "core/script/parse/SourceWriter.h"

#include "core/script/parse/CppSourceWriter.h"
#include "core/script/parse/LispSourceWriter.h"

namespace wf {

SourceWriter::SourceWriter(SourceSyntax syntax) {
    if (syntax == SourceSyntax::Cpp) {
        walk_ = std::make_unique<CppSourceWriter>();
    } else {
        // Any syntax other than Cpp, Lisp included, gets the Lisp writer.
        walk_ = std::make_unique<LispSourceWriter>();
    }
}

// These are defined here, where the walker type is complete, because the unique_ptr member has to
// destroy it.
SourceWriter::~SourceWriter() = default;
SourceWriter::SourceWriter(SourceWriter&&) noexcept = default;
SourceWriter& SourceWriter::operator=(SourceWriter&&) noexcept = default;

void SourceWriter::Write(const SyntaxNode& node) {
    walk_->Node(node);
}

const std::string& SourceWriter::Text() const {
    return walk_->Text();
}

std::string WriteSource(const Script& script, SourceSyntax syntax) {
    SourceWriter w(syntax);
    w.Write(script);
    return w.Text();
}

SourceSyntax SyntaxOf(ScriptLanguage language) {
    return language == ScriptLanguage::Cpp ? SourceSyntax::Cpp : SourceSyntax::Lisp;
}

}  // namespace wf
