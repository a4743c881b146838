// Reading, writing and drawing a view of the size a walking character usually has: eight
// loops (four mirrored) of six 30 x 50 cels.
#include <benchmark/benchmark.h>

#include "core/raster/RasterImage.h"
#include "core/raster/ViewFormat.h"

namespace {

// Each pixel is (x / 3 + y / 5 + c + l) % 16, which gives diagonal bands of the 16 colours, 3
// pixels wide and 5 tall, shifted by one colour per cel and per loop. For example, x = 7, y = 12
// in cel 1 of loop 2 gives (2 + 2 + 1 + 2) % 16 = 7.
wf::ViewResource WalkingView() {
    wf::ViewResource view;
    for (int l = 0; l < 8; ++l) {
        wf::Loop loop;
        for (int c = 0; c < 6; ++c) {
            wf::Cel cel = wf::Cel::Filled(30, 50, 0, 0);
            for (int y = 0; y < cel.height; ++y) {
                for (int x = 0; x < cel.width; ++x) {
                    cel.At(x, y) = static_cast<std::uint8_t>((x / 3 + y / 5 + c + l) % 16);
                }
            }
            loop.cels.push_back(cel);
        }
        view.loops.push_back(loop);
    }
    // Each odd loop is paired with the even loop before it (1 with 0, up to 7 with 6), which gives
    // the four mirrored loops; the result of SetMirror is ignored.
    for (int l = 1; l < 8; l += 2) (void)view.SetMirror(l, l - 1);
    return view;
}

// The view is encoded once, outside the timed loop, so BM_LoadView times only the decoding.
std::vector<std::uint8_t> Encoded(const wf::ViewResource& view) {
    wf::ByteStream out;
    (void)wf::WriteView(view, out);
    return out.Take();
}

void BM_LoadView(benchmark::State& state) {
    const auto bytes = Encoded(WalkingView());
    for (auto _ : state) {
        wf::ViewResource view;
        benchmark::DoNotOptimize(wf::LoadView(bytes, view));
    }
    // This reports decoding throughput in encoded bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadView);

void BM_WriteView(benchmark::State& state) {
    const wf::ViewResource view = WalkingView();
    for (auto _ : state) {
        wf::ByteStream out;
        benchmark::DoNotOptimize(wf::WriteView(view, out));
    }
}
BENCHMARK(BM_WriteView);

void BM_ViewSheet(benchmark::State& state) {
    const wf::ViewResource view = WalkingView();
    for (auto _ : state) benchmark::DoNotOptimize(wf::ViewSheet(view, 2));
}
BENCHMARK(BM_ViewSheet);

}  // namespace
