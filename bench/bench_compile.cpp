// Compiling one large script in-process: parse, code generation and layout. The whole
// `compile --all` of a 100-script game is timed as a process (see the README).
#include <benchmark/benchmark.h>

#include <string>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/parse/ScriptParser.h"

namespace {

// A script of `procedures` procedures and one class with as many methods, each with
// arithmetic, a loop, a switch, sends and calls.
std::string LargeScript(int procedures) {
    std::string s = "(script 5)\n(local a b c arr[10])\n";
    for (int i = 0; i < procedures; ++i) {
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
    s += "(class Big (properties p1 1 p2 \"text\")\n";
    for (int i = 0; i < procedures; ++i) {
        const std::string n = std::to_string(i);
        s += "  (method (m" + n +
             " x) (= p1 (+ p1 x)) (self: m0(p1)) (super: init()) "
             "(return P" +
             n + "(p1 x)))\n";
    }
    s += ")\n";
    return s;
}

void BM_CompileLargeScript(benchmark::State& state) {
    const std::string source = LargeScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        wf::ParsedScript parsed = wf::ParseText(source, wf::ParseOptions{});
        wf::SelectorTable selectors({"species", "superClass", "-info-", "init"});
        for (int i = 4; i < 23; ++i) (void)selectors.Add("s" + std::to_string(i));
        (void)selectors.Add("name");
        wf::KernelTable kernels({"Load"});
        wf::ClassTable classes;
        wf::CompileInput in;
        in.script = parsed.script.get();
        in.selectors = &selectors;
        in.kernels = &kernels;
        in.classes = &classes;
        wf::CompileLog log;
        wf::CompileOutput out = wf::CompileScript(in, log);
        benchmark::DoNotOptimize(out.resource.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_CompileLargeScript)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
