#pragma once
// Building a font from a system font ("Create a new font from a system font"). The front end
// rasterises each character with the platform's font renderer through a GlyphSource; this
// part measures the results, finds the blank rows every character shares at the top and the
// bottom, and trims them away to give the glyphs and the line height.

#include <cstdint>
#include <vector>

#include "core/raster/FontResource.h"

namespace wf {

/// One character drawn alone, black on white, in its measured box.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;  ///< width * height values, row after row; non-zero = ink
};

/// Draws the characters of a chosen system font.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    /// Draws one character (0..127) alone in its box; false when it cannot be measured.
    virtual bool Render(int character, GlyphBitmap& out) = 0;
};

/// Boxes this wide or tall are not used: such characters get the placeholder glyph.
inline constexpr int kMaxGeneratedGlyphBox = 128;

/// Builds a 128-character font. A character that cannot be measured, whose box is 128 pixels
/// wide or tall, or that has no rows left after trimming becomes a 1 x 1 glyph of ink. The
/// blank rows shared by all measured characters at the top and at the bottom (each at most
/// 127) are removed from every glyph; the line height is the tallest box less both.
FontResource CreateFontFromGlyphs(GlyphSource& source);

}  // namespace wf
