// Script source files as the converter reads them: the input is written as a .sc, .scp or .sh
// file (chosen by its first byte), parsed with the grammar its name selects, and converted to
// the C++ syntax in a file beside it; every outcome is a result, never a crash or a hang.
#include <cstdint>
#include <span>
#include <string>

#include "core/base/FileIo.h"
#include "core/script/read/SourceConversion.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wf::fuzz::ScratchFolder folder("convert");
    if (size < 1) return 0;
    static const char* const kExtensions[] = {".sc", ".scp", ".sh"};
    const std::filesystem::path in =
        folder.Path() / (std::string("Fuzzed") + kExtensions[data[0] % 3]);
    if (!wf::WriteWholeFile(in, std::span(data + 1, size - 1))) return 0;
    (void)wf::ParseSourceFile(in, data[0] & 4);
    (void)wf::ConvertScriptFile(in, wf::ConvertedScriptPath(in), data[0] & 8);
    return 0;
}
