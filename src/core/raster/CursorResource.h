#pragma once
// CursorResource: a 16 x 16 mouse cursor of black (0), white (15) and transparent (3) pixels
// with its hot spot at (0, 0) or at the centre (8, 8). The cel's placement holds the hot spot.
//
// File format (68 bytes): a word 0, a byte 0, the hot-spot byte (1: centre, as the interpreter
// reads it; anything else: top-left), then sixteen transparency-mask words and sixteen colour
// words, one per row from the top, bit 15 the leftmost pixel.

#include <cstdint>
#include <span>

#include "core/raster/RasterResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Width and height of every cursor.
inline constexpr int kCursorSize = 16;
/// Bytes of a cursor resource.
inline constexpr std::size_t kCursorBytes = 68;
/// A cursor's transparent colour.
inline constexpr std::uint8_t kCursorTransparent = 3;
/// A cursor's black and white.
inline constexpr std::uint8_t kCursorBlack = 0;
inline constexpr std::uint8_t kCursorWhite = 15;
/// The centred hot spot's coordinates.
inline constexpr int kCursorCentre = 8;

/// A cursor resource in memory.
class CursorResource : public RasterResource {
  public:
    Cel cel = Cel::Filled(kCursorSize, kCursorSize, kCursorTransparent, kCursorTransparent);
    int number = kNoNumber;  ///< resource number it was loaded from or saved to, kNoNumber for none
    int package = -1;        ///< package it was loaded from or saved to, -1 for none

    /// The cursor "&File"/"&New" makes: all transparent, hot spot (0, 0).
    static CursorResource New() { return {}; }
    /// Replaces this cursor with the one a blob holds (LoadCursor); unchanged on failure.
    Result Load(const ResourceBlob& blob);

    /// True when the hot spot is the centre (8, 8), false for (0, 0).
    bool HotSpotCentred() const { return cel.x > 3 || cel.y > 3; }
    /// Puts the hot spot at the centre or at (0, 0).
    void SetHotSpotCentred(bool centred);

    RasterKind Kind() const override { return RasterKind::Cursor; }
    int LoopCount() const override { return 1; }
    int CelCount(int loop) const override { return loop == 0 ? 1 : 0; }
    const Cel* CelAt(CelIndex index) const override;
    bool CanResize() const override { return false; }
    /// Values other than 0, 3 and 15 are stored as transparent (3).
    Result SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) override;
    /// The size stays 16 x 16: only that size (a no-op, or fresh pixels) is accepted.
    Result SetSize(CelIndex index, int width, int height, SizeRule rule,
                   std::optional<std::uint8_t> fill = std::nullopt,
                   bool newBuffer = false) override;
    /// Sets the hot spot: the centre when either coordinate is above 3, else (0, 0).
    Result SetPlacement(CelIndex index, int x, int y) override;
    /// Only colour 3 is accepted.
    Result SetTransparentColour(CelIndex index, int colour) override;
    Result Write(ByteStream& out) const override;

    friend bool operator==(const CursorResource& a, const CursorResource& b) {
        return a.cel == b.cel && a.number == b.number && a.package == b.package;
    }
};

/// Reads a cursor; fails, giving the length, when the data holds fewer than 68 bytes.
Result LoadCursor(std::span<const std::uint8_t> data, CursorResource& out);
/// Reads a cursor from a blob, keeping its number (0xFFFF: none) and package; a failure names
/// the cursor ("Cursor 3: ...").
Result LoadCursor(const ResourceBlob& blob, CursorResource& out);
/// Appends the cursor's 68 bytes.
Result WriteCursor(const CursorResource& cursor, ByteStream& out);

}  // namespace wf
