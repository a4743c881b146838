#pragma once
// Drawing on one cel: the shapes, the flood fill, colour replacement and moving regions that the
// raster editor's tools are made of. Everything is clipped to the cel, so any points may be
// given; a shape's two points are opposite corners of its bounding box, in either order.

#include <cstdint>
#include <optional>

#include "core/raster/Cel.h"

namespace wf {

/// A point in cel pixels (it may lie outside the cel).
struct CelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CelPoint&, const CelPoint&) = default;
};

/// The shapes the raster editor draws between two points.
enum class ShapeKind {
    Line,
    Rectangle,
    SolidRectangle,
    RoundedRectangle,
    SolidRoundedRectangle,
    Ellipse,
    SolidEllipse,
};

/// The rectangle spanned by two corner points, both included.
CelRect SpanRect(CelPoint a, CelPoint b);
/// The part of a rectangle inside the cel (width or height 0 when nothing is).
CelRect ClipToCel(const Cel& cel, CelRect rect);

/// Sets one pixel when it lies inside the cel.
void PutPixel(Cel& cel, CelPoint p, std::uint8_t colour);
/// A one-pixel line from a to b, both ends included (Bresenham).
void DrawLine(Cel& cel, CelPoint a, CelPoint b, std::uint8_t colour);
/// A shape between two points.
void DrawShape(Cel& cel, ShapeKind kind, CelPoint a, CelPoint b, std::uint8_t colour);

/// Fills the 4-connected area of the colour at `at` with `colour`; false (nothing changed) when
/// the point lies outside the cel or already has that colour.
bool FloodFill(Cel& cel, CelPoint at, std::uint8_t colour);
/// Turns every pixel of colour `from` inside `area` (the whole cel without one) into `to`;
/// returns how many changed.
int ReplaceColour(Cel& cel, std::uint8_t from, std::uint8_t to,
                  std::optional<CelRect> area = std::nullopt);

/// The pixels of a rectangle clipped to the cel, as a cel of its own with the source's
/// transparent colour (a 1 x 1 cel when nothing of the rectangle lies inside).
Cel CopyRegion(const Cel& cel, CelRect rect);
/// Sets every pixel of a rectangle (clipped) to one colour.
void FillRegion(Cel& cel, CelRect rect, std::uint8_t colour);
/// Draws `piece` with its top-left corner at `at`, clipped; with `skipTransparent` the piece's
/// transparent pixels leave the cel's pixels as they are.
void PasteRegion(Cel& cel, const Cel& piece, CelPoint at, bool skipTransparent);

}  // namespace wf
