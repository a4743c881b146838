/*
 * Reads a script source file whole, parses it with options chosen from its file name, and, for a
 * conversion, writes the parsed tree back out in C++ syntax. ParseSourceFile returns either the
 * tree or the failing Result together with the parse error. ConvertScriptFile builds on it and
 * writes only after a successful parse.
 */
#include "core/script/read/SourceConversion.h"

#include <span>
#include <vector>

#include "core/base/FileIo.h"

namespace wf {

ParsedSourceFile ParseSourceFile(const std::filesystem::path& path, bool allowBraces) {
    ParsedSourceFile out;
    std::vector<std::uint8_t> bytes;
    // A read failure returns before parsing, leaving script null and error at its default.
    if (ResultCode rc = ReadWholeFile(path, bytes).code; Failed(rc)) {
        out.result = Result::Fail(rc, "Unable to read " + path.string() + ": " + ResultMessage(rc));
        return out;
    }
    const std::string name = path.filename().string();
    const ParseOptions options = OptionsForFile(name, allowBraces);
    // The file's bytes are copied into the string unchanged, with no encoding conversion.
    TextLineSource source(std::string(bytes.begin(), bytes.end()));
    auto script = std::make_unique<Script>();
    script->filePath = path.string();
    script->fileTitle = path.stem().string();
    out.result = ParseInto(source, *script, options, &out.error);
    // The tree is kept only on success, so after a failed parse script is null.
    if (out.result.ok()) out.script = std::move(script);
    return out;
}

std::filesystem::path ConvertedScriptPath(const std::filesystem::path& path) {
    std::filesystem::path out = path;
    // "a.sc" becomes "a.scp", and a path with no extension, such as "a", also becomes "a.scp".
    out.replace_extension(".scp");
    return out;
}

Result ConvertScriptFile(const std::filesystem::path& in, const std::filesystem::path& out,
                         bool allowBraces, ParseError* error) {
    // The syntax is judged from the file name before reading, so a C++-syntax file is rejected
    // without being opened.
    if (LanguageOfFile(in.filename().string()) != ScriptLanguage::Lisp) {
        return Result::Fail(kInvalidArg, in.filename().string() +
                                             " is already in the C++ syntax; only a "
                                             "Lisp-syntax script is converted.");
    }
    ParsedSourceFile parsed = ParseSourceFile(in, allowBraces);
    if (!parsed.result.ok()) {
        if (error) *error = parsed.error;
        return parsed.result;
    }
    const std::string text = WriteSource(*parsed.script, SourceSyntax::Cpp);
    // WriteFileAtomic takes bytes, so the text's characters are viewed as uint8_t without being
    // copied.
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (ResultCode rc = WriteFileAtomic(out, std::span(data, text.size())).code; Failed(rc)) {
        return Result::Fail(rc, "Unable to write " + out.string() + ": " + ResultMessage(rc));
    }
    return Result::Success();
}

}  // namespace wf
