#include <gtest/gtest.h>

#include <set>

#include "core/rooms/RoomGeometry.h"
#include "core/rooms/RoomLayout.h"

namespace wf {
namespace {

// A generated game: rooms at intended cells, each exit leading to the room in the neighbouring
// intended cell (both ways).
RoomMap RoomsAt(const std::map<int, Cell>& cells) {
    RoomMap rooms;
    std::map<Cell, int> at;
    for (const auto& [number, cell] : cells) at[cell] = number;
    for (const auto& [number, cell] : cells) {
        RoomNode& room = rooms[number];
        room.number = number;
        room.picture = number;
        const Cell neighbours[kExitCount] = {
            {cell.x, cell.y - 1}, {cell.x + 1, cell.y}, {cell.x, cell.y + 1}, {cell.x - 1, cell.y}};
        for (int e = 0; e < kExitCount; ++e) {
            auto it = at.find(neighbours[e]);
            room.exits[static_cast<std::size_t>(e)] = it == at.end() ? 0 : it->second;
        }
    }
    return rooms;
}

// Rooms first.. in rows of `across`; `apart` moves the grid away from others.
std::map<int, Cell> Grid(int first, int across, int down, int apart = 0) {
    std::map<int, Cell> cells;
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) cells[first + y * across + x] = {x + apart, y};
    }
    return cells;
}

// The border of an 11 x 11 square: 40 rooms, each linked to the next around it.
std::map<int, Cell> Ring() {
    std::map<int, Cell> cells;
    int n = 1;
    for (int x = 0; x < 10; ++x) cells[n++] = {x, 0};
    for (int y = 0; y < 10; ++y) cells[n++] = {10, y};
    for (int x = 10; x > 0; --x) cells[n++] = {x, 10};
    for (int y = 10; y > 0; --y) cells[n++] = {0, y};
    return cells;
}

// No room twice; each exit leads to the neighbouring cell unless a collision moved a room.
void ExpectSoundLayout(const RoomMap& rooms, const RoomLayout& layout, std::size_t groups) {
    EXPECT_EQ(layout.groups.size(), groups);
    std::set<Cell> taken;
    std::size_t inGroups = 0;
    for (const RoomGroup& g : layout.groups) inGroups += g.rooms.size();
    EXPECT_EQ(inGroups, rooms.size());
    for (const auto& [number, room] : rooms) {
        EXPECT_TRUE(room.placed) << number;
        EXPECT_TRUE(taken.insert(room.cell).second) << "two rooms at the cell of " << number;
        EXPECT_EQ(layout.RoomAt(room.cell), number);
        const Cell steps[kExitCount] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (int e = 0; e < kExitCount; ++e) {
            const int to = room.exits[static_cast<std::size_t>(e)];
            if (to == 0 || !rooms.count(to)) continue;
            const RoomNode& target = rooms.at(to);
            if (room.displaced || target.displaced) continue;
            EXPECT_EQ(target.cell, (Cell{room.cell.x + steps[e].x, room.cell.y + steps[e].y}))
                << number << " exit " << e << " to " << to;
            EXPECT_EQ(layout.GroupOf(to), layout.GroupOf(number));
        }
    }
}

TEST(RoomLayout, FortyRoomsInAGridARingAndTwoIslands) {
    struct Case {
        const char* name;
        std::map<int, Cell> cells;
        std::size_t groups;
    };
    std::map<int, Cell> islands = Grid(1, 4, 5);
    islands.merge(Grid(21, 5, 4, 100));
    const Case cases[] = {{"grid", Grid(1, 8, 5), 1}, {"ring", Ring(), 1}, {"islands", islands, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomMap rooms = RoomsAt(c.cells);
        ASSERT_EQ(rooms.size(), 40u);
        const RoomLayout layout = LayOutRooms(rooms);
        ExpectSoundLayout(rooms, layout, c.groups);
        for (const auto& [n, room] : rooms) EXPECT_FALSE(room.displaced) << n;
        // Laid out twice, the map comes out the same.
        RoomMap again = rooms;
        LayOutRooms(again);
        for (const auto& [n, room] : rooms) EXPECT_EQ(again.at(n).cell, room.cell);
    }
}

TEST(RoomLayout, IslandsPackedSideBySideSmallerFirst) {
    std::map<int, Cell> cells = Grid(1, 3, 3);  // 9 rooms
    cells.merge(Grid(20, 2, 1, 100));           // 2 rooms
    RoomMap rooms = RoomsAt(cells);
    const RoomLayout layout = LayOutRooms(rooms);
    ASSERT_EQ(layout.groups.size(), 2u);
    EXPECT_EQ(layout.groups[0].Count(), 2);
    EXPECT_EQ(layout.groups[1].Count(), 9);
    // The first group is 2 x 1 (wider than tall), so the second goes below it.
    EXPECT_EQ(layout.groups[0].bounds, (CellRect{0, 0, 2, 1}));
    EXPECT_EQ(layout.groups[1].bounds, (CellRect{0, 1, 3, 4}));
    EXPECT_EQ(layout.bounds, (CellRect{0, 0, 3, 4}));
}

TEST(RoomLayout, CollisionsDanglingExitsAndLateJoiners) {
    // 1 leads east to 2 and south to 3; 4 and 5 join that group later, 6 and 7 are alone.
    RoomMap rooms;
    auto add = [&](int n, std::array<int, kExitCount> exits) {
        rooms[n].number = n;
        rooms[n].exits = exits;
    };
    add(1, {0, 2, 3, 0});    // east 2, south 3
    add(2, {0, 0, 0, 1});    // west 1
    add(3, {1, 0, 0, 0});    // north 1
    add(4, {0, 0, 0, 3});    // west 3: joins to the right of 3
    add(5, {0, 0, 2, 0});    // south 2: joins above 2
    add(6, {0, 0, 0, 0});    // no exits: a group of its own
    add(7, {0, 900, 0, 0});  // an exit to a number that is no room
    add(8, {0, 0, 0, 1});    // west 1: the cell right of 1 is 2's, so it moves on east
    const RoomLayout layout = LayOutRooms(rooms);
    ExpectSoundLayout(rooms, layout, 3);
    EXPECT_EQ(layout.GroupOf(4), layout.GroupOf(1));
    EXPECT_EQ(layout.GroupOf(5), layout.GroupOf(1));
    EXPECT_NE(layout.GroupOf(6), layout.GroupOf(7));
    EXPECT_TRUE(rooms.at(8).displaced);
    EXPECT_EQ(rooms.at(8).cell.y, rooms.at(1).cell.y);
    EXPECT_EQ(rooms.at(8).cell.x, rooms.at(1).cell.x + 2);
    // A room whose exit leads to itself is placed once.
    RoomMap self;
    self[5].number = 5;
    self[5].exits = {5, 5, 5, 5};
    EXPECT_EQ(LayOutRooms(self).groups.at(0).Count(), 1);
    RoomMap none;
    EXPECT_TRUE(LayOutRooms(none).groups.empty());
}

TEST(RoomGeometry, ZoomIsBoundedAndKeepsThePointerStill) {
    EXPECT_EQ(ZoomAfterWheel(1, -120), 1);  // towards the user at 1 stays at 1
    EXPECT_EQ(ZoomAfterWheel(3, 120), 4);
    EXPECT_EQ(ZoomAfterWheel(3, -240), 1);
    EXPECT_EQ(ZoomAfterWheel(kRoomMaxZoom, 120 * 100), kRoomMaxZoom);
    EXPECT_EQ(ClampZoom(500), kRoomMaxZoom);
    // At the largest divisor a thumbnail still has pixels and rooms keep apart.
    const CellRect bounds{0, 0, 3, 2};
    const PixelRect a = RoomRect({0, 0}, bounds, 10000, {});
    const PixelRect b = RoomRect({1, 0}, bounds, 10000, {});
    EXPECT_GT(a.Width() - 4, 0);
    EXPECT_GT(a.Height() - 4, 0);
    EXPECT_LT(a.right, b.right);
    // At zoom 1 a thumbnail is the whole picture, 100 pixels from its neighbour.
    const PixelRect one = RoomRect({1, 1}, bounds, 1, {10, 20});
    EXPECT_EQ(one, (PixelRect{420 - 12, 280 - 22, 420 + 320 - 8, 280 + 190 - 18}));
    EXPECT_EQ(ContentSize(bounds, 1), (PixelPoint{4 * 420, 3 * 280}));
    // The map point under the pointer stays under it.
    const PixelPoint pointer{200, 100}, scroll{50, 30};
    const PixelPoint after = ScrollAfterZoom(2, 1, pointer, scroll);
    EXPECT_EQ(after, (PixelPoint{2 * 250 - 200, 2 * 130 - 100}));
    EXPECT_EQ(ClampScroll({-5, 9000}, {1000, 800}, {300, 300}), (PixelPoint{0, 500}));
    EXPECT_EQ(ClampScroll({40, 40}, {100, 100}, {300, 300}), (PixelPoint{0, 0}));
    // Zoom to fit: the smallest divisor whose content fits.
    EXPECT_EQ(ZoomToFit(bounds, {4 * 420, 3 * 280}), 1);
    EXPECT_EQ(ZoomToFit(bounds, {4 * 420 / 2, 3 * 280 / 2}), 2);
    EXPECT_EQ(ZoomToFit(CellRect{0, 0, 500, 500}, {100, 100}), kRoomMaxZoom);
}

TEST(RoomGeometry, ArrowsLeaveTheirSideAndMeetTheTarget) {
    const PixelRect from{0, 0, 100, 60};
    const PixelRect east{200, 0, 300, 60};
    const PixelRect north{0, -200, 100, -140};
    const ArrowLine e = ExitArrow(from, east, Exit::East);
    EXPECT_EQ(e.start, (PixelPoint{100, 35}));
    EXPECT_EQ(e.end, (PixelPoint{202, 35}));
    const ArrowLine n = ExitArrow(from, north, Exit::North);
    EXPECT_EQ(n.start, (PixelPoint{45, 0}));
    EXPECT_EQ(n.end, (PixelPoint{45, -142}));
    const PixelRect around{-10, -10, 200, 200};
    EXPECT_EQ(ExitArrow(from, around, Exit::South).end, around.Shrunk(2).Centre());
}

}  // namespace
}  // namespace wf
