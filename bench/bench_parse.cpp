// Parsing speed: the editor's services parse the whole script as the author types, so a
// 3,000-line script must parse in well under 20 ms, in either syntax. The author's text is
// unfinished most of the time, so malformed text must parse in time linear in its length too:
// the second argument of the malformed-text benchmarks turns remembering rule matches off (0)
// or leaves it as parses do (1), to show what it saves.
#include <benchmark/benchmark.h>

#include <string>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace {

constexpr int kLines = 3000;

// A room-like Lisp-syntax script of about kLines lines: defines, locals, procedures and an
// instance whose methods use every kind of statement.
std::string MakeLispScript() {
    std::string s = "(include \"sci.sh\")\n(use \"Main\")\n(script 5)\n";
    int lines = 3;
    for (int i = 0; i < 40; ++i, ++lines)
        s += "(define D" + std::to_string(i) + " $" + std::to_string(10 + i) + ")\n";
    s += "(local a b[10] = (1 2 3) c = 4)\n";
    int n = 0;
    while (lines < kLines) {
        const std::string id = std::to_string(n++);
        s += "(procedure public (proc" + id +
             " x y) (var t[4], u = 3)\n"
             "    (if ((== x 1) and ((> y 2) or (< y $10)))\n"
             "        (send gEgo: posn(x y) setMotion(MoveTo 10 (+ x 20)) init())\n"
             "        (= u (* (+ x y) 3))\n"
             "    )\n"
             "    (else (Print \"Nothing here, \"+\"at all.\" #at 10 20))\n"
             "    (switch u (case 1 (++ t[0])) (case 2 (-= t[1] 4)) (default (break)))\n"
             "    (while (< u 10) (++ u) (if (== u 5) (break)))\n"
             "    (for ((= t 0)) (< t 4) ((++ t)) (= u (bnot t)))\n"
             "    (do (-- u)) while (> u 0)\n"
             "    // a comment line\n"
             "    (return (+ u (proc" +
             id +
             " 1 2)))\n"
             ")\n\n";
        lines += 14;
    }
    return s;
}

const std::string& LispScript() {
    static const std::string text = MakeLispScript();
    return text;
}

const std::string& CppScript() {
    static const std::string text = [] {
        auto parsed = wf::ParseText(LispScript(), {});
        return parsed.script ? wf::WriteSource(*parsed.script, wf::SourceSyntax::Cpp)
                             : std::string();
    }();
    return text;
}

void BM_ParseLisp3000Lines(benchmark::State& state) {
    const std::string& text = LispScript();
    for (auto _ : state) {
        auto parsed = wf::ParseText(text, {});
        if (!parsed.result.ok()) state.SkipWithError("the generated script does not parse");
        benchmark::DoNotOptimize(parsed.script);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLisp3000Lines)->Unit(benchmark::kMillisecond);

// The same, remembering every rule match from the start (what a parse of text that sends the
// grammar searching costs per character).
void BM_ParseLisp3000LinesRemembering(benchmark::State& state) {
    const std::string& text = LispScript();
    wf::ParseOptions options;
    options.memo = wf::ParseOptions::Memo::Always;
    for (auto _ : state) {
        auto parsed = wf::ParseText(text, options);
        if (!parsed.result.ok()) state.SkipWithError("the generated script does not parse");
        benchmark::DoNotOptimize(parsed.script);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLisp3000LinesRemembering)->Unit(benchmark::kMillisecond);

void BM_ParseCpp3000Lines(benchmark::State& state) {
    const std::string& text = CppScript();
    wf::ParseOptions options;
    options.language = wf::ScriptLanguage::Cpp;
    for (auto _ : state) {
        auto parsed = wf::ParseText(text, options);
        if (!parsed.result.ok()) state.SkipWithError("the converted script does not parse");
        benchmark::DoNotOptimize(parsed.script);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCpp3000Lines)->Unit(benchmark::kMillisecond);

void BM_WriteCpp3000Lines(benchmark::State& state) {
    auto parsed = wf::ParseText(LispScript(), {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(wf::WriteSource(*parsed.script, wf::SourceSyntax::Cpp));
    }
}
BENCHMARK(BM_WriteCpp3000Lines)->Unit(benchmark::kMillisecond);

// An instance whose method holds `code`, in either syntax.
std::string InMethod(const std::string& code, bool cpp) {
    if (cpp) return "instance r : Rm {\n    init() {\n        " + code + "\n    }\n}\n";
    return "(instance r of Rm\n    (method (init)\n        " + code + "\n    )\n)\n";
}

std::string Repeated(const std::string& piece, std::int64_t times) {
    std::string s;
    for (std::int64_t i = 0; i < times; ++i) s += piece;
    return s;
}

void ParseMalformed(benchmark::State& state, const std::string& text, bool cpp) {
    wf::ParseOptions options;
    options.language = cpp ? wf::ScriptLanguage::Cpp : wf::ScriptLanguage::Lisp;
    options.memo =
        state.range(1) != 0 ? wf::ParseOptions::Memo::WhenSlow : wf::ParseOptions::Memo::Never;
    for (auto _ : state) {
        auto parsed = wf::ParseText(text, options);
        if (parsed.result.ok()) state.SkipWithError("the malformed text parses");
        benchmark::DoNotOptimize(parsed.error);
    }
}

// Unclosed nested sends, as an author types them: `(super:init(` N times.
void BM_ParseUnclosedLispSends(benchmark::State& state) {
    ParseMalformed(state, InMethod(Repeated("(super:init(", state.range(0)), false), false);
}
BENCHMARK(BM_ParseUnclosedLispSends)
    ->ArgsProduct({{8, 12, 16}, {0}})
    ->ArgsProduct({{16, 64, 256}, {1}})
    ->Unit(benchmark::kMillisecond);

// A separator line typed without `//`: N dashes in front of a statement.
void BM_ParseLispDashRun(benchmark::State& state) {
    ParseMalformed(
        state,
        InMethod(std::string(static_cast<std::size_t>(state.range(0)), '-') + "\n        (= x 1) (",
                 false),
        false);
}
BENCHMARK(BM_ParseLispDashRun)
    ->ArgsProduct({{16, 24}, {0}})
    ->ArgsProduct({{24, 80, 1000}, {1}})
    ->Unit(benchmark::kMillisecond);

// Unclosed nested calls in the C++ syntax: `f(` N times.
void BM_ParseUnclosedCppCalls(benchmark::State& state) {
    ParseMalformed(state, InMethod(Repeated("f(", state.range(0)), true), true);
}
BENCHMARK(BM_ParseUnclosedCppCalls)
    ->ArgsProduct({{6, 8, 10}, {0}})
    ->ArgsProduct({{16, 64, 256}, {1}})
    ->Unit(benchmark::kMillisecond);

// The same dashes in the C++ syntax.
void BM_ParseCppDashRun(benchmark::State& state) {
    ParseMalformed(
        state,
        InMethod(std::string(static_cast<std::size_t>(state.range(0)), '-') + "\n        x = 1; (",
                 true),
        true);
}
BENCHMARK(BM_ParseCppDashRun)
    ->ArgsProduct({{16, 24}, {0}})
    ->ArgsProduct({{24, 80, 1000}, {1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
