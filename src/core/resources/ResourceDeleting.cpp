// Deleting one copy of a resource: the copy is found by its bytes, cut out of a staging copy
// of its package, and the map is rewritten without every entry at that offset and with the
// later offsets of that package moved down.
#include <cstdio>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceWriteSteps.h"

namespace wf {
namespace {

// Finds the first entry of the blob's type, number and package whose bytes are the blob's.
bool FindCopy(const std::filesystem::path& folder, bool sci01,
              const std::vector<ResourceMapEntry>& entries, const ResourceBlob& blob,
              std::uint32_t& offset, std::uint32_t& length) {
    InFile package;
    if (Failed(package.Open(PackageFilePath(folder, blob.package)))) return false;
    for (const auto& e : entries) {
        if (e.Type() != blob.type || e.Number() != blob.number || e.Package() != blob.package) {
            continue;
        }
        package.Seek(e.Offset());
        ResourceBlob copy;
        if (Failed(ReadFromPackage(package, e.Package(), sci01, nullptr, copy))) continue;
        // A resource whose method cannot be decoded has no unpacked bytes to compare, so its
        // stored bytes tell its copies apart.
        bool undecoded = blob.data.empty() && !blob.packedData.empty();
        if (copy.unpackedSize == blob.unpackedSize && copy.data == blob.data &&
            (!undecoded || copy.packedData == blob.packedData)) {
            offset = e.Offset();
            length = copy.storedSizePlus4 + 4;
            return true;
        }
    }
    return false;
}

}  // namespace

ResultCode ResourceMap::Delete(const ResourceBlob& blob) {
    const auto& folder = impl_->folder;
    if (folder.empty()) return kPathNotFound;
    const auto mapPath = MapFilePath(folder);
    const auto packagePath = PackageFilePath(folder, blob.package);

    std::vector<ResourceMapEntry> entries;
    ResultCode rc = ReadMapEntries(mapPath, true, entries);
    if (Failed(rc)) return rc;
    std::uint32_t offset = 0, length = 0;
    if (!FindCopy(folder, impl_->sci01, entries, blob, offset, length)) {
        impl_->sink->Warning("Resource not found.");
        return kInvalidArg;
    }

    std::vector<std::uint8_t> package;
    rc = ReadWholeFile(packagePath, package);
    if (Failed(rc)) return rc;
    if (package.size() < static_cast<std::uint64_t>(offset) + length) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Deleting resource\nThe resource map or resource package is corrupt!\n"
                      "Size of resource.%03d: $%x bytes.  Package offset: $%x   Resource "
                      "length: $%x bytes",
                      blob.package, static_cast<unsigned>(package.size()), offset, length);
        impl_->sink->Warning(text);
        return kFail;
    }
    // Replacing a read-only file would go around its protection.
    rc = CheckWritable(mapPath);
    if (Succeeded(rc)) rc = CheckWritable(packagePath);
    if (Failed(rc)) return rc;

    package.erase(package.begin() + offset, package.begin() + offset + length);
    std::vector<ResourceMapEntry> kept;
    kept.reserve(entries.size());
    for (auto e : entries) {
        if (e.Package() == blob.package) {
            if (e.Offset() == offset) continue;
            if (e.Offset() > offset) {
                e = ResourceMapEntry::Make(e.Type(), e.Number(), e.Package(), e.Offset() - length);
            }
        }
        kept.push_back(e);
    }

    const auto mapStaging = StagingPath(mapPath);
    const auto packageStaging = StagingPath(packagePath);
    rc = WriteWholeFile(packageStaging, package);
    if (Succeeded(rc)) rc = WriteWholeFile(mapStaging, EncodeMap(kept));
    if (Succeeded(rc)) rc = ReplaceFile(mapStaging, mapPath);
    if (Succeeded(rc)) rc = ReplaceFile(packageStaging, packagePath);
    if (Failed(rc)) {
        RemoveStaging({mapStaging, packageStaging});
        return rc;
    }
    impl_->tracker.Remove(blob);
    impl_->Notify([&](ResourceListener& l) { l.OnResourceDeleted(blob); });
    return kOk;
}

}  // namespace wf
