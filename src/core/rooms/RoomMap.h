#pragma once
// RoomMap: the rooms of a game as the room explorer shows them. A room is a script whose
// first instance is of class "Rm" exactly; its own "north", "east", "south" and "west"
// properties name the rooms its exits lead to, its "picture" the pic it draws, and the View
// instances of the same script the views drawn into its picture.
//
// Gathering reads only a class browser snapshot (immutable, held by pointer), so it never
// waits for the browser's worker and never holds a lock while pictures are rendered. The
// resources a room draws are loaded afterwards, once each, and shared read-only between the
// window and the thumbnail worker.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class BrowseSnapshot;
class PicResource;
class ResourceMap;
class ViewResource;

/// The exits of a room, in the order a room stores them.
enum class Exit { North = 0, East = 1, South = 2, West = 3 };
inline constexpr int kExitCount = 4;
/// The property naming each exit, in Exit order.
inline constexpr std::array<std::string_view, kExitCount> kExitProperties{"north", "east", "south",
                                                                          "west"};
/// The class whose instances are rooms in the explorer.
inline constexpr std::string_view kRoomClass = "Rm";
/// The class whose instances (and its subclasses') are drawn into a room's picture.
inline constexpr std::string_view kViewClass = "View";
/// Script numbers a room can have.
inline constexpr int kMaxRoomNumber = 999;

/// A cell of the explorer's grid.
struct Cell {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

/// One view drawn into a room's picture.
struct RoomViewObject {
    int view = 0;
    int x = 0;
    int y = 0;
    int loop = 0;
    int cel = 0;
    /// The view resource; null when the game has no readable view of that number.
    std::shared_ptr<const ViewResource> resource;
};

/// One room of the map.
struct RoomNode {
    int number = 0;
    /// The instance that makes the script a room.
    std::string name;
    /// Room numbers of the exits in Exit order; 0 for none.
    std::array<int, kExitCount> exits{};
    /// The pic it draws; -1 when its "picture" property is missing or not a number.
    int picture = -1;
    bool placed = false;
    /// Set by the layout when the room's cell was taken and it moved on to a free one.
    bool displaced = false;
    Cell cell;
    /// The pic resource; null when the game has no readable pic of that number.
    std::shared_ptr<const PicResource> pic;
    std::vector<RoomViewObject> views;

    int ExitTo(Exit e) const { return exits[static_cast<std::size_t>(e)]; }
};

/// The rooms of a game by script number.
using RoomMap = std::map<int, RoomNode>;

/// The rooms of a snapshot with their exits, pictures and view objects (no resources loaded).
/// An empty snapshot gives no rooms.
RoomMap GatherRooms(const BrowseSnapshot& snapshot);

/// Loads the pic and views every room draws from the game (each resource once; a missing or
/// unreadable one stays null).
void LoadRoomResources(RoomMap& rooms, ResourceMap& map);

/// The room a text names: a room number ("12", "012"), or a room's instance name or script
/// name (compared without regard to case); `scriptNames` gives the script name of a number.
/// -1 when no room matches.
int FindRoom(const RoomMap& rooms, std::string_view text,
             const std::map<int, std::string>& scriptNames = {});

}  // namespace wf
