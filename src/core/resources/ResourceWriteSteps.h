#pragma once
// Steps shared by the operations that write a game's resource files. Internal to the
// resource layer.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/base/ResultCode.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// "There was an error writing the resource: 0x%x\n%s", with the in-use hint for access
/// denied.
std::string SaveFailureMessage(ResultCode rc);

/// Checks that a live file exists and is writable, and copies it to its ".bak" staging file.
ResultCode StageLiveFile(const std::filesystem::path& live, std::filesystem::path& staging);

/// Removes staging files left by a failed operation (empty paths are skipped).
void RemoveStaging(std::initializer_list<std::filesystem::path> paths);

/// Appends a resource to its package and puts its entry first in the map, through staging
/// copies renamed over the live files. `appended` tells whether the staging copies were
/// complete (the name is recorded then, even if the replacement failed).
ResultCode AppendStagedResource(const std::filesystem::path& folder, const ResourceBlob& blob,
                                bool& appended);

}  // namespace wf
