#pragma once
// RoomLinks: what the quick links pane beside a script shows. For a room script (its first
// instance of "Rm" or a subclass of it) the picture, the four exits and up to ten of its
// views, read with inherited values and defined names resolved; and the game's headers and
// scripts as files to open.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/rooms/RoomMap.h"

namespace wf {

class BrowseSnapshot;
struct Script;

/// Most views the pane's menu lists.
inline constexpr int kMaxLinkedViews = 10;

/// One view of a room script, as the pane's views menu lists it.
struct LinkedView {
    std::string name;  ///< the instance
    int view = 0;
    int loop = 0;
    int cel = 0;
};

/// The links of one script.
struct RoomLinks {
    /// The instance that makes the script a room; empty when it is none.
    std::string room;
    /// The room's picture; nothing without a room or a picture.
    std::optional<int> picture;
    /// The exits in Exit order; 0 for none.
    std::array<int, kExitCount> exits{};
    /// Up to kMaxLinkedViews view instances of the script.
    std::vector<LinkedView> views;
};

/// The links of a parsed script against a snapshot.
RoomLinks LinksOfScript(const BrowseSnapshot& snapshot, const Script& script);

/// The files the quick links list shows: "sci.sh" and "keys.sh", then the headers ("*.sh")
/// and then the scripts of both syntaxes ("*.sc", "*.scp") of the source folder, each sorted
/// by name and listed once.
std::vector<std::string> QuickLinkFiles(const std::filesystem::path& sourceFolder);

}  // namespace wf
