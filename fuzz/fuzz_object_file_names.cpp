// The names the disassembler takes from object files: with the input read as the object file
// of every script, global names and public procedure names answer for any index, never reading
// outside the file.
#include <cstdint>
#include <optional>
#include <span>

#include "core/script/compile/ObjectFile.h"
#include "core/script/read/ObjectFileNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    wf::ObjectFileNames names([bytes](std::uint16_t) -> std::optional<wf::ObjectFile> {
        wf::Valued<wf::ObjectFile> file = wf::ReadObjectFile(bytes);
        if (!file) return std::nullopt;
        return file.value;
    });
    for (std::uint16_t i : {0, 1, 2, 7, 40, 255, 65535}) {
        (void)names.GlobalName(i);
        (void)names.PublicProcedureName(0, i);
        (void)names.PublicProcedureName(i, 0);
    }
    return 0;
}
