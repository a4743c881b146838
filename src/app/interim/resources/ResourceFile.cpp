/*
 * Reads and writes single-resource files: a two-byte header holding the type, followed by the
 * resource's bytes. Writing goes to a ".tmp" file beside the target that is then renamed over it.
 */
#include "resources/ResourceFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "resources/ResourceType.h"

namespace wf {

ResultCode ReadResourceFile(const std::filesystem::path& path, int package, int number,
                            ResourceBlob& out) {
    std::ifstream file(path, std::ios::binary);
    // When the stream sets no errno, a failed open reports ENOENT.
    if (!file) return ResultFromErrno(errno ? errno : ENOENT);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    if (bytes.size() < 2) return kInvalidData;
    // The first header byte must have its top bit set; the low seven bits with the second byte
    // form the type.
    if (!(bytes[0] & 0x80)) return kInvalidData;
    ResourceBlob blob;
    // For example, header bytes 0x81, 0x00 give type 1.
    blob.type = (bytes[0] & 0x7F) + 256 * bytes[1];
    blob.number = static_cast<std::uint16_t>(number);
    blob.package = package;
    blob.unpackedSize = static_cast<std::uint16_t>(bytes.size() - 2);
    // The package and number come from the caller, not from the file; the stored size is the data
    // size plus four.
    blob.storedSizePlus4 = blob.unpackedSize + 4;
    // The data is the bytes after the two-byte header, as many as unpackedSize counts.
    blob.data.assign(bytes.begin() + 2, bytes.begin() + 2 + blob.unpackedSize);
    out = std::move(blob);
    return kOk;
}

ResultCode WriteResourceFile(const ResourceBlob& blob, const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return ResultFromErrno(errno ? errno : EACCES);
        // The header written sets the top bit of the type's low byte and writes the second byte as
        // zero.
        char header[2] = {static_cast<char>((blob.type + 0x80) & 0xFF), 0};
        file.write(header, 2);
        file.write(reinterpret_cast<const char*>(blob.data.data()),
                   static_cast<std::streamsize>(blob.data.size()));
        // The inner scope closes the stream before the rename below.
        if (!file.flush()) return ResultFromErrno(errno ? errno : EIO);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // When the rename fails, the temporary file is removed and the target is left as it was.
        std::filesystem::remove(temp, ec);
        return ResultFromErrno(EACCES);
    }
    return kOk;
}

std::string ResourceFileName(int type, int number) {
    char name[64];
    // The number is padded to three digits, so type name "pic" with number 5 gives "pic.005".
    std::snprintf(name, sizeof name, "%s.%03d", TypeLowerName(type), number);
    return name;
}

}  // namespace wf
