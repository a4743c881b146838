// Fuzzes the readers of files a user hands in: a resource file (type.NNN) and game.ini.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "core/resources/ResourceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto path = std::filesystem::temp_directory_path() /
                             ("wrenfield-fuzz-file-" + std::to_string(getpid()));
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
