// Whole-script disassembly speed: reading and disassembling every script of a generated
// 300-script game in one process (the target is under 300 ms for all of them).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/TableScriptNames.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int kScriptCount = 300;
constexpr int kClassesPerScript = 2;

struct Game {
    std::map<std::uint16_t, std::vector<std::uint8_t>> scripts;
    wf::TableScriptNames names;
};

const Game& TheGame() {
    static const Game game = [] {
        Game g;
        std::vector<std::uint8_t> vocab996;
        for (int n = 0; n < kScriptCount; ++n) {
            // About 2 KB of code per script, as in a mid-sized room.
            g.scripts[static_cast<std::uint16_t>(n)] =
                wf::test::SampleScript(kClassesPerScript, static_cast<std::uint16_t>(n * 2), 50);
            for (int c = 0; c < kClassesPerScript; ++c) {
                vocab996.insert(vocab996.end(), {0, 0, static_cast<std::uint8_t>(n & 0xFF),
                                                 static_cast<std::uint8_t>(n >> 8)});
            }
        }
        std::vector<std::string> selectors, kernels;
        for (int i = 0; i < 400; ++i) selectors.push_back("selector" + std::to_string(i));
        for (int i = 0; i < 114; ++i) kernels.push_back("Kernel" + std::to_string(i));
        wf::SpeciesTable species;
        species.Build(vocab996, [&g](std::uint16_t n) -> std::optional<wf::CompiledScript> {
            wf::CompiledScript s;
            if (!wf::ReadCompiledScript(g.scripts.at(n), s)) return std::nullopt;
            return s;
        });
        g.names = wf::TableScriptNames(wf::SelectorTable(selectors), wf::KernelTable(kernels),
                                       std::move(species));
        return g;
    }();
    return game;
}

void BM_DisassembleWholeGame(benchmark::State& state) {
    const Game& game = TheGame();
    std::size_t bytes = 0;
    std::string text;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& [number, data] : game.scripts) {
            wf::CompiledScript script;
            script.number = number;
            if (!wf::ReadCompiledScript(data, script)) state.SkipWithError("script did not read");
            text.clear();
            wf::AppendDisassembly(text, script, game.names, nullptr, nullptr);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DisassembleWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
