#include "core/rooms/RoomLayout.h"

#include <algorithm>
#include <optional>

namespace wf {
namespace {

// The direction a chain of rooms grows in; a taken cell is passed in this direction.
enum class Growth { None, North, East, South, West };

Cell Step(Cell cell, Growth growth) {
    switch (growth) {
        case Growth::North:
            return {cell.x, cell.y - 1};
        case Growth::East:
            return {cell.x + 1, cell.y};
        case Growth::West:
            return {cell.x - 1, cell.y};
        case Growth::South:
        case Growth::None:
            break;
    }
    return {cell.x, cell.y + 1};
}

struct Pending {
    int room = 0;
    Cell cell;
    Growth growth = Growth::None;
};

// A group while it is being built: its cells both ways.
struct Building {
    RoomGroup group;
    std::map<int, Cell> cellOf;
};

class Placer {
  public:
    explicit Placer(RoomMap& rooms) : rooms_(rooms) {}

    std::vector<Building> groups;

    // One pass over the unplaced rooms; true when rooms were left for another pass.
    bool Pass() {
        bool startedGroup = false;
        bool leftOver = false;
        for (auto& [number, room] : rooms_) {
            if (room.placed) continue;
            if (auto joined = JoinNeighbour(room)) {
                Chain(groups[joined->first], joined->second);
                continue;
            }
            if (startedGroup) {
                leftOver = true;
                continue;
            }
            startedGroup = true;
            Building fresh;
            Chain(fresh, {number, {0, 0}, Growth::None});
            // A new group goes before the first group with more rooms than it.
            auto at = std::find_if(groups.begin(), groups.end(), [&](const Building& g) {
                return g.group.Count() > fresh.group.Count();
            });
            groups.insert(at, std::move(fresh));
        }
        return leftOver;
    }

  private:
    const RoomNode* PlacedRoom(int number) const {
        auto it = rooms_.find(number);
        return it != rooms_.end() && it->second.placed ? &it->second : nullptr;
    }

    // The group and start of a room next to a placed neighbour: below its north exit, above
    // its south exit, right of its west exit, left of its east exit.
    std::optional<std::pair<std::size_t, Pending>> JoinNeighbour(const RoomNode& room) const {
        struct Probe {
            Exit exit;
            int dx, dy;
            Growth growth;
        };
        static constexpr Probe kProbes[] = {{Exit::North, 0, 1, Growth::South},
                                            {Exit::South, 0, -1, Growth::North},
                                            {Exit::West, 1, 0, Growth::East},
                                            {Exit::East, -1, 0, Growth::West}};
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (const Probe& probe : kProbes) {
                const int neighbour = room.ExitTo(probe.exit);
                if (neighbour == 0 || !PlacedRoom(neighbour)) continue;
                auto at = groups[g].cellOf.find(neighbour);
                if (at == groups[g].cellOf.end()) continue;
                const Cell cell{at->second.x + probe.dx, at->second.y + probe.dy};
                return std::make_pair(g, Pending{room.number, cell, probe.growth});
            }
        }
        return std::nullopt;
    }

    // Places a room and then, depth first, every unplaced room reachable from it.
    void Chain(Building& into, Pending start) {
        std::vector<Pending> stacks[kExitCount];
        std::optional<Pending> next = start;
        while (next) {
            Place(into, *next, stacks);
            next.reset();
            for (auto& stack : stacks) {
                if (stack.empty()) continue;
                next = stack.back();
                stack.pop_back();
                break;
            }
        }
    }

    void Place(Building& into, const Pending& p, std::vector<Pending> (&stacks)[kExitCount]) {
        RoomNode& room = rooms_.at(p.room);
        // Two neighbours can both have queued the room: the first one to come out places it.
        if (room.placed) return;
        Cell cell = p.cell;
        room.displaced = false;
        while (into.group.rooms.count(cell)) {
            cell = Step(cell, p.growth);
            room.displaced = true;
        }
        into.group.rooms[cell] = room.number;
        into.cellOf[room.number] = cell;
        into.group.bounds.Add(cell);
        room.placed = true;
        room.cell = cell;
        const Pending queued[kExitCount] = {
            {room.ExitTo(Exit::North), {cell.x, cell.y - 1}, Growth::North},
            {room.ExitTo(Exit::East), {cell.x + 1, cell.y}, Growth::East},
            {room.ExitTo(Exit::South), {cell.x, cell.y + 1}, Growth::South},
            {room.ExitTo(Exit::West), {cell.x - 1, cell.y}, Growth::West},
        };
        for (int e = 0; e < kExitCount; ++e) {
            const Pending& q = queued[e];
            auto it = rooms_.find(q.room);
            if (q.room == 0 || it == rooms_.end() || it->second.placed) continue;
            stacks[e].push_back(q);
        }
    }

    RoomMap& rooms_;
};

}  // namespace

void CellRect::Add(Cell cell) {
    Add(CellRect{cell.x, cell.y, cell.x + 1, cell.y + 1});
}

void CellRect::Add(const CellRect& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

int RoomLayout::GroupOf(int room) const {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const auto& [cell, number] : groups[g].rooms) {
            if (number == room) return static_cast<int>(g);
        }
    }
    return -1;
}

int RoomLayout::RoomAt(Cell cell) const {
    for (const RoomGroup& g : groups) {
        auto it = g.rooms.find(cell);
        if (it != g.rooms.end()) return it->second;
    }
    return -1;
}

RoomLayout LayOutRooms(RoomMap& rooms) {
    for (auto& [number, room] : rooms) {
        room.placed = false;
        room.displaced = false;
        room.cell = {};
    }
    Placer placer(rooms);
    while (placer.Pass()) {
    }

    // Pack: each group goes below the map so far while it is wider than tall, else right of it.
    RoomLayout layout;
    for (Building& b : placer.groups) {
        const Cell to = layout.bounds.Height() < layout.bounds.Width()
                            ? Cell{layout.bounds.left, layout.bounds.bottom}
                            : Cell{layout.bounds.right, layout.bounds.top};
        const int dx = to.x - b.group.bounds.left;
        const int dy = to.y - b.group.bounds.top;
        RoomGroup moved;
        for (const auto& [cell, number] : b.group.rooms) {
            const Cell shifted{cell.x + dx, cell.y + dy};
            moved.rooms[shifted] = number;
            moved.bounds.Add(shifted);
            rooms.at(number).cell = shifted;
        }
        layout.bounds.Add(moved.bounds);
        layout.groups.push_back(std::move(moved));
    }
    return layout;
}

}  // namespace wf
