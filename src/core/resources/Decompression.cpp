/*
 * Maps a stored method number to a decoder through the kMethods table and runs that decoder.
 * DecoderFor and CompressionName share the table and pick its SCI0 or SCI01 column. Decompress
 * calls DecoderFor and then DecodeWith to fill a blob's data from its packed bytes.
 */
#include "core/resources/Decompression.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/resources/Comp3Decoder.h"
#include "core/resources/HuffmanDecoder.h"
#include "core/resources/LzwDecoder.h"
#include "core/resources/PicReorderDecoder.h"

namespace wf {
namespace {

/// What one method number means in an SCI0 game and in an SCI01 game.
struct MethodInfo {
    Decoder sci0;
    const char* sci0Name;
    Decoder sci01;
    const char* sci01Name;
};

// Methods 0..4; every higher number is unsupported and named "Unknown". SCI01 method 3 is
// LZW and 4 the pic reorder format, but both are listed as "Unknown".
constexpr std::array<MethodInfo, 5> kMethods = {{
    {Decoder::None, "None", Decoder::None, "None"},
    {Decoder::Lzw, "LZW", Decoder::Huffman, "Huffman"},
    {Decoder::Huffman, "Huffman", Decoder::Comp3, "Comp3"},
    {Decoder::Unsupported, "Unknown", Decoder::Lzw, "Unknown"},
    {Decoder::Unsupported, "Unknown", Decoder::PicReorder, "Unknown"},
}};

}  // namespace

Decoder DecoderFor(std::uint16_t method, bool sci01Compat) {
    // Method 2, for example, gives Huffman under SCI0 and Comp3 under SCI01. Methods 5 and above
    // give Unsupported.
    if (method >= kMethods.size()) return Decoder::Unsupported;
    return sci01Compat ? kMethods[method].sci01 : kMethods[method].sci0;
}

const char* CompressionName(std::uint16_t method, bool sci01Compat) {
    if (method >= kMethods.size()) return "Unknown";
    return sci01Compat ? kMethods[method].sci01Name : kMethods[method].sci0Name;
}

Result DecodeWith(Decoder decoder, std::span<const std::uint8_t> input,
                  std::span<std::uint8_t> output) {
    switch (decoder) {
        case Decoder::None:
            // A 10-byte input into a 6-byte output copies 6 bytes. A shorter input leaves the rest
            // of the output as the caller's zeros.
            std::copy_n(input.begin(), std::min(input.size(), output.size()), output.begin());
            return Result::Success();
        case Decoder::Lzw: {
            // The tables are 24 KB: keep them off the caller's stack.
            auto lzw = std::make_unique<LzwDecoder>();
            lzw->Decode(input, output);
            return Result::Success();
        }
        case Decoder::Huffman:
            // This is the only case that passes a decoder's own result back to the caller.
            return std::make_unique<HuffmanDecoder>()->Decode(input, output);
        case Decoder::Comp3: {
            auto comp3 = std::make_unique<Comp3Decoder>();
            comp3->Reset(input);
            comp3->Read(output);
            return Result::Success();
        }
        case Decoder::PicReorder:
            PicReorderDecoder().Decode(input, output);
            return Result::Success();
        case Decoder::Unsupported:
            return Result::Success();
    }
    // Reached only for a value outside the enumerators.
    return Result::Success();
}

Result Decompress(ResourceBlob& blob, bool sci01Compat) {
    const Decoder decoder = DecoderFor(blob.method, sci01Compat);
    if (decoder == Decoder::None) {
        // The stored bytes are already the data, and a blob that has data keeps it.
        if (blob.data.empty()) blob.data = blob.packedData;
        blob.InvalidateChecksum();
        return Result::Success();
    }
    // Clearing data before decoding leaves it empty when the method is unsupported or the decoder
    // fails.
    blob.data.clear();
    blob.InvalidateChecksum();
    if (decoder == Decoder::Unsupported) return Result::Success();
    // The buffer is zero-filled to unpackedSize, so any output a decoder does not write stays
    // zero.
    std::vector<std::uint8_t> unpacked(blob.unpackedSize, 0);
    if (Result r = DecodeWith(decoder, blob.packedData, unpacked); !r) return r;
    blob.data = std::move(unpacked);
    return Result::Success();
}

}  // namespace wf
