/*
 * Keeps, per tracked type, a map from (number, package) to the checksums of that key's copies in
 * the order they were added, so the front checksum marks the current copy. A walk of the map
 * resets a type and appends each copy it meets; a save inserts at the front and also becomes the
 * last saved. Reset, Add, Remove and IsCurrent ignore a type whose index is outside the tracked
 * range.
 */
#include "core/resources/RecencyTracker.h"

#include <algorithm>

namespace wf {

namespace {
// Guards every index into tables_, which has kTrackedTypeCount slots: a negative index, or one at
// the count or above, is refused.
bool IsTracked(ResourceType type) {
    return TypeIndex(type) >= 0 && TypeIndex(type) < kTrackedTypeCount;
}
}  // namespace

void RecencyTracker::Reset(ResourceType type) {
    if (IsTracked(type)) tables_[TypeIndex(type)].clear();
}

void RecencyTracker::Add(const ResourceBlob& blob, bool atFront) {
    if (!IsTracked(blob.type)) return;
    auto& list = tables_[TypeIndex(blob.type)][{blob.number, blob.package}];
    if (atFront) {
        list.insert(list.begin(), blob.Checksum());
        hasLastSaved_ = true;
        lastSavedType_ = blob.type;
        lastSaved_ = blob.Checksum();
    } else {
        list.push_back(blob.Checksum());
    }
}

void RecencyTracker::Remove(const ResourceBlob& blob) {
    if (!IsTracked(blob.type)) return;
    auto it = tables_[TypeIndex(blob.type)].find({blob.number, blob.package});
    if (it == tables_[TypeIndex(blob.type)].end()) return;
    auto& list = it->second;
    // Only the first equal checksum is erased, so of two copies with identical bytes one stays
    // listed.
    auto pos = std::find(list.begin(), list.end(), blob.Checksum());
    if (pos != list.end()) list.erase(pos);
}

bool RecencyTracker::IsCurrent(const ResourceBlob& blob) const {
    if (blob.number == kNoNumber) return true;
    if (!IsTracked(blob.type)) return false;
    auto it = tables_[TypeIndex(blob.type)].find({blob.number, blob.package});
    return it != tables_[TypeIndex(blob.type)].end() && !it->second.empty() &&
           it->second.front() == blob.Checksum();
}

bool RecencyTracker::IsLastSaved(const ResourceBlob& blob) const {
    return hasLastSaved_ && lastSavedType_ == blob.type && lastSaved_ == blob.Checksum();
}

}  // namespace wf
