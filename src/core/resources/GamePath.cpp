#include "core/resources/GamePath.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/base/CaseFold.h"

namespace wf {
namespace {

constexpr std::string_view kMapName = "resource.map";

/// Position of the first "resource.map" in any case, or npos.
std::size_t FindMapName(const std::string& path) {
    return LowerAscii(path).find(kMapName);
}

}  // namespace

Valued<std::filesystem::path> MapPathForOpen(const std::string& path) {
    if (path.size() > kMaxGamePathLength) {
        return Result::Fail(kInvalidArg, "The path of a game can be at most " +
                                             std::to_string(kMaxGamePathLength) +
                                             " characters long: " + path);
    }
    if (FindMapName(path) != std::string::npos) return std::filesystem::path(path);
    return std::filesystem::path(path) / kMapName;
}

std::optional<std::string> RecentFileFolder(const std::string& path) {
    const std::string copy = path.substr(0, kMaxGamePathLength);
    const std::size_t at = FindMapName(copy);
    if (at == std::string::npos) return std::nullopt;
    return copy.substr(0, at);
}

std::string GameTitleName(const std::string& iniName, const std::filesystem::path& folder) {
    if (!iniName.empty()) return iniName;
    std::filesystem::path p = folder;
    // "/games/Quest/" names the same folder as "/games/Quest".
    while (!p.has_filename() && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
    return LowerAscii(p.filename().string());
}

std::string ExplorerTitle(const std::string& name) {
    if (name.size() <= kMaxExplorerTitleName) return "Explorer (" + name + ")";
    // Cut on a character boundary of the UTF-8 text.
    std::size_t cut = kMaxExplorerTitleName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return "Explorer (" + name.substr(0, cut) + "...)";
}

}  // namespace wf
