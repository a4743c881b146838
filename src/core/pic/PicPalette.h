#pragma once
// The fixed tables of pic drawing: the default pic palette, the spray-pen texture bits and
// their per-texture start positions, and the circle pen masks.

#include <array>
#include <cstdint>

#include "core/pic/PicCommand.h"

namespace wf {

/// The 40 colour bytes every palette of a pic starts with.
extern const std::array<std::uint8_t, kPicPaletteSize> DefaultPicPalette;

/// 256 bits (most significant bit first) deciding which pixels a textured pen draws.
extern const std::array<std::uint8_t, 32> TextureBits;

/// For each texture number, the bit of TextureBits where the pen starts reading.
extern const std::array<std::uint8_t, kTextureCount> TextureStarts;

/// The circle pen mask of a size: row r has bit c set (c = 0 leftmost) when the pixel at
/// column c of the 2s + 2 wide box is drawn. Rows 0..RowsOf(s)-1.
struct CircleMask {
    int rows = 0;
    std::array<std::uint16_t, 15> bits{};
};
/// The circle masks of sizes 0..7.
extern const std::array<CircleMask, kPenMaxSize + 1> CircleMasks;

}  // namespace wf
