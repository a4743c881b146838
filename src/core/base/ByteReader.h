#pragma once
// ByteReader: bounds-checked little-endian reading over a byte span. Every format reader
// uses it so that no input can make a read leave its buffer: a read past the end sets the
// failed flag and yields zeros.

#include <cstddef>
#include <cstdint>
#include <span>

namespace wf {

/// Reads little-endian values from a span; reading past the end yields 0 and marks failure.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t pos = 0)
        : bytes_(bytes), pos_(pos) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    bool Failed() const { return failed_; }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    void Seek(std::size_t pos) { pos_ = pos; }
    void Skip(std::size_t n) { pos_ += n; }

    /// One byte, or 0 past the end.
    std::uint8_t Byte() {
        if (pos_ >= bytes_.size()) {
            failed_ = true;
            ++pos_;
            return 0;
        }
        return bytes_[pos_++];
    }
    /// A 16-bit value, low byte first.
    std::uint16_t Word() {
        std::uint16_t lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
    /// A 32-bit value, low byte first.
    std::uint32_t Dword() {
        std::uint32_t lo = Word();
        return lo | (static_cast<std::uint32_t>(Word()) << 16);
    }
    /// The byte at an absolute position without moving, or 0 when out of range.
    std::uint8_t PeekAt(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    /// The 16-bit value at an absolute position, or 0 when out of range.
    std::uint16_t WordAt(std::size_t at) const {
        return static_cast<std::uint16_t>(PeekAt(at) | (PeekAt(at + 1) << 8));
    }
    /// True when n bytes from the current position lie inside the span.
    bool Has(std::size_t n) const { return pos_ <= bytes_.size() && bytes_.size() - pos_ >= n; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    bool failed_ = false;
};

}  // namespace wf
