// Comp3 decoding of any bytes, read in pieces whose sizes the input also chooses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/resources/Comp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t outSize = data[0] | (data[1] << 8);
    const std::size_t piece = data[2] + 1;
    std::vector<std::uint8_t> out(outSize, 0);
    auto decoder = std::make_unique<wf::Comp3Decoder>();
    decoder->Reset({data + 3, size - 3});
    for (std::size_t at = 0; at < outSize;) {
        const std::size_t count = piece < outSize - at ? piece : outSize - at;
        if (decoder->Read({out.data() + at, count}) < count) break;
        at += count;
    }
    return 0;
}
