// Converting a photo-sized image into pic commands, end to end, with the default options and
// with the heaviest ones (all 136 pairs, HSL matching, 40 colours).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/pic/convert/PicConversion.h"

namespace {

// A photo-like 320 x 190 image: smooth gradients, soft shapes and sensor noise, so nearly
// every pixel has a colour of its own.
wf::PixelImage PhotoLikeImage() {
    wf::PixelImage img{320, 190, {}};
    std::mt19937 rng(1234);
    std::normal_distribution<double> noise(0, 6);
    for (int y = 0; y < 190; ++y) {
        for (int x = 0; x < 320; ++x) {
            const double sky = y < 80 ? 1.0 - y / 160.0 : 0.0;
            const double hill = 0.5 + 0.5 * std::sin(x / 37.0) * std::cos(y / 23.0);
            const double sun = std::exp(-((x - 240) * (x - 240) + (y - 40) * (y - 40)) / 500.0);
            double r = 60 + 120 * hill + 180 * sun + 30 * sky;
            double g = 90 + 100 * hill + 150 * sun + 60 * sky;
            double b = 50 + 40 * hill + 40 * sun + 160 * sky;
            auto channel = [&](double v) {
                return static_cast<std::uint8_t>(std::clamp(v + noise(rng), 0.0, 255.0));
            };
            img.rgba.insert(img.rgba.end(), {channel(r), channel(g), channel(b), 255});
        }
    }
    return img;
}

void Convert(benchmark::State& state, wf::ConvertOptions options) {
    wf::ConversionJob job;
    job.image = wf::WorkingImage(PhotoLikeImage(), options);
    job.options = options;
    wf::ConversionControl control;
    for (auto _ : state) {
        const wf::Valued<wf::ConversionResult> converted = wf::ConvertToPic(job, control);
        if (!converted) state.SkipWithError(converted.result.Text().c_str());
        const wf::ConversionResult& result = converted.value;
        benchmark::DoNotOptimize(result.picSize);
        state.counters["pic_bytes"] = result.picSize;
        state.counters["commands"] = static_cast<double>(result.commands.size());
    }
}

void BM_ConvertPhotoDefaults(benchmark::State& state) {
    Convert(state, {});
}

void BM_ConvertPhotoHalfToneHsl40(benchmark::State& state) {
    wf::ConvertOptions options;
    options.palette = wf::ConversionPalette::HalfTone;
    options.matching = wf::ColourMatching::RgbHslMix;
    options.colours = 40;
    Convert(state, options);
}

// What the dialog does on its own thread: fitting a camera-sized photo once when it is loaded,
// and the adjustment again at every slider move.
void BM_StretchCameraPhoto(benchmark::State& state) {
    wf::PixelImage photo{3000, 2000, std::vector<std::uint8_t>(3000u * 2000u * 4)};
    std::mt19937 rng(5);
    for (auto& b : photo.rgba) b = static_cast<std::uint8_t>(rng());
    for (auto _ : state) benchmark::DoNotOptimize(wf::StretchToPicture(photo).rgba.data());
}

void BM_AdjustWorkingImage(benchmark::State& state) {
    const wf::PixelImage photo = PhotoLikeImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wf::AdjustImage(photo, 60, 70, 30).rgba.data());
    }
}

}  // namespace

BENCHMARK(BM_StretchCameraPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustWorkingImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPhotoDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPhotoHalfToneHsl40)->Unit(benchmark::kMillisecond);
