/*
 * Pure integer geometry for the room explorer. Every function clamps the zoom divisor before
 * dividing, so a zoom of 0 or a negative zoom never reaches a division. Divisions truncate, so
 * sizes and positions at a high zoom are rounded down.
 */
#include "core/rooms/RoomGeometry.h"

#include <algorithm>

namespace wf {

int ClampZoom(int zoom) {
    return std::clamp(zoom, kRoomMinZoom, kRoomMaxZoom);
}

// Example: with cell.x 3, bounds.left 1, zoom 2 and no scroll, left = 2 * 210 = 420, and the
// rectangle runs from 418 to 420 + 160 + 2 = 582.
PixelRect RoomRect(Cell cell, const CellRect& bounds, int zoom, PixelPoint scroll) {
    const int z = ClampZoom(zoom);
    const int left = (cell.x - bounds.left) * (kRoomCellWidth / z) - scroll.x;
    const int top = (cell.y - bounds.top) * (kRoomCellHeight / z) - scroll.y;
    return {left - 2, top - 2, left + kRoomThumbWidth / z + 2, top + kRoomThumbHeight / z + 2};
}

PixelPoint ContentSize(const CellRect& bounds, int zoom) {
    const int z = ClampZoom(zoom);
    return {(bounds.Width() + 1) * kRoomCellWidth / z, (bounds.Height() + 1) * kRoomCellHeight / z};
}

// When the content is smaller than the view, the upper limit becomes 0 and the scroll is pinned
// there.
PixelPoint ClampScroll(PixelPoint scroll, PixelPoint content, PixelPoint view) {
    return {std::clamp(scroll.x, 0, std::max(0, content.x - view.x)),
            std::clamp(scroll.y, 0, std::max(0, content.y - view.y))};
}

// Division truncates toward zero, so a delta of 240 adds 2 and -60 changes nothing.
int ZoomAfterWheel(int zoom, int wheelDelta) {
    return ClampZoom(zoom + wheelDelta / kWheelStep);
}

// (pointer + scroll) * from is the point in zoom-1 pixels; dividing by to gives its new position.
// Example: from 2 to 4 with pointer 100 and scroll 300 gives 2 * 400 / 4 - 100 = 100.
PixelPoint ScrollAfterZoom(int oldZoom, int newZoom, PixelPoint pointer, PixelPoint scroll) {
    const int from = ClampZoom(oldZoom), to = ClampZoom(newZoom);
    return {from * (pointer.x + scroll.x) / to - pointer.x,
            from * (pointer.y + scroll.y) / to - pointer.y};
}

// Tries divisors from the largest picture downward and stops at the first that fits; kRoomMaxZoom
// itself is returned without being tested.
int ZoomToFit(const CellRect& bounds, PixelPoint view) {
    for (int z = kRoomMinZoom; z < kRoomMaxZoom; ++z) {
        const PixelPoint size = ContentSize(bounds, z);
        if (size.x <= view.x && size.y <= view.y) return z;
    }
    return kRoomMaxZoom;
}

ArrowLine ExitArrow(const PixelRect& from, const PixelRect& toRoom, Exit exit) {
    const PixelPoint c = from.Centre();
    PixelPoint start;
    // Opposite exits shift their starts 5 pixels in opposite directions, so the two arrows between
    // a pair of rooms run 10 pixels apart.
    switch (exit) {
        case Exit::North:
            start = {c.x - 5, from.top};
            break;
        case Exit::East:
            start = {from.right, c.y + 5};
            break;
        case Exit::South:
            start = {c.x + 5, from.bottom};
            break;
        case Exit::West:
            start = {from.left, c.y - 5};
            break;
    }
    // Shrinking by 2 undoes RoomRect's margin so the arrow meets the thumbnail. The side is chosen
    // by testing x before y; a start inside the target ends at its centre.
    const PixelRect to = toRoom.Shrunk(2);
    const PixelPoint t = to.Centre();
    PixelPoint end = t;
    if (start.x < to.left) {
        end = {to.left, t.y + 5};
    } else if (start.x > to.right) {
        end = {to.right, t.y - 5};
    } else if (start.y < to.top) {
        end = {t.x + 5, to.top};
    } else if (start.y > to.bottom) {
        end = {t.x - 5, to.bottom};
    }
    return {start, end};
}

}  // namespace wf
