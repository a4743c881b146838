#pragma once
// The walk of resource.map behind ResourceMap::Enumerate. It reads the map record by record
// (through a buffer), skips terminators and entries of other types or numbers, and reads each
// wanted resource from its package, keeping one package open at a time.

#include <memory>
#include <optional>

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "core/resources/ResourceMap.h"

namespace wf {

/// One walk of a game's resource.map.
class MapEnumerator final : public ResourceEnumerator {
  public:
    MapEnumerator(std::filesystem::path folder, bool sci01Compat, RecencyTracker* tracker,
                  std::uint32_t typeMask, std::shared_ptr<const IniFile> names);

    /// Opens resource.map (done by the first Next when not called before).
    Result OpenMap();
    /// The map file, once opened.
    InFile& MapFile() { return map_; }

    Result Next(ResourceBlob& out, int number = kNoNumber) override;
    /// True once the walk ended because the map had no more records.
    bool ReachedEnd() const { return reachedEnd_; }
    /// The type of the map entry the last Next stopped at; nothing when it stopped on the map
    /// itself.
    std::optional<ResourceType> LastType() const { return lastType_; }
    /// Stops yielding resources of a type (a walk of several types whose one type failed).
    void ExcludeType(ResourceType type) { mask_ &= ~TypeMaskBit(type); }

  private:
    std::filesystem::path folder_;
    bool sci01_;
    RecencyTracker* tracker_;
    std::uint32_t mask_;
    std::shared_ptr<const IniFile> names_;
    InFile map_;
    InFile package_;
    int openPackage_ = -1;
    bool reachedEnd_ = false;
    std::optional<ResourceType> lastType_;
};

}  // namespace wf
