#pragma once
// Interim copy of core's game path rules, used only until core provides resources/GamePath.h.

#include <filesystem>
#include <optional>
#include <string>

namespace wf {

/// The resource.map path a game path opens (nothing for a path over 259 characters).
std::optional<std::filesystem::path> MapPathForOpen(const std::string& path);
/// The folder a recent-file entry keeps: the path cut before "resource.map".
std::optional<std::string> RecentFileFolder(const std::string& path);
/// The game's title name: game.ini's Name, else the folder's last component in lower case.
std::string GameTitleName(const std::string& iniName, const std::filesystem::path& folder);
/// "Explorer (%s)".
std::string ExplorerTitle(const std::string& name);

}  // namespace wf
