#pragma once
// The state behind ResourceMap, shared by the files that implement it (reading, saving,
// deleting, rebuilding). Not part of the public interface.

#include <vector>

#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"

namespace wf {

struct ResourceMap::Impl {
    std::filesystem::path folder;
    bool sci01 = false;
    std::vector<ResourceListener*> listeners;
    RecencyTracker tracker;
    GameFolder game;
    int batchDepth = 0;
    std::vector<ResourceBlob> batchQueue;

    /// Calls `f` on every listener (on a copy of the list, so a listener may remove itself).
    template <typename F>
    void Notify(F&& f) {
        auto copy = listeners;
        for (ResourceListener* l : copy) f(*l);
    }

    /// A resource newly stored: it becomes the current copy and the last saved, and the
    /// listeners are told.
    void Added(const ResourceBlob& blob) {
        tracker.Add(blob, true);
        Notify([&](ResourceListener& l) { l.OnResourceAdded(blob); });
    }
};

}  // namespace wf
