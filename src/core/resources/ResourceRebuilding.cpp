// Rebuilding: the newest copy of every resource (types 0..11, numbers 0..999) is copied, with
// its stored bytes unchanged, into a fresh package 1 and a fresh map in the old map's order.
// Other packages stay on disk but nothing refers to them any more.
#include <array>
#include <bitset>
#include <cstdio>

#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceWriteSteps.h"

namespace wf {
namespace {

constexpr int kRebuildPackage = 1;

// Writes the new package and map into their staging files.
ResultCode BuildStaging(const std::filesystem::path& folder, bool sci01,
                        const std::vector<ResourceMapEntry>& entries,
                        const std::filesystem::path& packageStaging,
                        const std::filesystem::path& mapStaging) {
    std::array<std::bitset<kMaxResourceNumber + 1>, kTrackedTypeCount> seen;
    std::vector<ResourceMapEntry> newMap;
    std::vector<std::uint8_t> newPackage;
    InFile package;
    int openPackage = -1;
    for (const auto& e : entries) {
        if (TypeIndex(e.Type()) >= kTrackedTypeCount || e.Number() > kMaxResourceNumber) continue;
        if (seen[TypeIndex(e.Type())][e.Number()]) continue;
        seen[TypeIndex(e.Type())][e.Number()] = true;

        ResultCode rc = kOk;
        if (e.Package() != openPackage) {
            openPackage = -1;
            rc = package.Open(PackageFilePath(folder, e.Package()));
            if (Succeeded(rc)) openPackage = e.Package();
        }
        ResourceBlob blob;
        if (Succeeded(rc)) {
            package.Seek(e.Offset());
            rc = ReadFromPackage(package, e.Package(), sci01, nullptr, blob);
        }
        if (Failed(rc)) {
            LogMessage("Failed to create resource while rebuilding resources. %x",
                       static_cast<unsigned>(rc));
            return rc;
        }
        if (newPackage.size() > kMaxPackageOffset) return kFail;
        ResourceMapEntry moved;
        moved.id = e.id;
        moved.location = ResourceMapEntry::Make(ResourceType::View, 0, kRebuildPackage,
                                                static_cast<std::uint32_t>(newPackage.size()))
                             .location;
        newMap.push_back(moved);
        auto record = PackageRecord(blob);
        newPackage.insert(newPackage.end(), record.begin(), record.end());
    }
    ResultCode rc = WriteWholeFile(packageStaging, newPackage);
    if (Succeeded(rc)) rc = WriteWholeFile(mapStaging, EncodeMap(newMap));
    return rc;
}

}  // namespace

ResultCode ResourceMap::Rebuild(bool showErrors) {
    const auto& folder = impl_->folder;
    ResultCode rc = folder.empty() ? kPathNotFound : kOk;
    const auto mapPath = folder.empty() ? std::filesystem::path() : MapFilePath(folder);
    const auto packagePath =
        folder.empty() ? std::filesystem::path() : PackageFilePath(folder, kRebuildPackage);
    const auto mapStaging = StagingPath(mapPath);
    const auto packageStaging = StagingPath(packagePath);

    std::vector<ResourceMapEntry> entries;
    if (Succeeded(rc)) rc = ReadMapEntries(mapPath, true, entries);
    // Replacing a read-only file would go around its protection.
    if (Succeeded(rc)) rc = CheckWritable(mapPath);
    if (Succeeded(rc) && std::filesystem::exists(packagePath)) rc = CheckWritable(packagePath);
    if (Succeeded(rc)) rc = BuildStaging(folder, impl_->sci01, entries, packageStaging, mapStaging);

    bool replacing = false;
    if (Succeeded(rc)) {
        replacing = true;
        rc = ReplaceFile(packageStaging, packagePath);
        if (Succeeded(rc)) rc = ReplaceFile(mapStaging, mapPath);
    }
    if (Failed(rc)) {
        if (!folder.empty()) RemoveStaging({mapStaging, packageStaging});
        if (showErrors) {
            char text[160];
            std::snprintf(text, sizeof text, "An error occured while rebuilding resources: %x%s",
                          static_cast<unsigned>(rc),
                          replacing ? ". Resources may be corrupt." : "");
            impl_->sink->Warning(text);
        }
        return rc;
    }
    impl_->Notify([](ResourceListener& l) { l.OnMapReloaded(); });
    return kOk;
}

}  // namespace wf
