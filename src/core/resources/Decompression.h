#pragma once
// Expanding stored resource bytes. The method number selects a decoder through one table whose
// meaning depends on the SCI01 compatibility setting (SCI0 and SCI01 games number their
// methods differently). The system never compresses.

#include <cstdint>
#include <span>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// The decoders a method number can select.
enum class Decoder { None, Lzw, Huffman, Comp3, PicReorder, Unsupported };

/// The decoder a method selects under the given setting.
Decoder DecoderFor(std::uint16_t method, bool sci01Compat);

/// The display name of a method ("None", "LZW", "Huffman", "Comp3", "Unknown").
const char* CompressionName(std::uint16_t method, bool sci01Compat);

/// Expands `input` with one decoder into `output`, which the caller fills with zeros first.
/// Only the Huffman decoder can fail (kInvalidData, saying why); Decoder::None copies what
/// fits.
Result DecodeWith(Decoder decoder, std::span<const std::uint8_t> input,
                  std::span<std::uint8_t> output);

/// Expands blob.packedData into blob.data (blob.unpackedSize bytes). A decoder failure gives
/// kInvalidData with the decoder's reason and leaves data empty; an unsupported method leaves data
/// empty and succeeds. Method 0 keeps data as read (or takes packedData when data is empty).
Result Decompress(ResourceBlob& blob, bool sci01Compat);

}  // namespace wf
