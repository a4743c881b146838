#include "core/resources/PackageFile.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/resources/Decompression.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceName.h"

namespace wf {

ResultCode ReadFromPackage(InFile& file, int package, bool sci01Compat, const IniFile* names,
                           ResourceBlob& out) {
    std::uint8_t header[kResourceHeaderSize];
    ResultCode rc = file.ReadExact(header, sizeof header).code;
    if (Failed(rc)) return rc;
    ByteReader r(header);
    std::uint16_t id = r.Word();
    ResourceBlob blob;
    blob.type = TypeOfIndex((id >> kResourceNumberBits) & kMaxStoredType);
    blob.number = id & kMaxStoredNumber;
    blob.storedSizePlus4 = r.Word();
    blob.unpackedSize = r.Word();
    blob.method = r.Word();
    blob.package = package;
    blob.name = ResourceNameIn(names, blob.type, blob.number);

    if (blob.method == 0) {
        blob.data.resize(blob.unpackedSize);
        rc = file.ReadExact(blob.data.data(), blob.data.size()).code;
        if (Failed(rc)) return rc;
    } else {
        if (blob.storedSizePlus4 < 4) return kInvalidData;
        blob.packedData.resize(blob.storedSizePlus4 - 4);
        rc = file.ReadExact(blob.packedData.data(), blob.packedData.size()).code;
        if (Failed(rc)) return rc;
        rc = Decompress(blob, sci01Compat);
        if (Failed(rc)) {
            blob.data.clear();
            return kFail;
        }
    }
    out = std::move(blob);
    return kOk;
}

std::vector<std::uint8_t> PackageRecord(const ResourceBlob& blob) {
    const bool packed = !blob.packedData.empty();
    const auto& payload = packed ? blob.packedData : blob.data;
    ByteStream s;
    s.WriteWord(MakeResourceId(blob.type, blob.number));
    s.WriteWord(static_cast<std::uint16_t>(payload.size() + 4));
    s.WriteWord(static_cast<std::uint16_t>(packed ? blob.unpackedSize : blob.data.size()));
    s.WriteWord(packed ? blob.method : 0);
    s.WriteBytes(payload);
    return s.Take();
}

}  // namespace wf
