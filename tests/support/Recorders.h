#pragma once
// A test double that records the resource layer's listener notifications.

#include <string>
#include <vector>

#include "core/resources/ResourceMap.h"

namespace wf::test {

/// Keeps every notification as a short text: "added 0.5", "deleted 0.5", "map", "type 2".
class RecordingListener : public ResourceListener {
  public:
    void OnResourceAdded(const ResourceBlob& b) override { Note("added", b); }
    void OnResourceDeleted(const ResourceBlob& b) override { Note("deleted", b); }
    void OnMapReloaded() override { events.push_back("map"); }
    void OnTypeReloaded(wf::ResourceType type) override {
        events.push_back("type " + std::to_string(wf::TypeIndex(type)));
    }
    std::vector<std::string> events;

  private:
    void Note(const char* what, const ResourceBlob& b) {
        events.push_back(std::string(what) + " " + std::to_string(wf::TypeIndex(b.type)) + "." +
                         std::to_string(b.number));
    }
};

}  // namespace wf::test
