/*
 * Converts resource.map records between their six little-endian bytes and ResourceMapEntry, and
 * reads or writes whole maps. Make packs a type, number, package and offset into the id and
 * location words. Decode and Encode map the six bytes to the two words and back. ReadMapEntries
 * decodes a file record by record, and EncodeMap writes entries back followed by one terminator.
 */
#include "core/resources/MapEntry.h"

namespace wf {

ResourceMapEntry ResourceMapEntry::Make(ResourceType type, int number, int package,
                                        std::uint32_t offset) {
    ResourceMapEntry e;
    e.id = MakeResourceId(type, number);
    // Fields that are too large are masked, not rejected: package 65 is stored as 1, and an offset
    // above 26 bits loses its high bits.
    e.location = (static_cast<std::uint32_t>(package & 0x3F) << 26) | (offset & kMaxPackageOffset);
    return e;
}

ResourceMapEntry ResourceMapEntry::Decode(const std::uint8_t* b) {
    ResourceMapEntry e;
    e.id = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    e.location = static_cast<std::uint32_t>(b[2]) | (static_cast<std::uint32_t>(b[3]) << 8) |
                 (static_cast<std::uint32_t>(b[4]) << 16) |
                 (static_cast<std::uint32_t>(b[5]) << 24);
    return e;
}

std::array<std::uint8_t, kMapEntrySize> ResourceMapEntry::Encode() const {
    return {static_cast<std::uint8_t>(id & 0xFF),       static_cast<std::uint8_t>(id >> 8),
            static_cast<std::uint8_t>(location & 0xFF), static_cast<std::uint8_t>(location >> 8),
            static_cast<std::uint8_t>(location >> 16),  static_cast<std::uint8_t>(location >> 24)};
}

}  // namespace wf

#include "core/base/FileIo.h"

namespace wf {

Result ReadMapEntries(const std::filesystem::path& path, bool untilTerminator,
                      std::vector<ResourceMapEntry>& out) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (Result r = ReadWholeFile(path, bytes); !r) return r;
    // The loop condition drops a trailing partial record, so a 13-byte file gives two records.
    for (std::size_t at = 0; at + kMapEntrySize <= bytes.size(); at += kMapEntrySize) {
        ResourceMapEntry e = ResourceMapEntry::Decode(&bytes[at]);
        // A record counts as a terminator only when both words are all 0xFF, so a record with an
        // all-0xFF id and any other location is kept.
        if (e.IsTerminator()) {
            if (untilTerminator) break;
            continue;
        }
        out.push_back(e);
    }
    return Result::Success();
}

std::vector<std::uint8_t> EncodeMap(const std::vector<ResourceMapEntry>& entries) {
    std::vector<std::uint8_t> bytes;
    // Room for every record plus the terminator.
    bytes.reserve((entries.size() + 1) * kMapEntrySize);
    for (const auto& e : entries) {
        auto b = e.Encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    auto t = ResourceMapEntry::Terminator().Encode();
    bytes.insert(bytes.end(), t.begin(), t.end());
    return bytes;
}

}  // namespace wf
