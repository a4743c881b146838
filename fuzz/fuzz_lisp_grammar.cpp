// Lisp-syntax grammar: any text parses or fails with an error, never crashes, hangs or
// recurses without bound; what parses is written back as source in both syntaxes, and each
// text reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace {

void ExpectStable(const std::string& text, wf::SourceSyntax syntax) {
    wf::ParseOptions options;
    options.language =
        syntax == wf::SourceSyntax::Cpp ? wf::ScriptLanguage::Cpp : wf::ScriptLanguage::Lisp;
    options.allowBraces = true;
    auto again = wf::ParseText(text, options);
    if (!again.result.ok()) std::abort();
    if (wf::WriteSource(*again.script, syntax) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wf::ParseOptions options;
    options.allowBraces = size > 0 && (data[0] & 1);
    auto parsed = wf::ParseText(text, options);
    if (!parsed.result.ok()) return 0;
    ExpectStable(wf::WriteSource(*parsed.script, wf::SourceSyntax::Lisp), wf::SourceSyntax::Lisp);
    ExpectStable(wf::WriteSource(*parsed.script, wf::SourceSyntax::Cpp), wf::SourceSyntax::Cpp);
    return 0;
}
