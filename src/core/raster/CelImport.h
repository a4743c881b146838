#pragma once
// Images in and out of cels. An imported image's colours are matched to the 16 raster colours
// the way the image-to-pic conversion matches them; a colour that is exactly one of the 16 is
// kept as it is, so an image exported from a cel comes back the same. Dithering matches to
// the dithered colour pairs instead and draws each pair as a checkerboard. Pixels with little
// alpha become the cel's transparent colour. Exported pixels use the raster palette, the
// transparent colour fully transparent.

#include <optional>
#include <vector>

#include "core/base/Result.h"
#include "core/pic/convert/ConvertOptions.h"
#include "core/pic/convert/ImagePreparation.h"
#include "core/raster/Cel.h"
#include "core/raster/ViewResource.h"

namespace wf {

/// Alpha below this counts as a transparent pixel.
inline constexpr int kOpaqueAlpha = 128;

/// How an image becomes a cel.
struct CelImportOptions {
    bool dither = false;  ///< match to dithered pairs, drawn as a checkerboard
    ColourMatching matching = ColourMatching::BasicRgb;
    /// The transparent colour wanted (used when no opaque pixel takes it; else the first free).
    std::uint8_t transparent = 3;
};

/// The raster colour of one image colour (undithered), by exact match first.
std::uint8_t RasterColourOf(Rgb colour, ColourMatching matching);

/// A cel from an image: its top-left 320 x 190 at most, placement 0, 0. The transparent colour
/// is the wanted one unless an opaque pixel takes it, then the lowest colour none takes.
Cel CelFromImage(const PixelImage& image, const CelImportOptions& options = {});

/// A cel as RGBA pixels in the raster palette, its transparent colour with alpha 0.
PixelImage CelToImage(const Cel& cel);

/// Gives loop `loop` of a view the cels given (in order), no longer a mirror; loop
/// LoopCount() appends a new loop. Mirrors of the loop follow it. Refused for any other loop,
/// for no cels or more than a loop holds.
Result ReplaceLoop(ViewResource& view, int loop, std::vector<Cel> cels);

}  // namespace wf
