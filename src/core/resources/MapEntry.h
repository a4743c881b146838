#pragma once
// One 6-byte record of resource.map: an id word (number in bits 0..10, type in bits 11..15)
// and a location dword (offset in bits 0..25, package in bits 26..31), little-endian. A
// record of six 0xFF bytes is a terminator.

#include <array>
#include <cstdint>

#include "core/resources/ResourceType.h"

namespace wf {

/// Size of one map record in bytes.
inline constexpr std::size_t kMapEntrySize = 6;
/// Largest package offset a map entry can hold (26 bits).
inline constexpr std::uint32_t kMaxPackageOffset = 0x3FFFFFF;
/// Highest package number a map entry can hold.
inline constexpr int kMaxPackageNumber = 63;

/// One resource.map record.
struct ResourceMapEntry {
    std::uint16_t id = 0xFFFF;
    std::uint32_t location = 0xFFFFFFFF;

    /// An entry for a resource at `offset` in package `package`.
    static ResourceMapEntry Make(ResourceType type, int number, int package, std::uint32_t offset);
    /// The all-0xFF terminator record.
    static ResourceMapEntry Terminator() { return {}; }
    /// Decodes 6 bytes.
    static ResourceMapEntry Decode(const std::uint8_t* bytes);
    /// The 6 bytes of the record.
    std::array<std::uint8_t, kMapEntrySize> Encode() const;

    bool IsTerminator() const { return id == 0xFFFF && location == 0xFFFFFFFF; }
    ResourceType Type() const { return TypeOfIndex(id >> kResourceNumberBits); }
    int Number() const { return id & kMaxStoredNumber; }
    int Package() const { return static_cast<int>(location >> 26); }
    std::uint32_t Offset() const { return location & kMaxPackageOffset; }
};

/// The id word of a resource (in the map and in package headers).
inline constexpr std::uint16_t MakeResourceId(ResourceType type, int number) {
    return static_cast<std::uint16_t>(((TypeIndex(type) & kMaxStoredType) << kResourceNumberBits) |
                                      (number & kMaxStoredNumber));
}

}  // namespace wf

#include <filesystem>
#include <vector>

#include "core/base/Result.h"

namespace wf {

/// Reads the records of a map file. With `untilTerminator` the read stops at the first
/// terminator (not included); otherwise terminators are skipped and every record up to the
/// end is read. A trailing partial record is ignored.
Result ReadMapEntries(const std::filesystem::path& path, bool untilTerminator,
                      std::vector<ResourceMapEntry>& out);

/// The bytes of a map holding `entries` followed by one terminator.
std::vector<std::uint8_t> EncodeMap(const std::vector<ResourceMapEntry>& entries);

}  // namespace wf
