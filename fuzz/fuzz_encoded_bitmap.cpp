// Reading an encoded bitmap from any bytes.
#include <cstddef>
#include <cstdint>

#include "core/resources/EncodedBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto blob = wf::ReadEncodedBitmap(std::span<const std::uint8_t>(data, size));
    if (blob && blob.value.data.size() > size) __builtin_trap();
    return 0;
}
