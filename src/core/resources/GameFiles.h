#pragma once
// Where a game's resource files live: resource.map, resource.NNN and their ".bak" staging
// copies. Names are matched without regard to case (RESOURCE.MAP opens); the folder path
// itself is used as given.

#include <filesystem>
#include <string>

namespace wf {

/// "resource.map" of a game folder (an existing file in any case, else the lower-case name).
std::filesystem::path MapFilePath(const std::filesystem::path& folder);
/// "resource.%03d" of a game folder.
std::filesystem::path PackageFilePath(const std::filesystem::path& folder, int package);
/// The file name of a package: "resource.%03d".
std::string PackageFileName(int package);
/// The staging copy of a live file: its path with ".bak" appended.
std::filesystem::path StagingPath(const std::filesystem::path& live);

}  // namespace wf
