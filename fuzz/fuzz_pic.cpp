// Reads arbitrary bytes as a pic, renders what was read, and writes it back and reads it again.

#include <cstddef>
#include <cstdint>

#include "core/pic/PicClipboard.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static wf::PicScreens screens;
    wf::PicResource pic;
    (void)pic.Load(std::span<const std::uint8_t>(data, size));  // what was read is drawn either way
    wf::PicDrawState state;
    state.recordLines = true;
    wf::RenderPic(pic.commands, pic.commands.size(), screens, wf::kScreenAll, size & 3, &state);

    wf::ByteStream out;
    if (pic.Serialize(out)) {
        wf::PicResource again;
        if (!again.Load(out.Bytes())) __builtin_trap();
    }
    // The same bytes as clipboard records, also drawn.
    const auto pasted = wf::DecodePicClipboard(std::span<const std::uint8_t>(data, size));
    wf::RenderPic(pasted, pasted.size(), screens, wf::kScreenAll);
    return 0;
}
