/*
 * Builds the paths of a game's resource files, looking up each file name in the folder with
 * FindNoCase.
 */
#include "core/resources/GameFiles.h"

#include <cstdio>

#include "core/base/FileIo.h"

namespace wf {

std::filesystem::path MapFilePath(const std::filesystem::path& folder) {
    return FindNoCase(folder, "resource.map");
}

std::string PackageFileName(int package) {
    char name[32];
    // %03d pads to at least three digits: package 5 gives "resource.005" and package 1000 gives
    // "resource.1000".
    std::snprintf(name, sizeof name, "resource.%03d", package);
    return name;
}

std::filesystem::path PackageFilePath(const std::filesystem::path& folder, int package) {
    return FindNoCase(folder, PackageFileName(package));
}

std::filesystem::path StagingPath(const std::filesystem::path& live) {
    std::filesystem::path p = live;
    // operator+= appends to the whole path text, so "resource.map" becomes "resource.map.bak" and
    // its extension is not replaced.
    p += ".bak";
    return p;
}

}  // namespace wf
