/*
 * Splits PATH into folders and checks each one for an executable regular file of the given name,
 * as a shell lookup does.
 */
#include "core/base/ProgramSearch.h"

#include <cstdlib>
#include <string>

namespace wf {
namespace {
constexpr const char* kGamesFolder = "/usr/games";
#ifdef _WIN32
constexpr char kPathSeparator = ';';
#else
constexpr char kPathSeparator = ':';
#endif
}  // namespace

std::vector<std::filesystem::path> ProgramSearchPath() {
    std::vector<std::filesystem::path> folders;
    const char* path = std::getenv("PATH");
    const std::string text = path ? path : "";
    std::size_t start = 0;
    // The <= lets the text after the last separator be read. With PATH unset the list holds only
    // the games folder. Example: "/bin::/usr/bin" gives /bin and /usr/bin.
    while (start <= text.size()) {
        std::size_t end = text.find(kPathSeparator, start);
        if (end == std::string::npos) end = text.size();
        // An empty entry means the current folder to a shell; a program is not looked for there.
        if (end > start) folders.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    folders.emplace_back(kGamesFolder);
    return folders;
}

std::filesystem::path FindProgram(std::string_view name,
                                  const std::vector<std::filesystem::path>& folders) {
    namespace fs = std::filesystem;
    constexpr fs::perms kExecutable =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // A name with a slash is rejected, not resolved.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / name;
        std::error_code ec;
        const fs::file_status status = fs::status(candidate, ec);
        // status follows symbolic links. Any one of the three execute bits counts, whether or not
        // it applies to the current user.
        if (!ec && fs::is_regular_file(status) &&
            (status.permissions() & kExecutable) != fs::perms::none) {
            return candidate;
        }
    }
    return {};
}

}  // namespace wf
