// Decompiling a whole game: 300 scripts, each with procedures, loops, a switch, sends and a
// class with methods, compiled in-process once and then decompiled every pass. The target is
// under 2 s for the 300 scripts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/decompile/Decompiler.h"
#include "core/script/parse/ScriptParser.h"

namespace {

constexpr int kScripts = 300;

std::string RoomScript(int number) {
    std::string s = "(script " + std::to_string(number) + ")\n(local a b c arr[10])\n";
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        s += "(procedure (P" + n +
             " x y) (var t = 0, u)\n"
             "  (= t (+ (* x y) (- a " +
             n +
             ")))\n"
             "  (for ((= u 0)) ((< u 10)) ((++ u)) (= arr[u] (+ t u)))\n"
             "  (switch t (case 1 (= a 2)) (case 2 (= b 3)) (default (= c t)))\n"
             "  (if ((> t 100) and (< u 5)) (return t)) (else (= t P0(t 1)))\n"
             "  (return (+ t u)))\n";
    }
    s += "(class Room" + std::to_string(number) + " (properties p1 1 p2 \"text\")\n";
    for (int i = 0; i < 6; ++i) {
        s += "  (method (m" + std::to_string(i) +
             " x) (= p1 (+ p1 x)) (self: m0(p1)) (return P0(p1 x)))\n";
    }
    s += ")\n";
    return s;
}

void BM_DecompileGame(benchmark::State& state) {
    wf::SelectorTable selectors({"species", "superClass", "-info-"});
    for (int i = 3; i < 23; ++i) (void)selectors.Add("s" + std::to_string(i));
    (void)selectors.Add("name");
    wf::KernelTable kernels({"Load"});
    wf::ClassTable classes;
    std::map<std::uint16_t, wf::CompiledScript> scripts;
    for (int n = 1; n <= kScripts; ++n) {
        wf::ParsedScript parsed = wf::ParseText(RoomScript(n), wf::ParseOptions{});
        wf::CompileInput in;
        in.script = parsed.script.get();
        in.selectors = &selectors;
        in.kernels = &kernels;
        in.classes = &classes;
        wf::CompileLog log;
        wf::CompileOutput out = wf::CompileScript(in, log);
        wf::CompiledScript script;
        if (!out.ok || !wf::ReadCompiledScript(out.resource, script).ok()) {
            state.SkipWithError("the game does not compile");
            return;
        }
        script.number = n;
        scripts[static_cast<std::uint16_t>(n)] = std::move(script);
    }
    for (auto _ : state) {
        wf::DecompileSources sources;
        sources.selectors = selectors;
        sources.kernels = kernels;
        sources.classes = classes;
        sources.loadScript = [&](std::uint16_t n) -> std::optional<wf::CompiledScript> {
            const auto it = scripts.find(n);
            if (it == scripts.end()) return std::nullopt;
            return it->second;
        };
        wf::Decompiler decompiler(std::move(sources));
        int assembly = 0;
        for (const auto& [n, script] : scripts) {
            wf::Valued<wf::DecompiledScript> d = decompiler.Decompile(n);
            if (!d) {
                state.SkipWithError(d.result.Text().c_str());
                return;
            }
            assembly += d->report.assembly;
        }
        benchmark::DoNotOptimize(assembly);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScripts);
}
BENCHMARK(BM_DecompileGame)->Unit(benchmark::kMillisecond);

}  // namespace
