// The script editor's work on each pause in typing: colouring the text line by line (10,000
// lines well under 50 ms) and the background parse that underlines mistakes (a 3,000-line
// script, with a mistake near its end, under 50 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceColouring.h"

namespace {

// A room-like Lisp-syntax script of at least `lines` lines.
std::string MakeScript(int lines) {
    std::string s = "(include \"sci.sh\")\n(use \"Main\")\n(script 5)\n";
    int n = 0;
    for (int count = 3; count < lines; count += 12) {
        const std::string id = std::to_string(n++);
        s += "(procedure (proc" + id +
             " x y) (var t[4], u = 3)\n"
             "    /* work out where to go */\n"
             "    (if ((== x 1) and ((> y 2) or (< y $10)))\n"
             "        (send gEgo: posn(x y) setMotion(MoveTo 10 (+ x 20)) init())\n"
             "        (= u (* (+ x y) 3))\n"
             "    )\n"
             "    (else (Print \"Nothing here, at all.\" #at 10 20))\n"
             "    (if (Said('look/tree')) (Print \"A tree.\"))\n"
             "    (while (< u 10) (++ u))\n"
             "    // a comment line\n"
             "    (return (+ u 1))\n"
             ")\n";
    }
    return s;
}

void BM_ColourLines10000(benchmark::State& state) {
    const std::string text = MakeScript(10000);
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    std::vector<wf::ColourBlock> blocks;
    for (auto _ : state) {
        wf::LineColourState carried = 0;
        std::size_t count = 0;
        for (std::string_view line : lines) {
            carried = wf::ColourLine(carried, line, wf::ScriptLanguage::Lisp, false, blocks);
            count += blocks.size();
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ColourLines10000)->Unit(benchmark::kMillisecond);

void BM_CheckWhileTyping3000Lines(benchmark::State& state) {
    // The author is typing near the end: the last form is not closed yet.
    const std::string text = MakeScript(3000) + "(procedure (unfinished x)\n    (if (== x 1)\n";
    const wf::ParseOptions options;
    // The mistake must be found at the end, after the whole script was read.
    const wf::ParsedScript first = wf::ParseText(text, options);
    if (first.error.line < 3000) state.SkipWithError("the mistake was found before the end");
    for (auto _ : state) {
        const wf::ParsedScript parsed = wf::ParseText(text, options);
        if (parsed.result.ok()) state.SkipWithError("the unfinished script parsed");
        benchmark::DoNotOptimize(parsed.error.line);
    }
}
BENCHMARK(BM_CheckWhileTyping3000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
