#pragma once
// Stages 1 to 3 of a conversion: every pixel mapped to its nearest colour byte, the most
// frequent bytes chosen, and the other pixels matched again against those alone.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/pic/convert/ConversionControl.h"
#include "core/pic/convert/ConvertOptions.h"
#include "core/pic/convert/ImagePreparation.h"

namespace wf {

/// How many pixels were given each colour byte.
using ColourCounts = std::array<std::uint32_t, 256>;

/// An image as colour bytes, row after row from the top.
struct ColourBytes {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height colour bytes

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Maps each pixel of `image` to its best byte among `candidates` and counts the bytes.
/// Reports progress every hundredth of the pixels (every pixel below 100) and stops early,
/// returning false, when `control` is cancelled.
bool MapColours(const PixelImage& image, std::span<const std::uint8_t> candidates,
                ColourMatching method, ConversionControl& control, ColourBytes& out,
                ColourCounts& counts);

/// The number of colour bytes with a count.
int DistinctColours(const ColourCounts& counts);

/// Up to `colours` bytes by falling count (ties: the lower byte); only bytes that were used.
std::vector<std::uint8_t> MostCommonColours(ColourCounts counts, int colours);

/// Matches every pixel whose byte is not in `chosen` again, from its colour in `image`, against
/// `chosen` only. Returns false when cancelled.
bool RemapToChosen(const PixelImage& image, std::span<const std::uint8_t> chosen,
                   ColourMatching method, ConversionControl& control, ColourBytes& bytes);

}  // namespace wf
