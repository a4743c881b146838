// The paths a user types or a recent-files list holds: the game path taken for opening, the
// folder a recent file names and the titles made of a game's name and folder give a result
// or a failure in words for any text, never a crash or a hang.
#include <cstdint>
#include <string>

#include "core/resources/GamePath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const wf::Valued<std::filesystem::path> map = wf::MapPathForOpen(text);
    if (!map && map.result.Text().empty()) __builtin_trap();
    (void)wf::RecentFileFolder(text);
    (void)wf::GameTitleName(text, text);
    (void)wf::GameTitleName(text, std::filesystem::path("/games") / text);
    (void)wf::ExplorerTitle(text);
    return 0;
}
