/*
 * Drawing tools that change a Cel in place. Single pixels go through PutPixel's bounds check, and
 * rectangle work loops only over the part returned by ClipToCel, so callers may pass points that
 * lie outside the cel. Shapes other than lines are defined by a pixel-centre membership test over
 * the spanned box; an outline is made of the inside pixels that have a 4-neighbour outside the
 * shape. The flood fill keeps an explicit stack of seed points, and the region functions copy,
 * fill and paste rectangles between cels.
 */
#include "core/raster/CelDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace wf {

namespace {

bool Inside(const Cel& cel, int x, int y) {
    return x >= 0 && y >= 0 && x < cel.width && y < cel.height;
}

// Whether pixel (x, y) of a box lies inside a filled shape that touches the box's four sides.
// Tests use pixel centres, so shapes of even and odd sizes stay symmetric.
bool InsideShape(ShapeKind kind, const CelRect& box, int x, int y) {
    // Points outside the box are outside the shape, so pixels on the box's border always count as
    // edges of an outline.
    if (x < box.left || y < box.top || x >= box.left + box.width || y >= box.top + box.height)
        return false;
    switch (kind) {
        case ShapeKind::Ellipse:
        case ShapeKind::SolidEllipse: {
            // Pixel centres against the ellipse touching the box's outer edges, so that shapes
            // of even and odd sizes stay symmetric.
            const double dx = (x + 0.5 - box.left - box.width / 2.0) / (box.width / 2.0);
            // Example: a box of width 4 at left 0 gives dx = -0.75 for x = 0 and 0.75 for x = 3,
            // mirror values.
            const double dy = (y + 0.5 - box.top - box.height / 2.0) / (box.height / 2.0);
            return dx * dx + dy * dy <= 1.0;
        }
        case ShapeKind::RoundedRectangle:
        case ShapeKind::SolidRoundedRectangle: {
            // Corners rounded by a quarter of the shorter side, in whole pixels.
            const int r = std::max(1, std::min(box.width, box.height) / 4);
            const int ix =
                std::clamp(x, box.left + r, std::max(box.left + r, box.left + box.width - 1 - r));
            const int iy =
                std::clamp(y, box.top + r, std::max(box.top + r, box.top + box.height - 1 - r));
            const int dx = x - ix;
            const int dy = y - iy;
            return dx * dx + dy * dy <= r * r;
        }
        // Plain and solid rectangles fill the whole box.
        default:
            return true;
    }
}

bool IsSolid(ShapeKind kind) {
    return kind == ShapeKind::SolidRectangle || kind == ShapeKind::SolidRoundedRectangle ||
           kind == ShapeKind::SolidEllipse;
}

}  // namespace

CelRect SpanRect(CelPoint a, CelPoint b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    // Example: a = (5, 2) and b = (1, 4) give left 1, top 2, width 5, height 3.
    return {left, top, std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1};
}

CelRect ClipToCel(const Cel& cel, CelRect rect) {
    const int left = std::clamp(rect.left, 0, cel.width);
    const int top = std::clamp(rect.top, 0, cel.height);
    const int right = std::clamp(rect.left + std::max(rect.width, 0), 0, cel.width);
    const int bottom = std::clamp(rect.top + std::max(rect.height, 0), 0, cel.height);
    // Clamping keeps order, so right is never below left and the width and height are never
    // negative.
    return {left, top, right - left, bottom - top};
}

void PutPixel(Cel& cel, CelPoint p, std::uint8_t colour) {
    if (Inside(cel, p.x, p.y)) cel.At(p.x, p.y) = colour;
}

void DrawLine(Cel& cel, CelPoint a, CelPoint b, std::uint8_t colour) {
    const int dx = std::abs(b.x - a.x);
    // dy is kept negative, so one error term covers every direction. Example (0,0) to (3,1): dx =
    // 3, dy = -1, error starts at 2, and the loop plots (0,0), (1,0), (2,1) and (3,1).
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    CelPoint p = a;
    for (;;) {
        PutPixel(cel, p, colour);
        // Each step moves x, y or both towards b, so the loop always reaches b; points outside the
        // cel are stepped through but not drawn.
        if (p == b) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

void DrawShape(Cel& cel, ShapeKind kind, CelPoint a, CelPoint b, std::uint8_t colour) {
    if (kind == ShapeKind::Line) {
        DrawLine(cel, a, b, colour);
        return;
    }
    // The shape is tested against the unclipped box so a partly hidden shape keeps its form; only
    // the clipped part is visited.
    const CelRect box = SpanRect(a, b);
    const CelRect clip = ClipToCel(cel, box);
    const bool solid = IsSolid(kind);
    for (int y = clip.top; y < clip.top + clip.height; ++y) {
        for (int x = clip.left; x < clip.left + clip.width; ++x) {
            // The neighbour tests use the box, not the cel, so where the cel's edge cuts a shape
            // no outline is drawn along the cut.
            if (!InsideShape(kind, box, x, y)) continue;
            // An outline is every inside pixel with a 4-neighbour outside the shape.
            const bool edge =
                !InsideShape(kind, box, x - 1, y) || !InsideShape(kind, box, x + 1, y) ||
                !InsideShape(kind, box, x, y - 1) || !InsideShape(kind, box, x, y + 1);
            if (solid || edge) cel.At(x, y) = colour;
        }
    }
}

bool FloodFill(Cel& cel, CelPoint at, std::uint8_t colour) {
    if (!Inside(cel, at.x, at.y)) return false;
    const std::uint8_t from = cel.At(at.x, at.y);
    // Filling with the same colour would leave pixels equal to `from` and push them again forever,
    // so it is refused.
    if (from == colour) return false;
    std::vector<CelPoint> stack{at};
    while (!stack.empty()) {
        const CelPoint p = stack.back();
        stack.pop_back();
        // A pixel can be pushed more than once before it is filled; those later entries no longer
        // match `from` and are skipped.
        if (!Inside(cel, p.x, p.y) || cel.At(p.x, p.y) != from) continue;
        // Fill the whole run of the row, then look above and below it.
        int left = p.x;
        while (left > 0 && cel.At(left - 1, p.y) == from) --left;
        int right = p.x;
        while (right + 1 < cel.width && cel.At(right + 1, p.y) == from) ++right;
        for (int x = left; x <= right; ++x) {
            cel.At(x, p.y) = colour;
            // Every matching pixel above and below the run is pushed; duplicates are dropped when
            // popped.
            if (p.y > 0 && cel.At(x, p.y - 1) == from) stack.push_back({x, p.y - 1});
            if (p.y + 1 < cel.height && cel.At(x, p.y + 1) == from) stack.push_back({x, p.y + 1});
        }
    }
    return true;
}

int ReplaceColour(Cel& cel, std::uint8_t from, std::uint8_t to, std::optional<CelRect> area) {
    const CelRect clip = ClipToCel(cel, area.value_or(CelRect{0, 0, cel.width, cel.height}));
    int changed = 0;
    for (int y = clip.top; y < clip.top + clip.height; ++y)
        for (int x = clip.left; x < clip.left + clip.width; ++x)
            if (cel.At(x, y) == from && from != to) {
                cel.At(x, y) = to;
                ++changed;
            }
    return changed;
}

Cel CopyRegion(const Cel& cel, CelRect rect) {
    const CelRect clip = ClipToCel(cel, rect);
    // A rectangle wholly outside the cel gives a 1 x 1 cel holding the transparent colour.
    if (clip.width <= 0 || clip.height <= 0)
        return Cel::Filled(1, 1, cel.transparent, cel.transparent);
    Cel piece = Cel::Filled(clip.width, clip.height, cel.transparent, cel.transparent);
    for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x) piece.At(x, y) = cel.At(clip.left + x, clip.top + y);
    return piece;
}

void FillRegion(Cel& cel, CelRect rect, std::uint8_t colour) {
    const CelRect clip = ClipToCel(cel, rect);
    for (int y = clip.top; y < clip.top + clip.height; ++y)
        for (int x = clip.left; x < clip.left + clip.width; ++x) cel.At(x, y) = colour;
}

void PasteRegion(Cel& cel, const Cel& piece, CelPoint at, bool skipTransparent) {
    // Each pixel goes through PutPixel, so `at` may be negative or past the cel and only the
    // overlapping part is drawn.
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x) {
            const std::uint8_t p = piece.At(x, y);
            // Transparency is judged by the piece's own transparent colour, not the target cel's.
            if (skipTransparent && p == piece.transparent) continue;
            PutPixel(cel, {at.x + x, at.y + y}, p);
        }
}

}  // namespace wf
