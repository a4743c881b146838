// Decompiling a whole game: 300 scripts, each with procedures, loops, a switch, sends and a
// class with methods, compiled in-process once and then decompiled every pass. The target is
// under 2 s for the 300 scripts, and that includes what decompiling a game also does with each
// script: writing its source and compiling that back to compare the bytes
// (BM_DecompileWriteAndCompileBack; only the files are left out).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/decompile/Decompiler.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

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

// The game's tables and each script as compiled.
struct CompiledGame {
    wf::SelectorTable selectors{{"species", "superClass", "-info-"}};
    wf::KernelTable kernels{{"Load"}};
    wf::ClassTable classes;
    std::map<std::uint16_t, wf::CompiledScript> scripts;
    std::map<std::uint16_t, std::vector<std::uint8_t>> bytes;
    bool ok = true;

    CompiledGame() {
        for (int i = 3; i < 23; ++i) (void)selectors.Add("s" + std::to_string(i));
        (void)selectors.Add("name");
        for (int n = 1; n <= kScripts && ok; ++n) {
            wf::ParsedScript parsed = wf::ParseText(RoomScript(n), wf::ParseOptions{});
            wf::CompileInput in;
            in.script = parsed.script.get();
            in.selectors = &selectors;
            in.kernels = &kernels;
            in.classes = &classes;
            wf::CompileLog log;
            wf::CompileOutput out = wf::CompileScript(in, log);
            wf::CompiledScript script;
            ok = out.ok && wf::ReadCompiledScript(out.resource, script).ok();
            script.number = n;
            scripts[static_cast<std::uint16_t>(n)] = std::move(script);
            bytes[static_cast<std::uint16_t>(n)] = out.resource;
        }
    }

    wf::DecompileSources Sources() const {
        wf::DecompileSources sources;
        sources.selectors = selectors;
        sources.kernels = kernels;
        sources.classes = classes;
        sources.loadScript = [this](std::uint16_t n) -> std::optional<wf::CompiledScript> {
            const auto it = scripts.find(n);
            if (it == scripts.end()) return std::nullopt;
            return it->second;
        };
        return sources;
    }
};

void BM_DecompileWriteAndCompileBack(benchmark::State& state) {
    const CompiledGame game;
    if (!game.ok) {
        state.SkipWithError("the game does not compile");
        return;
    }
    for (auto _ : state) {
        wf::Decompiler decompiler(game.Sources());
        wf::SelectorTable selectors = game.selectors;
        wf::KernelTable kernels = game.kernels;
        wf::ClassTable classes = game.classes;
        for (const auto& [n, script] : game.scripts) {
            wf::Valued<wf::DecompiledScript> d = decompiler.Decompile(n);
            if (!d) {
                state.SkipWithError(d.result.Text().c_str());
                return;
            }
            const std::string source = wf::WriteSource(*d->tree, wf::SourceSyntax::Lisp);
            wf::ParsedScript parsed = wf::ParseText(source, wf::ParseOptions{});
            wf::CompileInput in;
            in.script = parsed.script.get();
            in.selectors = &selectors;
            in.kernels = &kernels;
            in.classes = &classes;
            wf::CompileLog log;
            const wf::CompileOutput out = wf::CompileScript(in, log);
            if (!out.ok || out.resource != game.bytes.at(n)) {
                state.SkipWithError("a script does not compile back to the same bytes");
                return;
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScripts);
}
BENCHMARK(BM_DecompileWriteAndCompileBack)->Unit(benchmark::kMillisecond);

void BM_DecompileGame(benchmark::State& state) {
    const CompiledGame game;
    if (!game.ok) {
        state.SkipWithError("the game does not compile");
        return;
    }
    for (auto _ : state) {
        wf::Decompiler decompiler(game.Sources());
        int assembly = 0;
        for (const auto& [n, script] : game.scripts) {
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
