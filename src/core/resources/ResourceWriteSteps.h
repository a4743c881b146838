#pragma once
// Steps shared by the operations that write a game's resource files. Internal to the
// resource layer.

#include <cstdint>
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

/// Where a store left a resource: the offset of its record in its package, and whether it was
/// written (false when the map's current copy already held exactly these bytes).
struct StoredPlace {
    std::uint32_t offset = 0;
    bool written = false;
};

/// Appends a resource to its package and puts its entry first in the map, replacing both
/// files together (package first). A resource whose current copy (the map's first entry of
/// its type and number) is in the same package with the same record bytes is not written
/// again: another copy would only fill the package and the lists.
Result StoreResource(const std::filesystem::path& folder, const ResourceBlob& blob,
                     StoredPlace* place = nullptr);

/// Stores several resources as StoreResource stores each, in order, with one replacement of
/// the packages and the map: all are stored or none. `places` receives one place per blob.
Result StoreResources(const std::filesystem::path& folder, const std::vector<ResourceBlob>& blobs,
                      std::vector<StoredPlace>* places = nullptr);

}  // namespace wf
