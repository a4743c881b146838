#pragma once
// ByteStream: the growable output buffer every resource writer appends to.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace wf {

/// A growable little-endian output byte buffer (first capacity 500 bytes).
class ByteStream {
  public:
    static constexpr std::size_t kInitialCapacity = 500;

    ByteStream() { bytes_.reserve(kInitialCapacity); }

    /// Appends one byte.
    void WriteByte(std::uint8_t b) { bytes_.push_back(b); }
    /// Appends a 16-bit value, low byte first.
    void WriteWord(std::uint16_t w) {
        bytes_.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    /// Appends a 32-bit value, low byte first.
    void WriteDword(std::uint32_t d) {
        WriteWord(static_cast<std::uint16_t>(d & 0xFFFF));
        WriteWord(static_cast<std::uint16_t>(d >> 16));
    }
    /// Appends raw bytes.
    void WriteBytes(std::span<const std::uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    /// Appends the characters of a text without a terminator.
    void WriteText(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    /// Overwrites a 16-bit value at an earlier position (for offsets fixed up later).
    void PatchWord(std::size_t pos, std::uint16_t w) {
        bytes_.at(pos) = static_cast<std::uint8_t>(w & 0xFF);
        bytes_.at(pos + 1) = static_cast<std::uint8_t>(w >> 8);
    }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace wf
