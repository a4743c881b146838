#pragma once
// RoomGeometry: where the room explorer draws each room, at a zoom divisor z. A room's
// thumbnail is the 320 x 190 picture divided by z; rooms are 420 / z apart across and 280 / z
// down. The divisor is bounded so that a thumbnail never shrinks below a few pixels, and the
// scroll position always stays inside the content.

#include "core/rooms/RoomLayout.h"

namespace wf {

/// Size of a room's picture, and the distance between neighbouring cells, at zoom 1.
inline constexpr int kRoomThumbWidth = 320;
inline constexpr int kRoomThumbHeight = 190;
inline constexpr int kRoomCellWidth = 420;
inline constexpr int kRoomCellHeight = 280;
/// The zoom divisor of a new explorer and its bounds (at the largest a thumbnail is 20 x 11).
inline constexpr int kRoomStartZoom = 3;
inline constexpr int kRoomMinZoom = 1;
inline constexpr int kRoomMaxZoom = 16;
/// Wheel travel for one zoom step.
inline constexpr int kWheelStep = 120;

/// A point or size in window pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// A rectangle in window pixels; right and bottom are exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(PixelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    /// The rectangle moved in by `d` pixels on every side.
    PixelRect Shrunk(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    PixelPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A zoom divisor brought into kRoomMinZoom..kRoomMaxZoom.
int ClampZoom(int zoom);

/// The rectangle of the room at `cell` (its thumbnail grown by 2 pixels on every side) in a
/// layout whose bounds are `bounds`, at zoom `zoom`, scrolled by `scroll`.
PixelRect RoomRect(Cell cell, const CellRect& bounds, int zoom, PixelPoint scroll);

/// The size of the whole map at a zoom (one spare cell across and down).
PixelPoint ContentSize(const CellRect& bounds, int zoom);

/// The scroll position brought into the content: 0 up to content minus the view's size.
PixelPoint ClampScroll(PixelPoint scroll, PixelPoint content, PixelPoint view);

/// The zoom after `wheelDelta` units of wheel travel (positive: away from the user, smaller).
int ZoomAfterWheel(int zoom, int wheelDelta);

/// The scroll position that keeps the map point under `pointer` in place when the zoom
/// changes from `oldZoom` to `newZoom` (not yet clamped).
PixelPoint ScrollAfterZoom(int oldZoom, int newZoom, PixelPoint pointer, PixelPoint scroll);

/// The smallest divisor at which the whole map fits in `view` (kRoomMaxZoom when none does).
int ZoomToFit(const CellRect& bounds, PixelPoint view);

/// The line of an exit arrow from room rectangle `from` (on its side of `exit`) to `to`.
struct ArrowLine {
    PixelPoint start;
    PixelPoint end;
};
ArrowLine ExitArrow(const PixelRect& from, const PixelRect& to, Exit exit);

}  // namespace wf
