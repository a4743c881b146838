/*
 * Builds the room explorer's rooms from a class browser snapshot and then loads the pics and views
 * they draw. GatherRooms scans script numbers 0 to 999 and hands each room instance to MakeRoom,
 * which reads only the own properties of the room instance and of the script's View instances,
 * never inherited ones. LoadRoomResources fills the pic and view pointers afterwards, and FindRoom
 * resolves a search text to a room number.
 */
#include "core/rooms/RoomMap.h"

#include <charconv>
#include <optional>

#include "core/base/CaseFold.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/pic/PicResource.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceMap.h"

namespace wf {
namespace {

// Only the instance's own properties are searched, first match by exact name; an inherited value
// is not found.
const ClassProperty* OwnProperty(const ClassDefinition& instance, std::string_view name) {
    for (const auto& p : instance.properties) {
        if (p->name == name) return p.get();
    }
    return nullptr;
}

// A property written as a number; a name gives nothing.
std::optional<int> OwnNumber(const ClassDefinition& instance, std::string_view name) {
    const ClassProperty* p = OwnProperty(instance, name);
    if (!p || p->value.kind != ValueKind::Number) return std::nullopt;
    // Unlike OwnValue, no 16-bit sign folding is applied here.
    return static_cast<int>(p->value.number);
}

// A property written as a number or as a defined name, read as a signed 16-bit value.
std::optional<int> OwnValue(const BrowseSnapshot& snapshot, const Script& script,
                            const ClassDefinition& instance, std::string_view name) {
    const ClassProperty* p = OwnProperty(instance, name);
    if (!p) return std::nullopt;
    std::optional<std::uint16_t> value;
    if (p->value.kind == ValueKind::Number) value = p->value.number;
    // A defined name is resolved against this script's defines; one the snapshot can't resolve
    // gives nothing.
    if (p->value.kind == ValueKind::Token) value = snapshot.DefineValue(&script, p->value.text);
    if (!value) return std::nullopt;
    // Example: a stored 0xFFFF comes back as -1.
    return static_cast<int>(static_cast<std::int16_t>(*value));
}

RoomNode MakeRoom(const BrowseSnapshot& snapshot, const Script& script,
                  const ClassDefinition& room) {
    RoomNode node;
    node.number = script.number;
    node.name = room.name;
    for (int e = 0; e < kExitCount; ++e) {
        // An exit given by a name is no arrow: only numbers lead to rooms.
        node.exits[static_cast<std::size_t>(e)] =
            OwnNumber(room, kExitProperties[static_cast<std::size_t>(e)]).value_or(0);
    }
    // picture stays -1 when the property is missing, is some other kind, or names a define the
    // snapshot can't resolve.
    if (const ClassProperty* p = OwnProperty(room, "picture")) {
        if (p->value.kind == ValueKind::Number) node.picture = p->value.number;
        if (p->value.kind == ValueKind::Token) {
            if (auto v = snapshot.DefineValue(&script, p->value.text)) node.picture = *v;
        }
    }
    // Every View (or subclass) instance of the script except the room becomes a view object, with
    // no cap; missing coordinates, loop and cel default to 0.
    for (const auto& c : script.classes) {
        if (!c->isInstance || c.get() == &room) continue;
        if (!snapshot.IsSubclass(c->superclass, kViewClass)) continue;
        RoomViewObject view;
        view.view = OwnValue(snapshot, script, *c, "view").value_or(0);
        view.x = OwnValue(snapshot, script, *c, "x").value_or(0);
        view.y = OwnValue(snapshot, script, *c, "y").value_or(0);
        view.loop = OwnValue(snapshot, script, *c, "loop").value_or(0);
        view.cel = OwnValue(snapshot, script, *c, "cel").value_or(0);
        node.views.push_back(view);
    }
    return node;
}

}  // namespace

RoomMap GatherRooms(const BrowseSnapshot& snapshot) {
    RoomMap rooms;
    for (int number = 0; number <= kMaxRoomNumber; ++number) {
        const Script* script = snapshot.ScriptByNumber(number);
        if (!script) continue;
        for (const auto& c : script->classes) {
            // Matches the superclass exactly, not subclasses of Rm, and break keeps one room per
            // script: the first such instance.
            if (!c->isInstance || c->superclass != kRoomClass) continue;
            rooms.emplace(number, MakeRoom(snapshot, *script, *c));
            break;
        }
    }
    return rooms;
}

void LoadRoomResources(RoomMap& rooms, ResourceMap& map) {
    // Caches by resource number so rooms drawing the same pic or view share one resource.
    // try_emplace inserts a null entry first, so a number that failed to load is not tried again
    // and stays null for every room.
    std::map<int, std::shared_ptr<const PicResource>> pics;
    std::map<int, std::shared_ptr<const ViewResource>> views;
    for (auto& [number, room] : rooms) {
        // Cleared first so a room whose picture is now -1 keeps no pic from an earlier call.
        room.pic = nullptr;
        if (room.picture >= 0) {
            auto [at, fresh] = pics.try_emplace(room.picture);
            if (fresh) {
                if (auto blob = map.Load(ResourceType::Pic, room.picture)) {
                    // A damaged pic still shows the commands read before the damage.
                    auto pic = std::make_shared<PicResource>();
                    if (pic->Load(*blob).ok() || !pic->commands.empty()) {
                        at->second = std::move(pic);
                    }
                }
            }
            room.pic = at->second;
        }
        for (RoomViewObject& object : room.views) {
            auto [at, fresh] = views.try_emplace(object.view);
            // A negative view number gets a null cache entry without any load.
            if (fresh && object.view >= 0) {
                if (auto blob = map.Load(ResourceType::View, object.view)) {
                    auto view = std::make_shared<ViewResource>();
                    if (view->Load(*blob).ok()) at->second = std::move(view);
                }
            }
            object.resource = at->second;
        }
    }
}

int FindRoom(const RoomMap& rooms, std::string_view text,
             const std::map<int, std::string>& scriptNames) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only spaces are trimmed; blank text matches nothing.
    if (text.empty()) return -1;
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must parse, so "012" gives 12 while "12a" falls through to the name match; a
    // number that is not a room returns -1 without trying names.
    if (ec == std::errc() && end == text.data() + text.size()) {
        return rooms.count(number) ? number : -1;
    }
    // Rooms are tried in ascending number, instance name before script name, and the first match
    // wins.
    for (const auto& [n, room] : rooms) {
        if (EqualsNoCase(room.name, text)) return n;
        const auto name = scriptNames.find(n);
        if (name != scriptNames.end() && EqualsNoCase(name->second, text)) return n;
    }
    return -1;
}

}  // namespace wf
