/*
 * Reads what the quick links pane shows for one script through the class browser snapshot, so
 * inherited values and defined names count, and lists the header and script files of a source
 * folder.
 */
#include "core/rooms/RoomLinks.h"

#include <algorithm>

#include "core/base/CaseFold.h"
#include "core/browse/BrowseSnapshot.h"

namespace wf {
namespace {

int SignedNumber(const BrowseSnapshot& snapshot, std::string_view property,
                 const ClassDefinition& instance) {
    // A missing value gives 0, and the 16-bit cast below makes a stored 0xFFFF read as -1.
    const auto value = snapshot.PropertyNumber(property, instance);
    return value ? static_cast<int>(static_cast<std::int16_t>(*value)) : 0;
}

}  // namespace

RoomLinks LinksOfScript(const BrowseSnapshot& snapshot, const Script& script) {
    RoomLinks links;
    const ClassDefinition* room = nullptr;
    for (const auto& c : script.classes) {
        // The room check comes before the view cap, so a room instance after the tenth view is
        // still found, and continue keeps the room itself out of the views.
        if (!room && c->isInstance && snapshot.IsSubclass(c->superclass, kRoomClass)) {
            room = c.get();
            continue;
        }
        if (!c->isInstance || static_cast<int>(links.views.size()) >= kMaxLinkedViews) continue;
        if (!snapshot.IsSubclass(c->superclass, kViewClass)) continue;
        links.views.push_back({c->name, SignedNumber(snapshot, "view", *c),
                               SignedNumber(snapshot, "loop", *c),
                               SignedNumber(snapshot, "cel", *c)});
    }
    if (!room) return links;
    links.room = room->name;
    // picture stays empty when the room has no value for it; exits are not sign-folded and read 0
    // when missing.
    if (auto picture = snapshot.PropertyNumber("picture", *room)) links.picture = *picture;
    for (int e = 0; e < kExitCount; ++e) {
        const auto value =
            snapshot.PropertyNumber(kExitProperties[static_cast<std::size_t>(e)], *room);
        links.exits[static_cast<std::size_t>(e)] = value.value_or(0);
    }
    return links;
}

std::vector<std::string> QuickLinkFiles(const std::filesystem::path& sourceFolder) {
    std::vector<std::string> headers, scripts;
    std::error_code ec;
    // The error_code overload yields no entries when the folder can't be opened, so the list is
    // then just the two fixed headers.
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const std::string extension = LowerAscii(entry.path().extension().string());
        if (extension == ".sh") headers.push_back(name);
        if (extension == ".sc" || extension == ".scp") scripts.push_back(name);
    }
    std::sort(headers.begin(), headers.end());
    std::sort(scripts.begin(), scripts.end());
    std::vector<std::string> files{"sci.sh", "keys.sh"};
    for (const auto* list : {&headers, &scripts}) {
        for (const std::string& name : *list) {
            // Compared without case, so a folder file "SCI.SH" is not listed a second time; the
            // sorts above compare bytes, so case does affect the order.
            const bool listed = std::any_of(files.begin(), files.end(),
                                            [&](const auto& f) { return EqualsNoCase(f, name); });
            if (!listed) files.push_back(name);
        }
    }
    return files;
}

}  // namespace wf
