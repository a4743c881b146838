// Fuzzes game.ini and what turns its values into names, numbers and paths: the ini reader and
// writer, resource and script names, script numbers, the Language section and the script
// source and object paths with their safety check. Every path produced must stay inside the
// game's src folder, and writing the ini back must give text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "core/resources/GameFolder.h"
#include "fuzz/ScratchFolder.h"

namespace {

const std::filesystem::path& Folder() {
    static const wf::fuzz::ScratchFolder folder("ini");
    static const bool made = std::filesystem::create_directories(folder.Path() / "src");
    (void)made;
    return folder.Path();
}

// Aborts unless the path is empty or a file directly inside the game's src folder.
void CheckInSource(const std::filesystem::path& path) {
    if (path.empty()) return;
    const auto source = (Folder() / "src").lexically_normal();
    if (path.lexically_normal().parent_path() != source) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wf::IniFile ini = wf::IniFile::Parse(text);
    const std::string written = ini.Text();
    if (wf::IniFile::Parse(written).Text() != written) std::abort();

    const auto& folder = Folder();
    if (!wf::WriteWholeFile(folder / "game.ini", std::span(data, size))) return 0;
    wf::GameFolder game(folder);
    game.ReadGameValue("Name");
    game.ReadGameValue("Executable", "sciv.exe");
    game.GameLanguage();
    for (int type = 0; type < 12; ++type)
        game.ResourceName(static_cast<wf::ResourceType>(type), type * 83 % 1000);

    for (const auto& [key, name] : ini.Entries("Script")) {
        const std::optional<int> number = game.ScriptNumber(name);
        CheckInSource(game.ScriptSourcePath(name));
        CheckInSource(game.ObjectFilePath(name));
        if (number) CheckInSource(game.ObjectFilePath(*number));
    }
    for (const auto& [name, language] : ini.Entries("Language")) {
        CheckInSource(game.ScriptSourcePath(name));
    }
    for (int number : {0, 1, 12, 255, 999}) {
        CheckInSource(game.ObjectFilePath(number));
        CheckInSource(game.ScriptSourcePath(game.ScriptName(number)));
    }
    for (const auto& path : game.AllScriptSources()) CheckInSource(path);
    return 0;
}
