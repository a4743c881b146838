// Decompiler: any bytes read as a script decompile to a syntax tree or fail in words, and the
// tree writes as source in both syntaxes, without reading outside the data or hanging.
#include <cstdint>
#include <span>
#include <string>

#include "core/script/decompile/Decompiler.h"
#include "core/script/parse/SourceWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::CompiledScript script;
    if (!wf::ReadCompiledScript(std::span<const std::uint8_t>(data, size), script).ok()) return 0;
    script.number = 1;
    wf::DecompileSources sources;
    sources.selectors = wf::SelectorTable({"species", "superClass", "-info-", "init", "doit"});
    sources.kernels = wf::KernelTable({"Load", "Print"});
    // Every class the script names is looked for in the script itself.
    for (std::uint16_t species = 0; species < 8; ++species) (void)sources.classes.Add(1, species);
    const wf::CompiledScript copy = script;
    sources.loadScript = [copy](std::uint16_t n) -> std::optional<wf::CompiledScript> {
        if (n != 1) return std::nullopt;
        return copy;
    };
    wf::Decompiler decompiler(std::move(sources));
    wf::Valued<wf::DecompiledScript> d = decompiler.Decompile(script);
    if (!d) return 0;  // a failure in words is a valid outcome
    const std::string lisp = wf::WriteSource(*d->tree, wf::SourceSyntax::Lisp);
    const std::string cpp = wf::WriteSource(*d->tree, wf::SourceSyntax::Cpp);
    return lisp.empty() && cpp.empty() ? -1 : 0;
}
