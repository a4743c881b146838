// Converts arbitrary small images with arbitrary options. Every conversion must succeed, its
// pic bytes must read back to the new pic holding the commands, and drawing the generated
// commands for an arbitrary image of palette bytes must give that image back.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/pic/PicResource.h"
#include "core/pic/convert/CommandGeneration.h"
#include "core/pic/convert/PicConversion.h"

namespace {

// Draws generated commands into colour bytes.
class Painter : public wf::CommandEmitter {
  public:
    Painter(int w, int h, std::uint8_t background)
        : pixels(static_cast<std::size_t>(w) * h, background), w_(w) {}
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> palette;
    std::uint8_t colour = 0;
    void SetPalette0(const std::array<std::uint8_t, wf::kPicPaletteSize>&) override {}
    void SetVisual(int index) override { colour = palette.at(index); }
    void Line(int x1, int x2, int y) override {
        if (x1 > x2) std::abort();
        for (int x = x1; x <= x2; ++x) pixels.at(static_cast<std::size_t>(y) * w_ + x) = colour;
    }
    void Pen(int x, int y) override { Line(x, x, y); }

  private:
    int w_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const int w = 1 + data[0] % 48, h = 1 + data[1] % 24;
    wf::ConvertOptions options;
    options.palette = static_cast<wf::ConversionPalette>(1 + data[2] % 4);
    options.matching = static_cast<wf::ColourMatching>(1 + data[3] % 5);
    options.colours = 1 + data[4] % 40;
    options.ignoreWhiteEdges = data[5] & 1;
    options.brightness = data[6] % 101;
    options.contrast = data[7] % 101;
    const std::uint8_t* rest = data + 8;
    const std::size_t restSize = size - 8;

    wf::PixelImage image{w, h, {}};
    for (int i = 0; i < w * h * 4; ++i) image.rgba.push_back(restSize ? rest[i % restSize] : 0);
    wf::ConversionJob job;
    job.image = wf::AdjustImage(image, options.brightness, options.contrast, options.saturation);
    job.options = options;
    for (int i = 0; i < wf::kPicPaletteSize; ++i) {
        job.palette0[i] = restSize ? rest[(i * 7) % restSize] : 0;
    }
    wf::ConversionControl control;
    const wf::Valued<wf::ConversionResult> converted = wf::ConvertToPic(job, control);
    if (!converted) std::abort();
    const wf::ConversionResult& result = converted.value;
    wf::PicResource pic;
    if (!pic.Load(result.picBytes)) std::abort();
    if (pic.commands.size() != wf::NewPicCommands().size() + result.commands.size()) std::abort();

    // The same bytes as an image of colour bytes drawn from a palette (duplicates allowed).
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < options.colours && i < static_cast<int>(restSize); ++i) {
        palette.push_back(rest[i]);
    }
    if (palette.empty()) return 0;
    wf::ColourBytes bytes{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        bytes.pixels.push_back(palette[(restSize ? rest[i % restSize] : 0) % palette.size()]);
    }
    Painter painter(w, h, options.ignoreWhiteEdges ? 0xFF : 0x5A);
    painter.palette = palette;
    if (!wf::GenerateCommands(bytes, palette, true, options.ignoreWhiteEdges, control, painter)) {
        std::abort();
    }
    if (painter.pixels != bytes.pixels) std::abort();
    return 0;
}
