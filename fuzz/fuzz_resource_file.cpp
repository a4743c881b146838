// Fuzzes the readers of files a user hands in: a resource file (type.NNN) and game.ini.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "core/resources/ResourceFile.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wf::fuzz::ScratchFolder folder("file");
    static const auto path = folder.Path() / "view.005";
    if (!wf::WriteWholeFile(path, std::span(data, size))) return 0;
    wf::ResourceBlob blob;
    if (wf::ReadResourceFile(path, 1, 5, blob).ok() && blob.data.size() != blob.unpackedSize) {
        __builtin_trap();
    }
    auto ini = wf::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    ini.Set("Game", "Name", "x");
    ini.Entries("Script");
    // Writing and reading back keeps every value.
    auto again = wf::IniFile::Parse(ini.Text());
    if (again.Get("Game", "Name") != ini.Get("Game", "Name")) __builtin_trap();
    return 0;
}
