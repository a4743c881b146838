#pragma once
// Colour matching: the best colour byte for an RGB colour among a list of colour bytes, by one
// of five distance measures. The image converter and the view editor's image import share it.

#include <cstdint>
#include <span>

#include "core/base/EgaPalette.h"
#include "core/pic/convert/ConvertOptions.h"

namespace wf {

/// The distance between the mixed colour of `colour` and `target` by `method` (smaller is
/// closer).
int ColourDistance(std::uint8_t colour, Rgb target, ColourMatching method);

/// The colour byte of `candidates` whose mix lies closest to `target`. On equal distance the
/// pair whose two colours lie closer together wins, then the earlier one. 0 when the list is
/// empty.
std::uint8_t ColourMatch(Rgb target, std::span<const std::uint8_t> candidates,
                         ColourMatching method);

/// ColourMatch against the candidate set of a conversion palette (not the pic's palette 0).
std::uint8_t ColourMatch(Rgb target, ConversionPalette palette, ColourMatching method);

}  // namespace wf
