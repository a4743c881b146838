#pragma once
// FontResource: a font as the editor holds it, one glyph per character. A glyph is a cel whose
// pixels are 0 (ink) or 15 (background), at most 255 x 255. A new font has 128 characters;
// fonts read from a game keep however many characters they have.
//
// File format: a word 0, the character count, the line height, one offset per character, and
// at each offset a glyph: width and height bytes, then its rows from the top, each
// ceil(width / 8) bytes with the leftmost pixel in bit 7 and a set bit for ink.

#include <cstdint>
#include <span>
#include <vector>

#include "core/raster/RasterResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Characters of a new font.
inline constexpr int kNewFontCharacters = 128;
/// Largest line height a font holds.
inline constexpr int kMaxLineHeight = 128;
/// Largest glyph width or height (one byte each in the file).
inline constexpr int kMaxGlyphSize = 255;
/// Pixel value of a glyph's ink.
inline constexpr std::uint8_t kGlyphInk = 0;
/// Pixel value of a glyph's background.
inline constexpr std::uint8_t kGlyphBackground = 15;

/// A font resource in memory.
class FontResource : public RasterResource {
  public:
    std::vector<Cel> glyphs;  ///< one per character, in character order
    int lineHeight = 8;       ///< 1..128
    int number = kNoNumber;  ///< resource number it was loaded from or saved to, kNoNumber for none
    int package = -1;        ///< package it was loaded from or saved to, -1 for none

    /// The font "&File"/"&New" makes: 128 blank glyphs of 6 x 8 pixels, line height 8.
    static FontResource New();
    /// Replaces this font with the one a blob holds (LoadFont); unchanged on failure.
    Result Load(const ResourceBlob& blob);
    /// A glyph of the given size with every pixel the background.
    static Cel BlankGlyph(int width, int height);

    /// Sets the line height, clamped into 1..128.
    void SetLineHeight(int height);

    RasterKind Kind() const override { return RasterKind::Font; }
    int LoopCount() const override { return static_cast<int>(glyphs.size()); }
    int CelCount(int loop) const override { return loop >= 0 && loop < LoopCount() ? 1 : 0; }
    const Cel* CelAt(CelIndex index) const override;
    bool CanResize() const override { return true; }
    /// Every value other than 0 (ink) is stored as background.
    Result SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) override;
    /// Sizes are clamped into 1..255; a fill other than 0 is background.
    Result SetSize(CelIndex index, int width, int height, SizeRule rule,
                   std::optional<std::uint8_t> fill = std::nullopt,
                   bool newBuffer = false) override;
    /// Glyphs have no placement: refused.
    Result SetPlacement(CelIndex index, int x, int y) override;
    /// Glyphs have no transparent colour of their own: refused.
    Result SetTransparentColour(CelIndex index, int colour) override;
    Result Write(ByteStream& out) const override;

    friend bool operator==(const FontResource& a, const FontResource& b) {
        return a.glyphs == b.glyphs && a.lineHeight == b.lineHeight && a.number == b.number &&
               a.package == b.package;
    }

  private:
    Cel* MutableGlyph(CelIndex index) { return const_cast<Cel*>(CelAt(index)); }
};

/// Reads a font; `out` is unchanged on failure. Fails, saying which part is damaged, when the
/// header, the offset table or a glyph runs past the data, or when the glyphs would expand
/// beyond kMaxDecodedRasterBytes.
Result LoadFont(std::span<const std::uint8_t> data, FontResource& out);
/// Reads a font from a blob, keeping its number (0xFFFF: none) and package; a failure names
/// the font ("Font 4: ...").
Result LoadFont(const ResourceBlob& blob, FontResource& out);
/// Appends the font's bytes; refused when a glyph is over 255 pixels wide or tall, there are
/// more than 65535 characters, or the bytes would exceed the largest resource.
Result WriteFont(const FontResource& font, ByteStream& out);

}  // namespace wf
