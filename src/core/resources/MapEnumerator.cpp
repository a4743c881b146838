#include "core/resources/MapEnumerator.h"

#include "core/base/Log.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"

namespace wf {

MapEnumerator::MapEnumerator(std::filesystem::path folder, bool sci01Compat,
                             RecencyTracker* tracker, std::uint32_t typeMask,
                             std::shared_ptr<const IniFile> names)
    : folder_(std::move(folder)),
      sci01_(sci01Compat),
      tracker_(tracker),
      mask_(typeMask),
      names_(std::move(names)) {}

ResultCode MapEnumerator::OpenMap() {
    if (map_.IsOpen()) return kOk;
    ResultCode rc = folder_.empty() ? kPathNotFound : map_.Open(MapFilePath(folder_)).code;
    if (Failed(rc)) {
        LogMessage("Failed to open resource map for folder %s: %x", folder_.c_str(),
                   static_cast<unsigned>(rc));
    }
    return rc;
}

ResultCode MapEnumerator::Next(ResourceBlob& out, int number) {
    lastType_.reset();
    if (reachedEnd_) return kFail;
    ResultCode rc = OpenMap();
    if (Failed(rc)) {
        LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(rc));
        return rc;
    }
    for (;;) {
        std::uint8_t record[kMapEntrySize];
        std::size_t got = 0;
        rc = map_.Read(record, sizeof record, got).code;
        if (Succeeded(rc) && got < sizeof record) {
            reachedEnd_ = true;  // the normal end of every walk
            rc = kFail;
        }
        if (Failed(rc)) {
            LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(rc));
            return rc;
        }
        ResourceMapEntry entry = ResourceMapEntry::Decode(record);
        if (entry.IsTerminator()) continue;
        if (!(mask_ & TypeMaskBit(entry.Type()))) continue;
        if (number != kNoNumber && number != entry.Number()) continue;
        lastType_ = entry.Type();

        int package = entry.Package();
        if (package != openPackage_ || !package_.IsOpen()) {
            openPackage_ = -1;
            auto path = PackageFilePath(folder_, package);
            rc = package_.Open(path).code;
            if (Failed(rc)) {
                LogMessage("Couldn't open %s: %x", path.c_str(), static_cast<unsigned>(rc));
                LogMessage("Failed to open resource package %d: %x", package,
                           static_cast<unsigned>(rc));
                return rc;
            }
            openPackage_ = package;
        }
        package_.Seek(entry.Offset());
        ResourceBlob blob;
        rc = ReadFromPackage(package_, package, sci01_, names_.get(), blob);
        if (Failed(rc)) {
            LogMessage("Failed to create resource data: %x", static_cast<unsigned>(rc));
            LogMessage("Failed to read resource entry: %x", static_cast<unsigned>(rc));
            return rc;
        }
        if (tracker_) tracker_->Add(blob);
        out = std::move(blob);
        return kOk;
    }
}

}  // namespace wf
