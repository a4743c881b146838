// The compiler: any source text that parses compiles to a result or to diagnostics, never a
// crash or a hang, and what compiled reads back through the script reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/read/CompiledScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wf::ParsedScript parsed = wf::ParseText(text, wf::ParseOptions{});
    if (!parsed.result.ok()) return 0;
    wf::SelectorTable selectors({"species", "superClass", "-info-", "x", "y", "init"});
    wf::KernelTable kernels({"Load", "Said"});
    wf::ClassTable classes;
    static const wf::ParserVocab vocab = [] {
        wf::ParserVocab v;
        if (!v.AddWordToGroup("look", 1, wf::kClassNoun)) std::abort();
        return v;
    }();
    wf::CompileInput in;
    in.script = parsed.script.get();
    in.selectors = &selectors;
    in.kernels = &kernels;
    in.classes = &classes;
    in.vocab = &vocab;
    wf::CompileLog log;
    const wf::CompileOutput out = wf::CompileScript(in, log);
    if (out.ok) {
        wf::CompiledScript script;
        if (!wf::ReadCompiledScript(out.resource, script).ok()) std::abort();
    }
    return 0;
}
