/*
 * Reads and writes resource files and builds the names used for them and in messages. Reading
 * checks the header, refuses oversized contents through CheckResourceSize and returns a method-0
 * blob whose two size fields come from the byte count. Writing applies the same size check before
 * building header plus bytes and passing them to WriteFileAtomic. The span overload wraps its
 * bytes with FromBytes and reuses the blob writer.
 */
#include "core/resources/ResourceFile.h"

#include <cstdio>
#include <vector>

#include "core/base/FileIo.h"
#include "core/resources/ResourceSizeCheck.h"
#include "core/resources/ResourceType.h"

namespace wf {

Result ReadResourceFile(const std::filesystem::path& path, int package, int number,
                        ResourceBlob& out) {
    const std::string name = path.filename().string();
    InFile file;
    ResultCode rc = file.Open(path).code;
    if (Failed(rc)) return Result::Fail(rc, "Unable to open " + name + ": " + ResultMessage(rc));
    std::uint8_t header[kResourceFileHeaderSize];
    rc = file.ReadExact(header, sizeof header).code;
    // A file shorter than the header (kEndOfFile) and one whose first byte lacks bit 7 are both
    // reported as not a resource file; any other read error is reported next.
    if (rc == kEndOfFile || (Succeeded(rc) && !(header[0] & 0x80))) {
        return Result::Fail(kInvalidData, name + " is not a resource file.");
    }
    if (Failed(rc)) return Result::Fail(rc, "Unable to read " + name + ": " + ResultMessage(rc));
    // The size is kept whole: a larger file is refused, never cut to 16 bits.
    const std::uint64_t size = file.Size() - kResourceFileHeaderSize;
    if (Result r = CheckResourceSize(static_cast<std::size_t>(size)); !r) return r;

    ResourceBlob blob;
    // The low seven bits of byte 0 and byte 1 as the high byte give the type index: 0x85, 0x00
    // gives index 5.
    blob.type = TypeOfIndex((header[0] & 0x7F) + 256 * header[1]);
    blob.number = static_cast<std::uint16_t>(number);
    blob.package = package;
    blob.method = 0;
    blob.unpackedSize = static_cast<std::uint32_t>(size);
    blob.storedSizePlus4 = blob.unpackedSize + 4;
    blob.data.resize(blob.unpackedSize);
    rc = file.ReadExact(blob.data.data(), blob.data.size()).code;
    if (Failed(rc)) return Result::Fail(rc, "Unable to read " + name + ": " + ResultMessage(rc));
    out = std::move(blob);
    return Result::Success();
}

Result WriteResourceFile(const ResourceBlob& blob, const std::filesystem::path& path) {
    if (Result r = CheckResourceSize(blob.data.size()); !r) return r;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(blob.data.size() + kResourceFileHeaderSize);
    // Type index plus 0x80, kept to 8 bits: index 5 gives 0x85, which ReadResourceFile decodes
    // back to 5; the high byte is always written as 0.
    bytes.push_back(static_cast<std::uint8_t>((TypeIndex(blob.type) + 0x80) & 0xFF));
    bytes.push_back(0);
    bytes.insert(bytes.end(), blob.data.begin(), blob.data.end());
    return WriteFileAtomic(path, bytes);
}

Result WriteResourceFile(ResourceType type, std::span<const std::uint8_t> bytes,
                         const std::filesystem::path& path) {
    // The number stays kNoNumber because the blob writer uses only the type and the bytes.
    return WriteResourceFile(
        ResourceBlob::FromBytes(type, kNoNumber,
                                std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
        path);
}

std::string ResourceFileName(ResourceType type, int number) {
    char name[64];
    // View 5 gives "view.005"; %03d pads but never cuts, so 1234 gives "view.1234".
    std::snprintf(name, sizeof name, "%s.%03d", TypeLowerName(type), number);
    return name;
}

std::string ResourceLabel(ResourceType type, int number) {
    if (IsNamedType(type)) return ResourceFileName(type, number);
    // A type without a name falls back to its index: index 12, number 5 gives "type 12 number 5".
    return "type " + std::to_string(TypeIndex(type)) + " number " + std::to_string(number);
}

}  // namespace wf
