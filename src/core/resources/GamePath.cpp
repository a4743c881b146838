/*
 * Holds the pure text rules of opening a game: which resource.map a typed path means, the folder
 * kept in the recent-file list, the window title, the game folder that owns a script source, and
 * the resource named by a file-style name. No function here touches the disk.
 */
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
    // The search runs on a lower-cased copy, so "RESOURCE.MAP" and "Resource.Map" both match while
    // the caller keeps the original text.
    return LowerAscii(path).find(kMapName);
}

}  // namespace

Valued<std::filesystem::path> MapPathForOpen(const std::string& path) {
    // The length is counted in chars of the string, so a UTF-8 path is measured in bytes.
    if (path.size() > kMaxGamePathLength) {
        return Result::Fail(kInvalidArg, "The path of a game can be at most " +
                                             std::to_string(kMaxGamePathLength) +
                                             " characters long: " + path);
    }
    // A path holding the name anywhere is used as it stands, for example "C:\Quest\RESOURCE.MAP".
    if (FindMapName(path) != std::string::npos) return std::filesystem::path(path);
    return std::filesystem::path(path) / kMapName;
}

std::optional<std::string> RecentFileFolder(const std::string& path) {
    // Cut to 259 characters first, so a "resource.map" that starts beyond that gives nothing.
    // "C:\Quest\RESOURCE.MAP" gives "C:\Quest\".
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

std::filesystem::path GameFolderOfSource(const std::filesystem::path& source) {
    const std::filesystem::path folder = source.parent_path();
    // "C:/Quest/SRC/main.sc" gives "C:/Quest"; "C:/Quest/main.sc" gives "C:/Quest".
    if (EqualsNoCase(folder.filename().string(), "src")) return folder.parent_path();
    return folder;
}

bool IsScriptSourcePath(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return EqualsNoCase(ext, ".sc") || EqualsNoCase(ext, ".scp") || EqualsNoCase(ext, ".sh");
}

std::optional<std::pair<ResourceType, int>> ResourceOfName(std::string_view name) {
    constexpr std::size_t kMaxDigits = 3;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view digits = name.substr(dot + 1);
    // "pic." and "pic.1234" are refused, so a number is at most 999. Leading zeros are allowed:
    // "pic.001" gives 1.
    if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    const std::optional<ResourceType> type = TypeFromLowerName(name.substr(0, dot));
    if (!type) return std::nullopt;
    return std::make_pair(*type, number);
}

}  // namespace wf
