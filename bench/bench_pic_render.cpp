// Rendering a large pic: the hot path of thumbnails and of every mouse move in the editor.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/pic/PicDrawing.h"
#include "core/pic/PicEditModel.h"
#include "core/pic/PicResource.h"

namespace {

using wf::PicCommand;

// A room-like pic of about 3,000 commands: outlined shapes on the visual and priority
// screens, each filled, with pens and control lines scattered between them.
std::vector<PicCommand> BigPic() {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<PicCommand> list;
    while (list.size() < 3000) {
        const int cx = pick(20, 300), cy = pick(20, 170), r = pick(4, 24);
        list.push_back(PicCommand::MakeSetVisual(0, pick(0, 14)));
        if (pick(0, 1))
            list.push_back(PicCommand::MakeSetPriority(pick(1, 15)));
        else
            list.push_back(PicCommand::MakeDisablePriority());
        const int sides = 12;
        int px = cx + r, py = cy;
        for (int i = 1; i <= sides; ++i) {
            const double a = i * 2 * 3.14159265 / sides;
            const int nx = cx + static_cast<int>(r * std::cos(a));
            const int ny = cy + static_cast<int>(r * std::sin(a));
            list.push_back(PicCommand::MakeLine(px, py, nx, ny));
            px = nx;
            py = ny;
        }
        list.push_back(PicCommand::MakeSetVisual(0, pick(1, 14)));
        list.push_back(PicCommand::MakeFill(cx, cy));
        list.push_back(PicCommand::MakePen(pick(0, 319), pick(0, 189),
                                           wf::PenStyle::FromIndex(pick(0, 31)), pick(0, 127)));
        if (pick(0, 3) == 0) {
            list.push_back(PicCommand::MakeSetControl(pick(1, 15)));
            list.push_back(
                PicCommand::MakeLine(pick(0, 319), pick(0, 189), pick(0, 319), pick(0, 189)));
            list.push_back(PicCommand::MakeDisableControl());
        }
    }
    // Read it back from its bytes, as a loaded pic would be.
    wf::PicResource pic;
    pic.commands = list;
    wf::ByteStream out;
    wf::PicResource loaded;
    const wf::Result written = pic.Serialize(out);
    const wf::Result read = written ? loaded.Load(out.Bytes()) : written;
    if (!read) {
        // Timings of a pic that did not round-trip would measure something else.
        std::fprintf(stderr, "the benchmark's pic cannot be made: %s\n", read.Text().c_str());
        std::exit(EXIT_FAILURE);
    }
    return loaded.commands;
}

void BM_RenderAllScreens(benchmark::State& state) {
    const std::vector<PicCommand> pic = BigPic();
    wf::PicScreens screens;
    for (auto _ : state) {
        wf::RenderPic(pic, pic.size(), screens, wf::kScreenAll);
        benchmark::DoNotOptimize(screens.visual.data());
    }
    state.counters["commands"] = static_cast<double>(pic.size());
}
BENCHMARK(BM_RenderAllScreens)->Unit(benchmark::kMicrosecond);

void BM_RenderVisualOnly(benchmark::State& state) {
    const std::vector<PicCommand> pic = BigPic();
    wf::PicScreens screens;
    for (auto _ : state) {
        wf::RenderPic(pic, pic.size(), screens, wf::kScreenVisual);
        benchmark::DoNotOptimize(screens.visual.data());
    }
}
BENCHMARK(BM_RenderVisualOnly)->Unit(benchmark::kMicrosecond);

// The editor's redraw after the position moves (the command list, the history tool): one
// render of every screen up to the cursor. A frame at 60 Hz is 16.7 ms.
void BM_RenderUpToCursor(benchmark::State& state) {
    wf::PicResource pic;
    pic.commands = BigPic();
    wf::PicEditModel model(pic);
    const std::size_t n = model.Commands().size();
    std::size_t i = 0;
    for (auto _ : state) {
        model.SetPosition(n - (i++ % 2) * (n / 4));  // alternate, so every call renders
        benchmark::DoNotOptimize(model.Screens(wf::kScreenAll));
    }
    state.counters["commands"] = static_cast<double>(n);
}
BENCHMARK(BM_RenderUpToCursor)->Unit(benchmark::kMicrosecond);

// A drawing tool's click: insert a line at the cursor and draw the picture again.
void BM_InsertAtCursorAndRender(benchmark::State& state) {
    wf::PicResource pic;
    pic.commands = BigPic();
    wf::PicEditModel model(pic);
    model.SetPosition(model.Commands().size() / 2);
    int k = 0;
    for (auto _ : state) {
        ++k;
        if (!model.InsertWithToggle(PicCommand::MakeLine(k % 320, 10, 319 - k % 320, 180))) {
            state.SkipWithError("the line was not inserted");
            break;
        }
        benchmark::DoNotOptimize(model.Screens(wf::kScreenAll));
        if (!model.Undo()) {
            state.SkipWithError("the insertion was not undone");
            break;
        }
    }
}
BENCHMARK(BM_InsertAtCursorAndRender)->Unit(benchmark::kMicrosecond);

// A mouse move with nothing changed: the cached screens are handed back without a render.
void BM_CachedScreens(benchmark::State& state) {
    wf::PicResource pic;
    pic.commands = BigPic();
    wf::PicEditModel model(pic);
    model.Screens(wf::kScreenAll);
    for (auto _ : state) benchmark::DoNotOptimize(model.Screens(wf::kScreenAll));
}
BENCHMARK(BM_CachedScreens);

void BM_LoadPic(benchmark::State& state) {
    wf::PicResource pic;
    pic.commands = BigPic();
    wf::ByteStream out;
    if (const wf::Result written = pic.Serialize(out); !written) {
        state.SkipWithError(written.Text().c_str());
        return;
    }
    for (auto _ : state) {
        wf::PicResource loaded;
        benchmark::DoNotOptimize(loaded.Load(out.Bytes()));
    }
    state.counters["bytes"] = static_cast<double>(out.Size());
}
BENCHMARK(BM_LoadPic)->Unit(benchmark::kMicrosecond);

}  // namespace
