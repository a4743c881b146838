// C++-syntax grammar: any text parses or fails with an error, never crashes, hangs or
// recurses without bound; what parses is written back as C++ source and reads back to the
// same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wf::ParseOptions options;
    options.language = wf::ScriptLanguage::Cpp;
    auto parsed = wf::ParseText(text, options);
    if (!parsed.result.ok()) return 0;
    const std::string written = wf::WriteSource(*parsed.script, wf::SourceSyntax::Cpp);
    auto again = wf::ParseText(written, options);
    if (!again.result.ok()) std::abort();
    if (wf::WriteSource(*again.script, wf::SourceSyntax::Cpp) != written) std::abort();
    // The Lisp writer must not crash on what the C++ grammar builds.
    (void)wf::WriteSource(*parsed.script, wf::SourceSyntax::Lisp);
    return 0;
}
