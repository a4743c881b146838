#pragma once
// Image files for the command-line tool: PNG output of rendered screens and reading PNG, JPEG,
// BMP and GIF images for conversion. Core only ever sees plain pixel buffers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "core/base/EgaPalette.h"
#include "core/base/Result.h"

namespace wf::cli {

/// A decoded image as 32-bit RGBA pixels, row after row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes
};

/// Writes RGBA pixels as a PNG file; the reason, in words, when it cannot be written.
Result WritePng(const std::filesystem::path& path, const RgbaImage& image);

/// Expands colour indexes through a 16-colour palette into RGBA, scaled by `scale` in both
/// directions. Index `transparent` (when 0..255) becomes fully transparent.
RgbaImage IndexedToRgba(std::span<const std::uint8_t> indexes, int width, int height,
                        const std::array<Rgb, 16>& palette, int scale = 1, int transparent = -1);

/// Reads a PNG, JPEG, BMP or GIF file; the reason, in words, when it cannot be read.
Valued<RgbaImage> ReadImage(const std::filesystem::path& path);

}  // namespace wf::cli
