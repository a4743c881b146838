// Header parsing (includes and defines only), in the syntax an odd first byte chooses (C++) or
// an even one (Lisp): any text parses or fails with an error, never crashes, hangs or recurses
// without bound; what parses is written back as source and reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool cpp = size > 0 && (data[0] & 1);
    const wf::SourceSyntax syntax = cpp ? wf::SourceSyntax::Cpp : wf::SourceSyntax::Lisp;
    wf::ParseOptions options;
    options.language = cpp ? wf::ScriptLanguage::Cpp : wf::ScriptLanguage::Lisp;
    options.header = true;
    auto parsed = wf::ParseText(text, options);
    if (!parsed.result.ok()) return 0;
    const std::string written = wf::WriteSource(*parsed.script, syntax);
    auto again = wf::ParseText(written, options);
    if (!again.result.ok()) std::abort();
    if (wf::WriteSource(*again.script, syntax) != written) std::abort();
    return 0;
}
