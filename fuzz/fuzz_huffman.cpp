// Huffman decoding of any bytes into an output of any size up to 65535.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/resources/HuffmanDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t outSize = data[0] | (data[1] << 8);
    std::vector<std::uint8_t> out(outSize, 0);
    auto decoder = std::make_unique<wf::HuffmanDecoder>();
    (void)decoder->Decode({data + 2, size - 2}, out);  // a failure is a fine outcome
    return 0;
}
