// Placeholder until the resource layer lands: a map with no game. Every read finds nothing and
// every write fails, so code written against the interface links and runs.
#include "resources/ResourceMap.h"

#include <algorithm>

#include "resources/Decompression.h"

namespace wf {

struct ResourceMap::Impl {
    std::filesystem::path folder;
    bool sci01 = false;
    NullMessageSink nullSink;
    MessageSink* sink = &nullSink;
    std::vector<ResourceListener*> listeners;
    RecencyTracker tracker;
};

ResourceMap::ResourceMap() : impl_(std::make_unique<Impl>()) {}
ResourceMap::~ResourceMap() = default;
void ResourceMap::SetFolder(const std::filesystem::path& folder) { impl_->folder = folder; }
const std::filesystem::path& ResourceMap::Folder() const { return impl_->folder; }
void ResourceMap::SetSci01Compat(bool on) { impl_->sci01 = on; }
bool ResourceMap::Sci01Compat() const { return impl_->sci01; }
void ResourceMap::SetMessageSink(MessageSink* sink) { impl_->sink = sink ? sink : &impl_->nullSink; }
MessageSink& ResourceMap::Messages() const { return *impl_->sink; }
void ResourceMap::AddListener(ResourceListener* l) { impl_->listeners.push_back(l); }
void ResourceMap::RemoveListener(ResourceListener* l) {
    std::erase(impl_->listeners, l);
}
ResultCode ResourceMap::Enumerate(std::unique_ptr<ResourceEnumerator>& out, RecencyTracker*,
                                  std::uint32_t, bool) {
    out.reset();
    return kFail;
}
std::optional<ResourceBlob> ResourceMap::Load(int, int) { return std::nullopt; }
ResultCode ResourceMap::List(std::uint32_t, std::vector<ResourceBlob>& out, RecencyTracker*) {
    out.clear();
    return kFail;
}
int ResourceMap::FirstUnusedNumber(int) { return 0; }
const char* ResourceMap::CompressionNameOf(const ResourceBlob& blob) const {
    return CompressionName(blob.method, impl_->sci01);
}
ResultCode ResourceMap::Save(const ResourceBlob&) { return kFail; }
void ResourceMap::BeginBatch() {}
ResultCode ResourceMap::EndBatch() { return kOk; }
ResultCode ResourceMap::Delete(const ResourceBlob&) { return kFail; }
ResultCode ResourceMap::Rebuild(bool) { return kFail; }
RecencyTracker& ResourceMap::Tracker() { return impl_->tracker; }

}  // namespace wf
