// Name-list reader (vocab 997 and 999) and the class table: any bytes read or fail; the names
// read write back to a list that reads to the same names.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/vocab/ClassTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/NameList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    wf::NameListRead read = wf::ReadNameList(bytes);
    wf::Valued<std::vector<std::uint8_t>> written = wf::WriteNameList(read.names);
    if (written && !read.names.empty() && wf::ReadNameList(written.value).names != read.names) {
        std::abort();
    }
    wf::KernelTable kernels(read.names);
    (void)kernels.Name(113);
    (void)kernels.Name(static_cast<std::uint16_t>(size));
    wf::ClassTable classes;
    classes.Read(bytes);
    (void)classes.Add(static_cast<std::uint16_t>(size), size % 5);
    return 0;
}
