// Text resource reader: any bytes load, and what is written back reloads to the same strings.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/vocab/TextResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::TextResource text;
    text.LoadBytes(std::span(data, size));
    wf::ByteStream out;
    if (!text.Write(out)) return 0;
    wf::TextResource again;
    again.LoadBytes(out.Bytes());
    if (again.strings != text.strings) std::abort();
    return 0;
}
