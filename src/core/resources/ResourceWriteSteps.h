#pragma once
// Steps shared by the operations that write a game's resource files. Internal to the
// resource layer.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// "There was an error writing the resource: 0x%x\n%s" with the failure in words, and the
/// in-use hint for access denied.
std::string SaveFailureMessage(const Result& result);

/// Finishes (or undoes) a write an earlier run left part-way, before a new write starts;
/// fails when it can do neither.
Result FinishInterruptedWrite(const std::filesystem::path& folder);

/// Appends a resource to its package and puts its entry first in the map, replacing both
/// files together (package first).
Result StoreResource(const std::filesystem::path& folder, const ResourceBlob& blob);

/// Stores several resources as StoreResource stores each, in order, with one replacement of
/// the packages and the map: all are stored or none.
Result StoreResources(const std::filesystem::path& folder, const std::vector<ResourceBlob>& blobs);

}  // namespace wf
