#pragma once
// PicReorderDecoder: SCI01 method 4, a 256-colour pic whose parts were stored out of order
// (header fields, embedded cel header, palette, pic commands, cel pixels) in one Comp3
// stream. Decoding puts them back into pic order: a palette command 0xFE 0x02 followed by
// the palette map, the commands, and a 0xFE 0x01 command carrying the embedded cel.

#include <cstdint>
#include <span>

namespace wf {

/// Decodes one reordered SCI01 pic. Never fails; anything the stored layout would place
/// outside `output` is dropped.
class PicReorderDecoder {
  public:
    /// Expands `input` into `output` (the unpacked size).
    void Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
};

}  // namespace wf
