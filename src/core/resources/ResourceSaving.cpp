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

Result StoreResource(const std::filesystem::path& folder, const ResourceBlob& blob) {
    return StoreResources(folder, {blob});
}

Result StoreResources(const std::filesystem::path& folder, const std::vector<ResourceBlob>& blobs) {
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
        if (package.size() > kMaxPackageOffset) {
            return Result::Fail(kFail, packagePath.filename().string() +
                                           " is full: a package can hold at most 64 MB.");
        }
        const auto offset = static_cast<std::uint32_t>(package.size());
        const auto record = PackageRecord(blob);
        package.insert(package.end(), record.begin(), record.end());
        const auto entry =
            ResourceMapEntry::Make(blob.type, blob.number, blob.package, offset).Encode();
        map.insert(map.begin(), entry.begin(), entry.end());
    }

    FileReplacement replacement(folder);
    for (const auto& [number, package] : packages) {
        if (r) r = replacement.Stage(PackageFilePath(folder, number), package);
    }
    if (r) r = replacement.Stage(mapPath, map);
    if (r) r = replacement.Commit();
    return r;
}

Result ResourceMap::Save(const ResourceBlob& blob) {
    if (impl_->batchDepth > 0) {
        impl_->batchQueue.push_back(blob);
        return Result::Success();
    }
    Result r = StoreResource(impl_->folder, blob);
    if (!r) return Result::Fail(r.code, SaveFailureMessage(r));
    // The name goes to game.ini only once the resource is stored.
    Result named = HasGame() ? impl_->game.SetResourceName(blob) : Result::Success();
    impl_->tracker.Add(blob, true);
    impl_->Notify([&](ResourceListener& l) { l.OnResourceAdded(blob); });
    return named ? Result::Success() : NameNotRecorded(blob, named);
}

Result ResourceMap::SaveAll(const std::vector<ResourceBlob>& blobs) {
    if (impl_->batchDepth > 0) {
        impl_->batchQueue.insert(impl_->batchQueue.end(), blobs.begin(), blobs.end());
        return Result::Success();
    }
    Result r = StoreResources(impl_->folder, blobs);
    if (!r) return r;
    Result firstUnnamed;
    for (const ResourceBlob& blob : blobs) {
        Result named = HasGame() ? impl_->game.SetResourceName(blob) : Result::Success();
        if (!named && !firstUnnamed.HasNews()) firstUnnamed = NameNotRecorded(blob, named);
        impl_->tracker.Add(blob, true);
        impl_->Notify([&](ResourceListener& l) { l.OnResourceAdded(blob); });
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
        Result r = StoreResource(impl_->folder, blob);
        if (r) {
            types.insert(blob.type);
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
