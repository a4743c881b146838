#pragma once
// "View syntax tree" and "Convert script" on files: read a script source, parse it with the
// grammar of its syntax, and write it back as source (in the same syntax, the other one, or,
// for a conversion, as a C++-syntax file beside the original).

#include <filesystem>
#include <string>

#include "core/base/Result.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {

/// A source file read and parsed: its tree, or the failure (with the furthest parse error).
struct ParsedSourceFile {
    Result result;
    std::unique_ptr<Script> script;
    ParseError error;  ///< set when the parse failed
};

/// Reads `path` and parses it with the grammar its name selects (".scp" C++, ".sh" a Lisp
/// header, anything else a Lisp script).
ParsedSourceFile ParseSourceFile(const std::filesystem::path& path, bool allowBraces);

/// The path of a converted script: the extension ".sc" replaced by ".scp" (added otherwise).
std::filesystem::path ConvertedScriptPath(const std::filesystem::path& path);

/// Converts a Lisp-syntax script to the C++ syntax and writes it to `out` as a whole (the old
/// file, if any, is replaced only once the new text is complete). Fails without writing when
/// the source is not Lisp syntax or does not parse; `error` then holds the parse error.
Result ConvertScriptFile(const std::filesystem::path& in, const std::filesystem::path& out,
                         bool allowBraces, ParseError* error = nullptr);

}  // namespace wf
