#pragma once
// ResourceBlob: one resource in memory, with its package header fields, its unpacked bytes
// and, for resources read from a package, the stored bytes exactly as read.

#include <cstdint>
#include <string>
#include <vector>

#include "core/resources/ResourceType.h"

namespace wf {

/// Largest resource the interpreter accepts (unpacked size, and stored size + 4).
inline constexpr std::uint32_t kMaxResourceSize = 65519;

/// One resource in memory. Copies are deep and keep the serial number.
struct ResourceBlob {
    ResourceType type = TypeOfIndex(-1);
    int number = kNoNumber;                ///< 0..0x7FF, kNoNumber when not yet numbered
    std::uint16_t method = 0;              ///< compression method of the stored bytes
    std::uint32_t storedSizePlus4 = 4;     ///< header field: stored bytes + 4
    std::uint32_t unpackedSize = 0;        ///< header field: size after decompression
    std::vector<std::uint8_t> data;        ///< unpacked bytes
    std::vector<std::uint8_t> packedData;  ///< stored bytes as read (empty for method 0 / new)
    int package = -1;                      ///< 0..63, -1 when not yet placed
    std::string name;
    std::uint64_t serial = NextSerial();

    /// A blob made by an editor from new bytes: method 0, sizes from the byte count.
    static ResourceBlob FromBytes(ResourceType type, int number, std::vector<std::uint8_t> bytes,
                                  int package = -1);

    /// Byte count plus the sum of the bytes (unsigned); identifies a version. Cached.
    std::uint32_t Checksum() const;
    /// Drops the cached checksum after the data changed.
    void InvalidateChecksum() { checksumValid_ = false; }

    /// A fresh serial number, unique within the program run.
    static std::uint64_t NextSerial();

  private:
    mutable std::uint32_t checksum_ = 0;
    mutable bool checksumValid_ = false;
};

}  // namespace wf
