#pragma once
// Dithered colour pairs. A colour byte holds two EGA colours, one per nibble, drawn in a
// checkerboard; seen from a distance it is their mix. The conversion matches image colours
// against these mixes, drawn from one of the candidate sets below.

#include <cstdint>
#include <span>

#include "core/base/EgaPalette.h"
#include "core/pic/convert/ConvertOptions.h"

namespace wf {

/// Hue, saturation and lightness of a colour. Hue is in sixths of a turn divided by 6 and is
/// not wrapped (it runs from -1/6 to 5/6), so hue distances are not circular.
struct Hsl {
    double h = 0, s = 0, l = 0;
};

/// What the matcher needs to know about one colour byte, computed once.
struct ColourPairInfo {
    Rgb mixed;       ///< per-channel mean of the two EGA colours, rounded down
    Hsl hsl;         ///< of the mixed colour
    int spread = 0;  ///< squared distance between the two colours in the raster palette
};

/// The precomputed facts of colour byte `colour` (high nibble one colour, low nibble the other).
const ColourPairInfo& PairInfo(std::uint8_t colour);

/// The hue, saturation and lightness of an RGB colour.
Hsl ToHsl(Rgb colour);

/// The candidate colour bytes of a conversion palette, i <= j in the order i = 0..15,
/// j = i..15. Empty for the pic's palette 0, which the caller supplies.
std::span<const std::uint8_t> CandidateSet(ConversionPalette palette);

/// Smooth half-tone keeps the pairs whose two colours lie less than this far apart.
inline constexpr int kSmoothPairDistance = 200;

}  // namespace wf
