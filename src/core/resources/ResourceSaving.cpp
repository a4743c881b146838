// Saving resources: each save appends the resource to a staged copy of its package, puts its
// entry first in a staged copy of resource.map, and replaces both live files together (package
// first). Batches queue the saves and write them when the outermost batch ends.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameCheck.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceSizeCheck.h"
#include "core/resources/ResourceWriteSteps.h"
#include "core/resources/WriteJournal.h"

namespace wf {
namespace {

/// A resource that was stored but whose name game.ini did not take: a success with a caveat.
Result NameNotRecorded(const ResourceBlob& blob, const Result& why) {
    return Result::Warning(
        ResourceLabel(blob.type, blob.number) +
        " was saved, but its name could not be written to game.ini: " + why.Text());
}

// Whether `record` already sits at `offset` of a package's bytes.
bool HoldsRecord(const std::vector<std::uint8_t>& package, std::uint32_t offset,
                 const std::vector<std::uint8_t>& record) {
    return offset <= package.size() && record.size() <= package.size() - offset &&
           std::equal(record.begin(), record.end(), package.begin() + offset);
}

}  // namespace

std::string SaveFailureMessage(const Result& result) {
    char head[64];
    std::snprintf(head, sizeof head, "There was an error writing the resource: 0x%x\n",
                  static_cast<unsigned>(result.code));
    std::string text = head + result.Text();
    if (result.code == kAccessDenied) {
        text += "\nThe file may be in use. Maybe the game is running?";
    }
    return text;
}

Result FinishInterruptedWrite(const std::filesystem::path& folder) {
    std::string done;
    return RecoverInterruptedWrite(folder, done);
}

Result StoreResource(const std::filesystem::path& folder, const ResourceBlob& blob,
                     StoredPlace* place) {
    std::vector<StoredPlace> places;
    Result r = StoreResources(folder, {blob}, &places);
    if (r && place != nullptr && !places.empty()) *place = places.front();
    return r;
}

Result StoreResources(const std::filesystem::path& folder, const std::vector<ResourceBlob>& blobs,
                      std::vector<StoredPlace>* places) {
    if (places != nullptr) places->clear();
    if (folder.empty()) return Result::Fail(kPathNotFound, "No game is open.");
    for (const ResourceBlob& blob : blobs) {
        if (Result r = CheckResourceSize(blob); !r) return r;
        if (!IsStoredType(blob.type) || blob.number < 0 || blob.number > kMaxStoredNumber ||
            blob.package < 0 || blob.package > kMaxPackageNumber) {
            return Result::Fail(kInvalidArg, "A resource needs a type, a number and a package.");
        }
    }
    if (blobs.empty()) return Result::Success();
    if (Result r = FinishInterruptedWrite(folder); !r) return r;

    const auto mapPath = MapFilePath(folder);
    Result r = CheckWritable(mapPath);
    std::vector<std::uint8_t> map;
    std::vector<ResourceMapEntry> entries;
    if (r) r = ReadWholeFile(mapPath, map);
    if (r) r = ReadIntactMap(folder, map, entries);
    if (!r) return r;

    // Each package in the order first written to, read once.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> packages;
    std::vector<StoredPlace> placed;
    std::set<int> written;  // packages that gain a record
    for (const ResourceBlob& blob : blobs) {
        const auto packagePath = PackageFilePath(folder, blob.package);
        auto it = std::find_if(packages.begin(), packages.end(),
                               [&](const auto& p) { return p.first == blob.package; });
        if (it == packages.end()) {
            std::vector<std::uint8_t> bytes;
            r = CheckWritable(packagePath);
            if (r) r = ReadWholeFile(packagePath, bytes);
            if (!r) return r;
            packages.emplace_back(blob.package, std::move(bytes));
            it = std::prev(packages.end());
        }
        std::vector<std::uint8_t>& package = it->second;
        const auto record = PackageRecord(blob);
        // The current copy is the first entry of the type and number, counting the ones put
        // in front by this store.
        const auto current = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.Type() == blob.type && e.Number() == blob.number;
        });
        if (current != entries.end() && current->Package() == blob.package &&
            HoldsRecord(package, current->Offset(), record)) {
            placed.push_back({current->Offset(), false});
            continue;
        }
        if (package.size() > kMaxPackageOffset) {
            return Result::Fail(kFail, packagePath.filename().string() +
                                           " is full: a package can hold at most 64 MB.");
        }
        const auto offset = static_cast<std::uint32_t>(package.size());
        package.insert(package.end(), record.begin(), record.end());
        const auto entry = ResourceMapEntry::Make(blob.type, blob.number, blob.package, offset);
        const auto encoded = entry.Encode();
        map.insert(map.begin(), encoded.begin(), encoded.end());
        entries.insert(entries.begin(), entry);
        placed.push_back({offset, true});
        written.insert(blob.package);
    }

    if (!written.empty()) {
        FileReplacement replacement(folder);
        for (const auto& [number, package] : packages) {
            if (r && written.count(number))
                r = replacement.Stage(PackageFilePath(folder, number), package);
        }
        if (r) r = replacement.Stage(mapPath, map);
        if (r) r = replacement.Commit();
    }
    if (r && places != nullptr) *places = std::move(placed);
    return r;
}

// Bytes equal to the current copy in the same package are not written again: nothing is
// added and no listener is told, so saving an unchanged resource leaves the game as it was.
Result ResourceMap::Save(const ResourceBlob& blob) {
    if (impl_->batchDepth > 0) {
        impl_->batchQueue.push_back(blob);
        return Result::Success();
    }
    StoredPlace place;
    Result r = StoreResource(impl_->folder, blob, &place);
    if (!r) return Result::Fail(r.code, SaveFailureMessage(r));
    // The name goes to game.ini only once the resource is stored.
    Result named = HasGame() ? impl_->game.SetResourceName(blob) : Result::Success();
    if (place.written) impl_->Added(blob);
    return named ? Result::Success() : NameNotRecorded(blob, named);
}

Result ResourceMap::SaveAll(const std::vector<ResourceBlob>& blobs) {
    if (impl_->batchDepth > 0) {
        impl_->batchQueue.insert(impl_->batchQueue.end(), blobs.begin(), blobs.end());
        return Result::Success();
    }
    std::vector<StoredPlace> places;
    Result r = StoreResources(impl_->folder, blobs, &places);
    if (!r) return r;
    Result firstUnnamed;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const ResourceBlob& blob = blobs[i];
        Result named = HasGame() ? impl_->game.SetResourceName(blob) : Result::Success();
        if (!named && !firstUnnamed.HasNews()) firstUnnamed = NameNotRecorded(blob, named);
        if (i < places.size() && places[i].written) impl_->Added(blob);
    }
    return firstUnnamed;
}

void ResourceMap::BeginBatch() {
    ++impl_->batchDepth;
}

Result ResourceMap::EndBatch() {
    if (impl_->batchDepth == 0) return Result::Success();
    if (--impl_->batchDepth > 0) return Result::Success();
    std::set<ResourceType> types;
    auto queue = std::move(impl_->batchQueue);
    impl_->batchQueue.clear();
    Result first;  // the first failed store's code
    std::string failures, unnamed;
    int failed = 0;
    for (const auto& blob : queue) {
        StoredPlace place;
        Result r = StoreResource(impl_->folder, blob, &place);
        if (r) {
            if (place.written) types.insert(blob.type);
            if (Result named = impl_->game.SetResourceName(blob); !named) {
                unnamed += "\n" + NameNotRecorded(blob, named).Text();
            }
            continue;
        }
        // A failed save does not stop the others; every failure is told at the end.
        if (failed == 0) first = r;
        ++failed;
        failures += "\n" + ResourceLabel(blob.type, blob.number) + ": " + r.Text();
        LogMessage("Failed to save %s in a batch: %s",
                   ResourceLabel(blob.type, blob.number).c_str(), r.Text().c_str());
    }
    for (ResourceType type : types) {
        if (TypeIndex(type) < kTrackedTypeCount) {
            impl_->Notify([&](ResourceListener& l) { l.OnTypeReloaded(type); });
        }
    }
    if (failed == 0)
        return unnamed.empty() ? Result::Success() : Result::Warning(unnamed.substr(1));
    std::string text = std::to_string(failed) + " of " + std::to_string(queue.size()) +
                       (queue.size() == 1 ? " resource" : " resources") +
                       " could not be saved:" + failures + unnamed;
    return Result::Fail(first.code, text);
}

}  // namespace wf
