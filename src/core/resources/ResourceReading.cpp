// The reading side of ResourceMap: walks of the map, loading one resource, listing types.
#include <algorithm>
#include <array>

#include "core/base/Log.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/MapEnumerator.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMapState.h"

namespace wf {
namespace {

constexpr std::uint8_t kSci1MapMarker = 0x80;

}  // namespace

Result ResourceMap::Enumerate(std::unique_ptr<ResourceEnumerator>& out, RecencyTracker* tracker,
                              std::uint32_t typeMask, bool checkSci1) {
    out.reset();
    auto walk = std::make_unique<MapEnumerator>(impl_->folder, impl_->sci01, tracker, typeMask,
                                                impl_->game.Ini());
    if (checkSci1) {
        if (Result r = walk->OpenMap(); !r) return r;
        std::uint8_t first = 0;
        std::size_t got = 0;
        Result r = walk->MapFile().Read(&first, 1, got);
        if (r) r = walk->MapFile().Seek(0);
        if (!r) return r;
        if (got == 1 && first == kSci1MapMarker) {
            LogMessage("Detected SCI1 resource.map");
            return Result::Fail(kFail, "Wrenfield can not open SCI1 games.");
        }
        LogMessage("Detected SCI0 resource.map");
    }
    LogMessage("Enumerating resources of type: %x", typeMask);
    if (tracker) {
        for (int t = 0; t < kTrackedTypeCount; ++t) {
            if (typeMask & TypeMaskBit(TypeOfIndex(t))) tracker->Reset(TypeOfIndex(t));
        }
    }
    out = std::move(walk);
    return Result::Success();
}

Valued<ResourceBlob> ResourceMap::Load(ResourceType type, int number) {
    const auto absent = [&] {
        return Result::Fail(kNotFound, ResourceLabel(type, number) + " is not in the game.");
    };
    if (!IsStoredType(type) || number < 0 || number > kMaxStoredNumber) return absent();
    MapEnumerator walk(impl_->folder, impl_->sci01, nullptr, TypeMaskBit(type), impl_->game.Ini());
    ResourceBlob blob;
    if (Result r = walk.Next(blob, number); !r) return walk.ReachedEnd() ? absent() : r;
    return blob;
}

Result ResourceMap::List(std::uint32_t typeMask, std::vector<ResourceBlob>& out,
                         RecencyTracker* tracker, bool keepData) {
    out.clear();
    if (tracker) {
        for (int t = 0; t < kTrackedTypeCount; ++t) {
            if (typeMask & TypeMaskBit(TypeOfIndex(t))) tracker->Reset(TypeOfIndex(t));
        }
    }
    // One walk serves every type. An entry that cannot be read (a missing package, an offset
    // past its end) is skipped and the walk goes on, so a damaged game still lists everything
    // readable; only a failure of the map itself ends the walk. Each Next reads at least one
    // map record, so the walk always ends.
    LogMessage("Enumerating resources of type: %x", typeMask);
    MapEnumerator walk(impl_->folder, impl_->sci01, tracker, typeMask, impl_->game.Ini());
    Result result;
    ResourceBlob blob;
    for (;;) {
        Result r = walk.Next(blob);
        if (r) {
            if (!keepData) {
                blob.Checksum();  // cached: the status of the row still needs it
                std::vector<std::uint8_t>().swap(blob.data);  // give the memory back
                std::vector<std::uint8_t>().swap(blob.packedData);
            }
            out.push_back(std::move(blob));
            continue;
        }
        if (walk.ReachedEnd()) break;
        if (result) result = r;
        if (!walk.LastType()) break;  // the map itself failed
    }
    // Type order, and by number within a type, keeping map order for copies.
    std::stable_sort(out.begin(), out.end(), [](const ResourceBlob& a, const ResourceBlob& b) {
        return a.type != b.type ? a.type < b.type : a.number < b.number;
    });
    for (int index = 0; index < kStoredTypeCount; ++index) {
        ResourceType type = TypeOfIndex(index);
        if (!(typeMask & TypeMaskBit(type))) continue;
        auto count = std::count_if(out.begin(), out.end(),
                                   [type](const ResourceBlob& b) { return b.type == type; });
        if (count == 0) {
            LogMessage("Found zero resources for type %x", index);
        } else {
            LogMessage("Found %d resources for type %x", static_cast<int>(count), index);
        }
    }
    return result;
}

int ResourceMap::FirstUnusedNumber(ResourceType type) {
    std::array<bool, kMaxResourceNumber + 1> used{};
    std::vector<ResourceMapEntry> entries;
    if (!impl_->folder.empty() && ReadMapEntries(MapFilePath(impl_->folder), false, entries)) {
        for (const auto& e : entries) {
            if (e.Type() == type && e.Number() <= kMaxResourceNumber) used[e.Number()] = true;
        }
    }
    for (int n = 0; n <= kMaxResourceNumber; ++n) {
        if (!used[n]) return n;
    }
    return kMaxResourceNumber + 1;
}

bool ResourceMap::Has(ResourceType type, int number) {
    std::vector<ResourceMapEntry> entries;
    if (impl_->folder.empty() || !ReadMapEntries(MapFilePath(impl_->folder), false, entries)) {
        return false;
    }
    return std::any_of(entries.begin(), entries.end(), [&](const ResourceMapEntry& e) {
        return e.Type() == type && e.Number() == number;
    });
}

}  // namespace wf
