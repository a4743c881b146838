#include "core/resources/ResourceFile.h"

#include <cstdio>

#include "core/base/FileIo.h"
#include "core/resources/ResourceType.h"

namespace wf {

ResultCode ReadResourceFile(const std::filesystem::path& path, int package, int number,
                            ResourceBlob& out) {
    InFile file;
    ResultCode rc = file.Open(path);
    if (Failed(rc)) return rc;
    std::uint8_t header[2];
    rc = file.ReadExact(header, sizeof header);
    if (Failed(rc)) return rc == kEndOfFile ? kInvalidData : rc;
    if (!(header[0] & 0x80)) return kInvalidData;

    ResourceBlob blob;
    blob.type = TypeOfIndex((header[0] & 0x7F) + 256 * header[1]);
    blob.number = number;
    blob.package = package;
    blob.method = 0;
    blob.unpackedSize = static_cast<std::uint16_t>(file.Size() - 2);
    blob.storedSizePlus4 = blob.unpackedSize + 4;
    blob.data.resize(blob.unpackedSize);
    rc = file.ReadExact(blob.data.data(), blob.data.size());
    if (Failed(rc)) return rc;
    out = std::move(blob);
    return kOk;
}

ResultCode WriteResourceFile(const ResourceBlob& blob, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(blob.data.size() + 2);
    bytes.push_back(static_cast<std::uint8_t>((TypeIndex(blob.type) + 0x80) & 0xFF));
    bytes.push_back(0);
    bytes.insert(bytes.end(), blob.data.begin(), blob.data.end());
    return WriteFileAtomic(path, bytes);
}

std::string ResourceFileName(ResourceType type, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%s.%03d", TypeLowerName(type), number);
    return name;
}

}  // namespace wf
