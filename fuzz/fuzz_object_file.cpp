// Object file reader: any bytes read or fail; what reads dumps, and writes back to bytes that
// read to the same file.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/script/format/ObjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::Valued<wf::ObjectFile> file = wf::ReadObjectFile(std::span(data, size));
    if (!file) return 0;
    (void)wf::DumpObjectFile(file.value);
    wf::Valued<std::vector<std::uint8_t>> bytes = wf::WriteObjectFile(file.value);
    if (!bytes) return 0;
    wf::Valued<wf::ObjectFile> again = wf::ReadObjectFile(bytes.value);
    if (!again || again.value.classes != file.value.classes ||
        again.value.exports != file.value.exports ||
        again.value.variables != file.value.variables) {
        std::abort();
    }
    return 0;
}
