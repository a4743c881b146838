/*
 * Formats diagnostics as output lines and keeps the log's error and warning counts; only Add
 * raises those counts, so information lines from Inform count toward neither.
 */
#include "core/script/compile/CompileResult.h"

#include <filesystem>
#include <utility>

namespace wf {

std::string FormatCompileResult(const CompileResult& result) {
    if (result.kind == CompileResultKind::Information) return result.message;
    const char* kind = result.kind == CompileResultKind::Error ? "Error" : "Warning";
    // The file's name leads, so a line read among many scripts' lines says where it is.
    const std::string file = std::filesystem::path(result.file).filename().string();
    return std::string("  [") + kind + "]: " + (file.empty() ? "" : file + ": ") + result.message +
           "  Line: " + std::to_string(result.line) + ", col: " + std::to_string(result.column);
}

void CompileLog::Add(CompileResult result) {
    // Cut in bytes, keeping the first 299 characters of a longer message.
    if (result.message.size() > kMaxCompileMessage) result.message.resize(kMaxCompileMessage);
    if (result.kind == CompileResultKind::Error) ++errors_;
    if (result.kind == CompileResultKind::Warning) ++warnings_;
    results_.push_back(std::move(result));
}

void CompileLog::Inform(std::string text) {
    // An information line carries no file and line and column 0, which FormatCompileResult never
    // prints for it.
    results_.push_back({std::move(text), {}, 0, 0, CompileResultKind::Information});
}

std::string CompileLog::Summary() const {
    return std::to_string(errors_) + " errors, " + std::to_string(warnings_) + " warnings.";
}

}  // namespace wf
