#include "core/resources/RecencyTracker.h"

#include <algorithm>

namespace wf {

void RecencyTracker::Reset(int type) {
    if (type >= 0 && type < kTrackedTypeCount) tables_[type].clear();
}

void RecencyTracker::Add(const ResourceBlob& blob, bool atFront) {
    if (blob.type < 0 || blob.type >= kTrackedTypeCount) return;
    auto& list = tables_[blob.type][{blob.number, blob.package}];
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
    if (blob.type < 0 || blob.type >= kTrackedTypeCount) return;
    auto it = tables_[blob.type].find({blob.number, blob.package});
    if (it == tables_[blob.type].end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), blob.Checksum());
    if (pos != list.end()) list.erase(pos);
}

bool RecencyTracker::IsCurrent(const ResourceBlob& blob) const {
    if (blob.number == kAnyNumber) return true;
    if (blob.type < 0 || blob.type >= kTrackedTypeCount) return false;
    auto it = tables_[blob.type].find({blob.number, blob.package});
    return it != tables_[blob.type].end() && !it->second.empty() &&
           it->second.front() == blob.Checksum();
}

bool RecencyTracker::IsLastSaved(const ResourceBlob& blob) const {
    return hasLastSaved_ && lastSavedType_ == blob.type && lastSaved_ == blob.Checksum();
}

}  // namespace wf
