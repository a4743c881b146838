#pragma once
// LzwDecoder: the SCI0 LZW format (method 1 of SCI0 games, 3 of SCI01 games). Codes are read
// least significant bit first, 9 to 12 bits wide; 0x100 resets the table and 0x101 ends the
// stream. A table entry is an output position and a length, so expanding a code is a forward
// byte copy inside the output itself.

#include <array>
#include <cstdint>
#include <span>

namespace wf {

/// Decodes one LZW-compressed resource. Never fails: damaged input gives wrong bytes, input
/// that runs out leaves the rest of the output as it was (callers pass it zero-filled).
class LzwDecoder {
  public:
    /// Expands `input` into `output`; bytes past the end of `output` are dropped.
    void Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

  private:
    static constexpr std::size_t kTableSize = 4096;
    std::array<std::uint32_t, kTableSize> start_{};   ///< output position of each entry
    std::array<std::uint16_t, kTableSize> length_{};  ///< entry length less one
};

}  // namespace wf
