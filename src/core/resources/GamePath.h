#pragma once
// The path rules of opening a game: a game is opened by its folder or by a path containing
// "resource.map" (any case); paths are limited to 259 characters; the recent-file list holds
// game folders; the explorer window is titled after the game's name. File access keeps the
// case the user gave; only the title name is lower-cased.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/Result.h"
#include "core/resources/ResourceType.h"

namespace wf {

/// Longest path a game can be opened by.
inline constexpr std::size_t kMaxGamePathLength = 259;

/// The resource.map to open for a folder or map path: the path itself when it contains
/// "resource.map" (any case), otherwise the path with the component "resource.map" appended.
/// A path longer than 259 characters is refused, saying so.
Valued<std::filesystem::path> MapPathForOpen(const std::string& path);

/// The recent-file entry for an opened path: its first 259 characters cut before the first
/// "resource.map" (any case), so the folder with its trailing separator. Nothing when the path
/// holds no "resource.map".
std::optional<std::string> RecentFileFolder(const std::string& path);

/// The name a game is titled with: the game.ini Name, or when that is empty the last component
/// of the game folder, lower-cased.
std::string GameTitleName(const std::string& iniName, const std::filesystem::path& folder);

/// Longest game name the resource-list window's title shows whole (its tab stays readable).
inline constexpr std::size_t kMaxExplorerTitleName = 40;

/// The resource-list window's title, "Explorer (name)"; a longer name is cut and ends "...".
std::string ExplorerTitle(const std::string& name);

/// The game folder a script source belongs to: the folder above the "src" folder (any case)
/// that holds it; the file's own folder when that is not named "src".
std::filesystem::path GameFolderOfSource(const std::filesystem::path& source);

/// True when a path names a script source or header by its extension (".sc", ".scp", ".sh",
/// any case).
bool IsScriptSourcePath(const std::filesystem::path& path);

/// The resource a file-style name gives: "pic.001", "view.000", "vocab.000" (type name in any
/// case, a number of up to three digits); nothing for any other text.
std::optional<std::pair<ResourceType, int>> ResourceOfName(std::string_view name);

}  // namespace wf
