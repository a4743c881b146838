/*
 * Finds the folder that holds the program's data, recognised by the system header inside its
 * include subfolder. The search tries the program folder itself, then ../share/wrenfield beside
 * it, then a data subfolder of the program folder and of up to three of its parents. If none of
 * these match, ProgramDataFolder falls back to the program folder.
 */
#include "core/resources/ProgramFolders.h"

namespace wf {
namespace {

// How many parents of the program folder may hold the build tree's data folder
// (build/src/cli/wrenfield-cli and build/tests/... are two levels below it).
constexpr int kBuildTreeDepth = 3;

bool HoldsSystemHeader(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / kIncludeFolderName / kSystemHeaderName, ec);
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    // /proc/self/exe is a Linux link to the running executable; if it cannot be read, the working
    // folder is used instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    return std::filesystem::current_path(ec);
}

std::filesystem::path FindProgramDataFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    if (HoldsSystemHeader(programFolder)) return programFolder;
    auto installed = (programFolder / ".." / "share" / "wrenfield").lexically_normal();
    if (HoldsSystemHeader(installed)) return installed;
    auto folder = programFolder;
    for (int depth = 0; depth <= kBuildTreeDepth; ++depth) {
        if (HoldsSystemHeader(folder / "data")) return folder / "data";
        // Stops at a root, whose parent is itself, so the loop cannot repeat the same folder.
        if (!folder.has_relative_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

std::filesystem::path ProgramDataFolder() {
    auto program = ExecutableFolder();
    auto data = FindProgramDataFolder(program);
    return data.empty() ? program : data;
}

}  // namespace wf
