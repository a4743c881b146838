// Deleting one copy of a resource: the copy is found by its bytes, cut out of a staged copy of
// its package, and the map is rewritten without every entry at that offset and with the later
// offsets of that package moved down; both files are replaced together.
#include <cstdio>

#include "core/base/FileIo.h"
#include "core/resources/GameCheck.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceWriteSteps.h"
#include "core/resources/WriteJournal.h"

namespace wf {
namespace {

// Finds the first entry of the blob's type, number and package whose bytes are the blob's.
bool FindCopy(const std::filesystem::path& folder, bool sci01,
              const std::vector<ResourceMapEntry>& entries, const ResourceBlob& blob,
              std::uint32_t& offset, std::uint32_t& length) {
    InFile package;
    if (!package.Open(PackageFilePath(folder, blob.package))) return false;
    for (const auto& e : entries) {
        if (e.Type() != blob.type || e.Number() != blob.number || e.Package() != blob.package) {
            continue;
        }
        ResourceBlob copy;
        if (!package.Seek(e.Offset()) ||
            !ReadFromPackage(package, e.Package(), sci01, nullptr, copy)) {
            continue;
        }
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

// Cuts the copy out of its package and the map; a failure's message is what the user is told.
Result DeleteCopy(const std::filesystem::path& folder, bool sci01, const ResourceBlob& blob) {
    if (folder.empty()) return Result::Fail(kPathNotFound, "No game is open.");
    if (Result r = FinishInterruptedWrite(folder); !r) return r;
    const auto mapPath = MapFilePath(folder);
    const auto packagePath = PackageFilePath(folder, blob.package);

    std::vector<std::uint8_t> mapBytes;
    std::vector<ResourceMapEntry> entries;
    if (Result r = ReadWholeFile(mapPath, mapBytes); !r) return r;
    // The entries are listed even of a damaged game: a copy to delete is found by its bytes.
    (void)ReadIntactMap(folder, mapBytes, entries);
    std::uint32_t offset = 0, length = 0;
    if (!FindCopy(folder, sci01, entries, blob, offset, length)) {
        return Result::Fail(kInvalidArg, "Resource not found.");
    }

    std::vector<std::uint8_t> package;
    if (Result r = ReadWholeFile(packagePath, package); !r) return r;
    if (package.size() < static_cast<std::uint64_t>(offset) + length) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Deleting resource\nThe resource map or resource package is corrupt!\n"
                      "Size of resource.%03d: $%x bytes.  Package offset: $%x   Resource "
                      "length: $%x bytes",
                      blob.package, static_cast<unsigned>(package.size()), offset, length);
        return Result::Fail(kFail, text);
    }
    // Replacing a read-only file would go around its protection; a damaged game would carry
    // its damage into the new files.
    Result r = CheckWritable(mapPath);
    if (r) r = CheckWritable(packagePath);
    if (r) r = ReadIntactMap(folder, mapBytes, entries);
    if (!r) return r;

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

    FileReplacement replacement(folder);
    r = replacement.Stage(mapPath, EncodeMap(kept));
    if (r) r = replacement.Stage(packagePath, package);
    if (r) r = replacement.Commit();
    return r;
}

}  // namespace

Result ResourceMap::Delete(const ResourceBlob& blob) {
    Result r = DeleteCopy(impl_->folder, impl_->sci01, blob);
    if (!r) {
        if (r.code != kInvalidArg && r.code != kFail) {
            r.message =
                "Unable to delete " + ResourceLabel(blob.type, blob.number) + ":\n" + r.Text();
        }
        return r;
    }
    impl_->tracker.Remove(blob);
    impl_->Notify([&](ResourceListener& l) { l.OnResourceDeleted(blob); });
    return Result::Success();
}

}  // namespace wf
