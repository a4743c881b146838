/*
 * Reads a resource from the current position of an open package file, and builds the record bytes
 * for writing one back. ReadFromPackage decodes the 8-byte header into a ResourceBlob, then reads
 * either the raw data or the packed bytes and passes the packed bytes to Decompress. Each failure
 * is reworded to name the package, the resource and the offset. PackageRecord writes the header
 * and payload in the same layout that ReadFromPackage reads.
 */
#include "core/resources/PackageFile.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/resources/Decompression.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceName.h"

namespace wf {

namespace {

/// "view.005 in resource.001 at offset 1234"
std::string Where(const ResourceBlob& blob, std::uint64_t offset) {
    return ResourceLabel(blob.type, blob.number) + " in " + PackageFileName(blob.package) +
           " at offset " + std::to_string(offset);
}

/// A short read names what was cut off; other read failures keep their own words.
Result ReadFailure(Result r, const std::string& what) {
    if (r.code == kEndOfFile) return Result::Fail(kEndOfFile, what);
    return r;
}

}  // namespace

Result ReadFromPackage(InFile& file, int package, bool sci01Compat, const IniFile* names,
                       ResourceBlob& out) {
    // Taken before the header is read, so every message names where the resource starts, not where
    // the read stopped.
    const std::uint64_t offset = file.Position();
    std::uint8_t header[kResourceHeaderSize];
    if (Result r = file.ReadExact(header, sizeof header); !r) {
        const std::string name = PackageFileName(package);
        return ReadFailure(std::move(r),
                           offset >= file.Size()
                               ? name + " holds " + std::to_string(file.Size()) +
                                     " bytes: it ends before the resource at offset " +
                                     std::to_string(offset) + "."
                               : name + " ends inside the header of the resource at offset " +
                                     std::to_string(offset) + ".");
    }
    ByteReader r(header);
    std::uint16_t id = r.Word();
    ResourceBlob blob;
    blob.type = TypeOfIndex((id >> kResourceNumberBits) & kMaxStoredType);
    // Same id layout as a map record: the number is in the low bits and the type is above it.
    blob.number = id & kMaxStoredNumber;
    blob.storedSizePlus4 = r.Word();
    blob.unpackedSize = r.Word();
    blob.method = r.Word();
    blob.package = package;
    blob.name = ResourceNameIn(names, blob.type, blob.number);

    // Worded only on failure: every resource of a listing passes through here.
    const auto cutOff = [&] {
        return PackageFileName(package) + " ends inside " + Where(blob, offset) + ".";
    };
    if (blob.method == 0) {
        blob.data.resize(blob.unpackedSize);
        if (Result r = file.ReadExact(blob.data.data(), blob.data.size()); !r) {
            return ReadFailure(std::move(r), cutOff());
        }
    } else {
        // The stored size counts 4 bytes more than the packed data; for example, 0x0104 means 256
        // packed bytes. Below 4 the subtraction would give a negative size, so such headers are
        // rejected before any resize.
        if (blob.storedSizePlus4 < 4) {
            return Result::Fail(kInvalidData,
                                Where(blob, offset) + " has an impossible stored size.");
        }
        blob.packedData.resize(blob.storedSizePlus4 - 4);
        if (Result r = file.ReadExact(blob.packedData.data(), blob.packedData.size()); !r) {
            return ReadFailure(std::move(r), cutOff());
        }
        if (Result r = Decompress(blob, sci01Compat); !r) {
            return Result::Fail(r.code, Where(blob, offset) + " is damaged: " + r.Text());
        }
    }
    out = std::move(blob);
    return Result::Success();
}

std::vector<std::uint8_t> PackageRecord(const ResourceBlob& blob) {
    const bool packed = !blob.packedData.empty();
    const auto& payload = packed ? blob.packedData : blob.data;
    ByteStream s;
    s.WriteWord(MakeResourceId(blob.type, blob.number));
    s.WriteWord(static_cast<std::uint16_t>(payload.size() + 4));
    // For an unpacked blob the size comes from the data length, not from unpackedSize, so the
    // header matches the bytes that follow.
    s.WriteWord(static_cast<std::uint16_t>(packed ? blob.unpackedSize : blob.data.size()));
    s.WriteWord(packed ? blob.method : 0);
    s.WriteBytes(payload);
    return s.Take();
}

}  // namespace wf
