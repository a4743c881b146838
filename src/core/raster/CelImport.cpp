/*
 * Converts between 32-bit images and 16-colour cels, and replaces the cels of one view loop. A
 * colour equal to an entry of RasterPalette or EgaPalette keeps that entry's index; any other
 * colour goes through ColourMatch, either as one solid colour or as a dithered pair. Pixels with
 * alpha below kOpaqueAlpha become the cel's transparent colour, which moves to an unused index
 * when opaque pixels already use the requested one. CelToImage goes the other way and leaves
 * transparent pixels with all four bytes at 0.
 */
#include "core/raster/CelImport.h"

#include <algorithm>
#include <array>

#include "core/pic/convert/ColourMatch.h"

namespace wf {

namespace {

std::optional<std::uint8_t> ExactColour(Rgb colour) {
    // Indexes are tried from 0 up, and RasterPalette is checked before EgaPalette at each one, so
    // the lowest matching index wins.
    for (int i = 0; i <= kMaxRasterColour; ++i)
        if (RasterPalette[static_cast<std::size_t>(i)] == colour ||
            EgaPalette[static_cast<std::size_t>(i)] == colour)
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

}  // namespace

std::uint8_t RasterColourOf(Rgb colour, ColourMatching matching) {
    if (auto exact = ExactColour(colour)) return *exact;
    // Only the low four bits of the matched byte are kept as the raster colour.
    return ColourMatch(colour, ConversionPalette::SolidColours, matching) & 0x0F;
}

Cel CelFromImage(const PixelImage& image, const CelImportOptions& options) {
    if (!image.Valid()) return Cel::Filled(1, 1, options.transparent, options.transparent);
    // Larger images are cropped to their top-left 320 x 190.
    const int width = std::min(image.width, kMaxCelWidth);
    const int height = std::min(image.height, kMaxCelHeight);
    Cel cel = Cel::Filled(width, height, 0, 0);
    std::vector<bool> clear(cel.pixels.size(), false);
    std::array<bool, 16> used{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // The source offset uses image.width, because a cropped cel's rows are shorter than
            // the image's rows.
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (image.rgba[at + 3] < kOpaqueAlpha) {
                clear[i] = true;
                continue;
            }
            const Rgb colour = image.At(x, y);
            std::uint8_t value;
            if (auto exact = ExactColour(colour)) {
                value = *exact;
            } else if (options.dither) {
                const std::uint8_t pair =
                    ColourMatch(colour, ConversionPalette::HalfTone, options.matching);
                // Dithers in a checkerboard: the high nibble is used where x + y is even and the
                // low nibble where it is odd. Example: pair 0x1E gives 1 at (0, 0) and 14 at (1,
                // 0).
                value = (x + y) % 2 == 0 ? pair >> 4 : pair & 0x0F;
            } else {
                value = RasterColourOf(colour, options.matching);
            }
            cel.pixels[i] = value;
            used[value] = true;
        }
    std::uint8_t transparent = options.transparent & 0x0F;
    if (used[transparent]) {
        // When all 16 colours are in use, the requested transparent colour is kept even though
        // opaque pixels share it.
        const auto free = std::find(used.begin(), used.end(), false);
        if (free != used.end()) transparent = static_cast<std::uint8_t>(free - used.begin());
    }
    cel.transparent = transparent;
    // Clear pixels are written last, once the transparent colour is settled.
    for (std::size_t i = 0; i < clear.size(); ++i)
        if (clear[i]) cel.pixels[i] = transparent;
    return cel;
}

PixelImage CelToImage(const Cel& cel) {
    PixelImage image;
    image.width = cel.width;
    image.height = cel.height;
    image.rgba.resize(cel.pixels.size() * 4);
    for (std::size_t i = 0; i < cel.pixels.size(); ++i) {
        const std::uint8_t p = cel.pixels[i];
        if (p == cel.transparent) continue;  // all four bytes stay 0
        const Rgb c = RasterPalette[p & 0x0F];
        image.rgba[i * 4] = c.r;
        image.rgba[i * 4 + 1] = c.g;
        image.rgba[i * 4 + 2] = c.b;
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

Result ReplaceLoop(ViewResource& view, int loop, std::vector<Cel> cels) {
    // A loop equal to LoopCount() means a new loop appended at the end.
    if (loop < 0 || loop > view.LoopCount())
        return Result::Fail(kInvalidArg, "Loop " + std::to_string(loop) +
                                             " is neither a loop of the view nor the next one.");
    if (cels.empty()) return Result::Fail(kInvalidArg, "A loop needs at least one cel.");
    if (cels.size() > static_cast<std::size_t>(kMaxLoopCels))
        return Result::Fail(kInvalidArg, "A loop can't hold more than 128 cels.");
    // Every check comes before any change, so a failure leaves the view as it was.
    if (loop == view.LoopCount()) {
        if (view.LoopCount() >= kMaxViewLoops)
            return Result::Fail(kInvalidArg, "A view can't hold more than 255 loops.");
        view.loops.emplace_back();
    }
    Loop& target = view.loops[static_cast<std::size_t>(loop)];
    // The target stops being a mirror before its new cels are set and SyncMirrors runs for that
    // loop.
    target.mirrorOf = -1;
    target.cels = std::move(cels);
    view.SyncMirrors(loop);
    return {};
}

}  // namespace wf
