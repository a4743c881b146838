#pragma once
// RoomLayout: places the rooms of a RoomMap on a grid so that a room's north, east, south and
// west exits lead to the neighbouring cells where they can.
//
// Rooms are taken in ascending number. A room with a placed neighbour joins that neighbour's
// group next to it; otherwise it starts a new group (one per pass, the rest wait for the next
// pass so that they can join a group started before them). From each placed room its unplaced
// neighbours are followed depth first, north first. A room already placed by an earlier
// branch is never placed again, and a room whose cell is taken moves on in the direction it
// grew until it finds a free cell. Finally the groups are packed side by side or one below
// the other, keeping the whole map about as tall as it is wide.

#include <map>
#include <vector>

#include "core/rooms/RoomMap.h"

namespace wf {

/// A rectangle of grid cells; right and bottom are exclusive.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    /// Grows the rectangle to hold a cell.
    void Add(Cell cell);
    /// Grows the rectangle to hold another one (an empty one adds nothing).
    void Add(const CellRect& other);
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

/// Rooms linked by their exits, placed together.
struct RoomGroup {
    /// The room of each taken cell.
    std::map<Cell, int> rooms;
    CellRect bounds;
    int Count() const { return static_cast<int>(rooms.size()); }
};

/// The placed map: its groups (smaller first, in the order they formed) and their bounds.
struct RoomLayout {
    std::vector<RoomGroup> groups;
    CellRect bounds;
    /// The index of the group a room is in; -1 when it is in none.
    int GroupOf(int room) const;
    /// The room at a cell; -1 when the cell is free.
    int RoomAt(Cell cell) const;
};

/// Places every room of `rooms` (setting its placed flag, cell and displaced flag).
RoomLayout LayOutRooms(RoomMap& rooms);

}  // namespace wf
