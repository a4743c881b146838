// Saving resources: each save appends the resource to a staging copy of its package, puts its
// entry first in a staging copy of resource.map, and renames both copies over the live files
// (package first). Batches queue the saves and write them when the outermost batch ends.
#include <cstdio>
#include <set>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceWriteSteps.h"

namespace wf {

std::string SaveFailureMessage(ResultCode rc) {
    char head[64];
    std::snprintf(head, sizeof head, "There was an error writing the resource: 0x%x\n",
                  static_cast<unsigned>(rc));
    std::string text = head + ResultMessage(rc);
    if (rc == kAccessDenied) text += "\nThe file may be in use. Maybe the game is running?";
    return text;
}

ResultCode StageLiveFile(const std::filesystem::path& live, std::filesystem::path& staging) {
    ResultCode rc = CheckWritable(live);
    if (Failed(rc)) return rc;
    staging = StagingPath(live);
    return CopyFileOver(live, staging);
}

void RemoveStaging(std::initializer_list<std::filesystem::path> paths) {
    for (const auto& p : paths) {
        if (p.empty()) continue;
        std::error_code ignored;
        std::filesystem::remove(p, ignored);
    }
}

ResultCode AppendStagedResource(const std::filesystem::path& folder, const ResourceBlob& blob,
                                bool& appended) {
    appended = false;
    if (folder.empty()) return kPathNotFound;
    ResultCode rc = CheckResourceSize(blob);
    if (Failed(rc)) return rc;
    if (!IsStoredType(blob.type) || blob.number < 0 || blob.number > kMaxStoredNumber ||
        blob.package < 0 || blob.package > kMaxPackageNumber) {
        return kInvalidArg;
    }

    const auto mapPath = MapFilePath(folder);
    const auto packagePath = PackageFilePath(folder, blob.package);
    std::filesystem::path mapStaging, packageStaging;
    rc = StageLiveFile(mapPath, mapStaging);
    if (Succeeded(rc)) rc = StageLiveFile(packagePath, packageStaging);

    std::vector<std::uint8_t> map;
    std::uint64_t offset = 0;
    if (Succeeded(rc)) {
        rc = AppendToFile(packageStaging, PackageRecord(blob), kMaxPackageOffset, offset);
    }
    if (Succeeded(rc)) rc = ReadWholeFile(mapStaging, map);
    if (Succeeded(rc)) {
        auto entry = ResourceMapEntry::Make(blob.type, blob.number, blob.package,
                                            static_cast<std::uint32_t>(offset));
        auto bytes = entry.Encode();
        map.insert(map.begin(), bytes.begin(), bytes.end());
        rc = WriteWholeFile(mapStaging, map);
    }
    if (Succeeded(rc)) {
        appended = true;
        rc = ReplaceFile(packageStaging, packagePath);
        if (Succeeded(rc)) rc = ReplaceFile(mapStaging, mapPath);
    }
    if (Failed(rc)) RemoveStaging({mapStaging, packageStaging});
    return rc;
}

ResultCode ResourceMap::Save(const ResourceBlob& blob) {
    if (impl_->batchDepth > 0) {
        impl_->batchQueue.push_back(blob);
        return kOk;
    }
    bool appended = false;
    ResultCode rc = AppendStagedResource(impl_->folder, blob, appended);
    if (HasGame()) impl_->game.SetResourceName(blob);
    if (Succeeded(rc)) {
        impl_->tracker.Add(blob, true);
        impl_->Notify([&](ResourceListener& l) { l.OnResourceAdded(blob); });
    } else {
        impl_->sink->Warning(SaveFailureMessage(rc));
    }
    return rc;
}

void ResourceMap::BeginBatch() {
    ++impl_->batchDepth;
}

ResultCode ResourceMap::EndBatch() {
    if (impl_->batchDepth == 0) return kOk;
    if (--impl_->batchDepth > 0) return kOk;
    ResultCode last = kOk;
    std::set<ResourceType> types;
    auto queue = std::move(impl_->batchQueue);
    impl_->batchQueue.clear();
    for (const auto& blob : queue) {
        bool appended = false;
        last = AppendStagedResource(impl_->folder, blob, appended);
        if (appended) {
            impl_->game.SetResourceName(blob);
            types.insert(blob.type);
        }
    }
    for (ResourceType type : types) {
        if (TypeIndex(type) < kTrackedTypeCount) {
            impl_->Notify([&](ResourceListener& l) { l.OnTypeReloaded(type); });
        }
    }
    return last;
}

}  // namespace wf
