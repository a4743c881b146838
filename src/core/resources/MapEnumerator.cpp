/*
 * Walks resource.map one six-byte record at a time and turns each wanted record into a
 * ResourceBlob read from its package. Next opens the map on first use and filters records by the
 * type mask and an optional number. It reuses the open package file while records name the same
 * package, and hands each loaded blob to the tracker if there is one. The map position and the
 * open package persist between calls, so each Next resumes after the record the previous call
 * returned.
 */
#include "core/resources/MapEnumerator.h"

#include "core/base/Log.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceFile.h"

namespace wf {
namespace {

constexpr const char* kEndOfMap = "The end of resource.map was reached.";

}  // namespace

MapEnumerator::MapEnumerator(std::filesystem::path folder, bool sci01Compat,
                             RecencyTracker* tracker, std::uint32_t typeMask,
                             std::shared_ptr<const IniFile> names)
    : folder_(std::move(folder)),
      sci01_(sci01Compat),
      tracker_(tracker),
      mask_(typeMask),
      names_(std::move(names)) {}

Result MapEnumerator::OpenMap() {
    // A later call keeps the open map and its position rather than restarting the walk.
    if (map_.IsOpen()) return Result::Success();
    Result r = folder_.empty() ? Result::Fail(kPathNotFound, "No game is open.")
                               : map_.Open(MapFilePath(folder_));
    if (!r) {
        LogMessage("Failed to open resource map for folder %s: %x", folder_.c_str(),
                   static_cast<unsigned>(r.code));
    }
    return r;
}

Result MapEnumerator::Next(ResourceBlob& out, int number) {
    // Cleared first, so a failure on the map itself, before any record matches, reports no type.
    lastType_.reset();
    if (reachedEnd_) return Result::Fail(kFail, kEndOfMap);
    if (Result r = OpenMap(); !r) {
        LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(r.code));
        return r;
    }
    for (;;) {
        std::uint8_t record[kMapEntrySize];
        std::size_t got = 0;
        Result r = map_.Read(record, sizeof record, got);
        // Any short read, including zero bytes at end of file, ends the map. reachedEnd_ then
        // makes every later call fail at once without reading.
        if (r && got < sizeof record) {
            reachedEnd_ = true;  // the normal end of every walk
            r = Result::Fail(kFail, kEndOfMap);
        }
        if (!r) {
            LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(r.code));
            return r;
        }
        ResourceMapEntry entry = ResourceMapEntry::Decode(record);
        if (entry.IsTerminator()) continue;
        if (!(mask_ & TypeMaskBit(entry.Type()))) continue;
        if (number != kNoNumber && number != entry.Number()) continue;
        lastType_ = entry.Type();

        int package = entry.Package();
        if (package != openPackage_ || !package_.IsOpen()) {
            // Reset before the open, so a failed open leaves no package marked as current and the
            // next matching record tries again.
            openPackage_ = -1;
            auto path = PackageFilePath(folder_, package);
            if (Result opened = package_.Open(path); !opened) {
                const auto code = static_cast<unsigned>(opened.code);
                LogMessage("Couldn't open %s: %x", path.c_str(), code);
                LogMessage("Failed to open resource package %d: %x", package, code);
                return Result::Fail(opened.code, ResourceLabel(entry.Type(), entry.Number()) +
                                                     ": " + opened.Text());
            }
            openPackage_ = package;
        }
        ResourceBlob blob;
        r = package_.Seek(entry.Offset());
        if (r) r = ReadFromPackage(package_, package, sci01_, names_.get(), blob);
        if (!r) {
            LogMessage("Failed to create resource data: %x", static_cast<unsigned>(r.code));
            LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(r.code));
            return r;
        }
        if (tracker_) tracker_->Add(blob);
        out = std::move(blob);
        return Result::Success();
    }
}

}  // namespace wf
