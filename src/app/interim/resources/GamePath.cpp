/*
 * Rules for the paths of a game: the resource.map file to open, the folder kept for recent files,
 * and the names shown in titles. The "resource.map" lookups ignore case.
 */
#include "resources/GamePath.h"

#include <algorithm>
#include <cctype>

namespace wf {

namespace {
constexpr std::size_t kMaxPath = 259;
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

std::optional<std::filesystem::path> MapPathForOpen(const std::string& path) {
    // A path one character over kMaxPath, 260 characters, opens nothing.
    if (path.size() > kMaxPath) return std::nullopt;
    // A path already naming the map, in any case, is used as given; "/g/kq" becomes
    // "/g/kq/resource.map".
    if (Lower(path).find("resource.map") != std::string::npos) return std::filesystem::path(path);
    return std::filesystem::path(path) / "resource.map";
}

std::optional<std::string> RecentFileFolder(const std::string& path) {
    // Only the first kMaxPath characters are searched.
    std::string copy = path.substr(0, kMaxPath);
    std::size_t at = Lower(copy).find("resource.map");
    if (at == std::string::npos) return std::nullopt;
    // The cut keeps the separator: "/g/kq/RESOURCE.MAP" gives "/g/kq/".
    return copy.substr(0, at);
}

std::string GameTitleName(const std::string& iniName, const std::filesystem::path& folder) {
    if (!iniName.empty()) return iniName;
    std::filesystem::path p = folder;
    // A folder with a trailing separator has an empty filename, so its parent is taken: "/g/KQ/"
    // gives "kq".
    if (!p.empty() && !p.has_filename()) p = p.parent_path();
    return Lower(p.filename().string());
}

std::string ExplorerTitle(const std::string& name) { return "Explorer (" + name + ")"; }

}  // namespace wf
