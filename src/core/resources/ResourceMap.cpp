/*
 * Holds the ResourceMap members that only read or set the shared Impl: folder, SCI01 flag, game
 * folder, listeners, tracker and compression names. SetFolder stores the folder, then finishes any
 * interrupted write, then points the game folder at it, so game.ini is read only after recovery.
 */
#include "core/resources/ResourceMap.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/resources/Decompression.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/WriteJournal.h"

namespace wf {

ResourceMap::ResourceMap() : impl_(std::make_unique<Impl>()) {}
ResourceMap::~ResourceMap() = default;

Result ResourceMap::SetFolder(const std::filesystem::path& folder) {
    impl_->folder = folder;
    // An interrupted write is finished before anything (game.ini included) is read.
    std::string recovered;
    Result r = RecoverInterruptedWrite(folder, recovered);
    // A failed recovery is logged and returned, yet the game folder is still set.
    if (!r) LogMessage("%s", r.Text().c_str());
    impl_->game.SetFolder(folder);
    return r;
}

const std::filesystem::path& ResourceMap::Folder() const {
    return impl_->folder;
}
void ResourceMap::SetSci01Compat(bool on) {
    impl_->sci01 = on;
}
bool ResourceMap::Sci01Compat() const {
    return impl_->sci01;
}

GameFolder& ResourceMap::Game() {
    return impl_->game;
}

void ResourceMap::AddListener(ResourceListener* listener) {
    // Null and already registered listeners are skipped, so each listener is told of a change
    // once.
    if (listener && std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) ==
                        impl_->listeners.end()) {
        impl_->listeners.push_back(listener);
    }
}

void ResourceMap::RemoveListener(ResourceListener* listener) {
    // Erases every copy of the pointer; an unregistered pointer changes nothing.
    std::erase(impl_->listeners, listener);
}

const char* ResourceMap::CompressionNameOf(const ResourceBlob& blob) const {
    return CompressionName(blob.method, impl_->sci01);
}

RecencyTracker& ResourceMap::Tracker() {
    return impl_->tracker;
}

}  // namespace wf
