// The class browser's hot paths: a full build of a game of 100 scripts, and a hover resolve at
// the end of a long script (the editor parses up to the mouse on every hover).

#include <benchmark/benchmark.h>

#include <string>

#include "core/browse/ClassBrowser.h"
#include "core/browse/SymbolResolver.h"
#include "support/SourceGame.h"

namespace {

// A room-sized script: a class, an instance with a few methods, a procedure and locals.
std::string RoomScript(int number) {
    const std::string n = std::to_string(number);
    std::string text = "(include \"game.sh\")\n(script " + n + ")\n(use \"Main\")\n";
    text += "(local\n\tcounter" + n + "\n\tstate" + n + "\n)\n";
    text += "(class Thing" + n + " of " +
            (number == 1 ? std::string("Base") : "Thing" + std::to_string(number - 1)) +
            "\n\t(properties\n\t\tx 0\n\t\ty 0\n\t\tview " + n + "\n\t)\n";
    text +=
        "\t(method (doit pA pB)\n\t\t(var tTemp)\n\t\t(= tTemp (+ pA pB))\n"
        "\t\t(if (> tTemp 10)\n\t\t\t(= counter" +
        n + " tTemp)\n\t\t)\n\t\t(return tTemp)\n\t)\n)\n";
    text += "(instance room" + n + " of Thing" + n + "\n\t(properties\n\t\tx 10\n\t)\n";
    for (int m = 0; m < 4; ++m) {
        text += "\t(method (step" + std::to_string(m) +
                " pEvent)\n\t\t(var tA, tB)\n"
                "\t\t(= tA (send pEvent:x))\n\t\t(= tB (* tA 2))\n"
                "\t\t(send gEgo:setMotion(0 tA tB))\n\t\t(self:doit(tA tB))\n\t)\n";
    }
    text += ")\n(procedure (helper" + n + " pValue)\n\t(return (+ pValue state" + n + "))\n)\n";
    return text;
}

void BM_FullBuild100Scripts(benchmark::State& state) {
    wf::test::SourceGame game;
    game.Write("game.sh", "(define ROOM_ONE 1)\n(define VIEW_EGO 0)\n");
    game.Add("Main.sc",
             "(script 0)\n(local\n\tgEgo\n\tgRoom\n)\n"
             "(class Base (properties name 0) (method (init) (return 0)))\n"
             "(class Ego of Base (method (setMotion how toX toY) (return 0)))\n");
    for (int i = 1; i < 100; ++i) game.Add("rm" + std::to_string(i) + ".sc", RoomScript(i));
    const wf::BrowseInputs inputs = game.Inputs();
    for (auto _ : state) {
        auto snapshot = wf::BuildSnapshot(inputs);
        if (snapshot->Scripts().size() != 100) state.SkipWithError("a script did not parse");
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_FullBuild100Scripts)->Unit(benchmark::kMillisecond);

void BM_HoverAtTheEndOf3000Lines(benchmark::State& state) {
    wf::test::SourceGame game;
    game.Add("Main.sc",
             "(script 0)\n(local\n\tgEgo\n)\n"
             "(class Base (properties name 0) (method (init) (return 0)))\n"
             "(class Ego of Base (method (setMotion how toX toY) (return 0)))\n");
    std::string text = "(script 5)\n(use \"Main\")\n(local\n\tcounter\n)\n";
    int lines = 5;
    for (int p = 0; lines < 2990; ++p) {
        text += "(procedure (proc" + std::to_string(p) +
                " pA pB)\n\t(var tTemp)\n\t(= tTemp (+ pA pB))\n"
                "\t(if (> tTemp 10)\n\t\t(= counter tTemp)\n\t)\n"
                "\t(send gEgo:setMotion(0 tTemp pB))\n\t(return tTemp)\n)\n";
        lines += 9;
    }
    text += "(procedure (last pA)\n\t(send gEgo:setMotion(0 pA 1))\n)\n";
    const auto path = game.Add("Long.sc", text);
    auto snapshot = wf::BuildSnapshot(game.Inputs());
    const wf::SourceText source{text, path, wf::ScriptLanguage::Lisp, false};
    const int line = lines + 1;
    const int column = static_cast<int>(std::string("\t(send gEgo:setMotion").size());
    for (auto _ : state) {
        wf::SymbolInfo info = wf::ResolveSymbolAt(*snapshot, source, line, column);
        if (info.tipText != "Ego::setMotion(how toX toY)")
            state.SkipWithError(info.tipText.c_str());
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_HoverAtTheEndOf3000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
