#pragma once
// Cel: one 16-colour bitmap of a view, font or cursor, with its placement offset and its
// transparent colour, and the pixel operations the raster editor applies to one cel at a time.
// Pixels are stored one byte per pixel, row after row from the top, with no padding; the
// invariant pixels.size() == width * height always holds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace wf {

/// Widest cel a view holds.
inline constexpr int kMaxCelWidth = 320;
/// Tallest cel a view holds.
inline constexpr int kMaxCelHeight = 190;
/// Largest colour value a raster pixel or transparent colour can have.
inline constexpr int kMaxRasterColour = 15;
/// Largest y placement the interpreter draws where it is meant (it reads the byte unsigned).
inline constexpr int kMaxYPlacement = 127;

/// One bitmap with its placement and transparent colour.
struct Cel {
    int width = 1;
    int height = 1;
    std::int8_t x = 0;  ///< horizontal placement
    std::int8_t y = 0;  ///< vertical placement (read values are kept as stored)
    std::uint8_t transparent = 3;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(1, 3);

    /// A cel of the given size with every pixel set to `colour`.
    static Cel Filled(int width, int height, std::uint8_t colour, std::uint8_t transparent);

    /// The pixel at (px, py); the caller keeps the point inside the cel.
    std::uint8_t At(int px, int py) const {
        return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(px)];
    }
    /// The pixel at (px, py) for writing; the caller keeps the point inside the cel.
    std::uint8_t& At(int px, int py) {
        return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(px)];
    }

    friend bool operator==(const Cel&, const Cel&) = default;
};

/// How SetSize keeps the old pixels.
enum class SizeRule {
    Drop,             ///< the new cel holds only the fill colour
    KeepTopLeft,      ///< old pixels stay with the top-left corner fixed
    KeepBottomRight,  ///< old pixels stay with the bottom-right corner fixed
    Stretch,          ///< old pixels stretched to the new size by nearest neighbour
};

/// A rectangle in cel pixels (left, top, width, height).
struct CelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Clamps a width into 1..kMaxCelWidth.
int ClampCelWidth(int width);
/// Clamps a height into 1..kMaxCelHeight.
int ClampCelHeight(int height);

/// Resizes the pixel buffer to exactly width x height (no clamping); the caller has chosen
/// the limits of its format. New pixels start as `fill` (0 without one).
void ResizeCel(Cel& cel, int width, int height, SizeRule rule, std::optional<std::uint8_t> fill);

/// The mirror image of a cel: pixel rows reversed left to right and the x placement negated
/// (with 8-bit wrap, so -128 stays -128); size, y placement and transparent colour kept.
Cel MirroredCel(const Cel& cel);

/// "Invert image": every colour c becomes 15 - c.
void InvertCel(Cel& cel);
/// "Convert to greyscale": 0, 7, 8, 15 stay; 11..14 become 7; every other colour becomes 8.
void GreyscaleCel(Cel& cel);
/// "Flip Horizontal" inside a rectangle clipped to the cel (the whole cel without one).
void FlipCelHorizontal(Cel& cel, std::optional<CelRect> area = std::nullopt);
/// "Flip vertical" inside a rectangle clipped to the cel (the whole cel without one).
void FlipCelVertical(Cel& cel, std::optional<CelRect> area = std::nullopt);

/// The placement that "Set origin or hotspot" gives a view cel clicked at (px, py):
/// x = width / 2 - px, y = height - 1 - py.
std::pair<int, int> OriginPlacementFor(const Cel& cel, int px, int py);

/// True when every value of the span is a colour 0..15.
bool AllRasterColours(std::span<const std::uint8_t> pixels);

}  // namespace wf
