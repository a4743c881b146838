#pragma once
// RecencyTracker: which copy of a (type, number, package) is the current one. For each key
// it keeps the checksums of the map entries in the order met; the first is current.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/resources/ResourceBlob.h"
#include "core/resources/ResourceType.h"

namespace wf {

/// Tracks current and older copies of resources, per type, number and package.
class RecencyTracker {
  public:
    /// Forgets every entry of one type.
    void Reset(ResourceType type);
    /// Adds a blob's checksum at the end, or at the front (a fresh save, which also becomes
    /// the last saved).
    void Add(const ResourceBlob& blob, bool atFront = false);
    /// Removes the first occurrence of the blob's checksum.
    void Remove(const ResourceBlob& blob);
    /// True when the blob is the first copy of its key (and for a blob without a number).
    bool IsCurrent(const ResourceBlob& blob) const;
    /// True when the blob matches the most recently saved resource.
    bool IsLastSaved(const ResourceBlob& blob) const;

  private:
    using Key = std::pair<int, int>;  // number, package
    std::map<Key, std::vector<std::uint32_t>> tables_[kTrackedTypeCount];
    bool hasLastSaved_ = false;
    ResourceType lastSavedType_ = TypeOfIndex(-1);
    std::uint32_t lastSaved_ = 0;
};

}  // namespace wf
