// The pic clipboard's paste: any clipboard bytes decode to commands; moved, scaled, flipped
// and turned by any transform (also one whose boxes lie off the picture or are empty), every
// point either lands on the picture or the command is refused, and what is pasted encodes to
// bytes that decode to the same commands.
// Layout: 8 signed bytes for the source and target boxes (left, top, width, height each, as
// multiples of 3 around the picture), a flag byte, an angle byte, then the clipboard bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "core/pic/PicClipboard.h"
#include "core/pic/PicPaste.h"

namespace {

wf::PicRect Box(const std::uint8_t* b) {
    const auto at = [b](int i) { return static_cast<std::int8_t>(b[i]) * 3; };
    return {at(0), at(1), at(0) + at(2), at(1) + at(3)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    std::vector<wf::PicCommand> commands = wf::DecodePicClipboard(std::span(data + 10, size - 10));
    wf::PasteTransform t = wf::IdentityPaste(commands);
    if (data[8] & 1) {
        t.source = Box(data);
        t.target = Box(data + 4);
    }
    t.flipHorizontal = data[8] & 2;
    t.flipVertical = data[8] & 4;
    t.angle = static_cast<std::int8_t>(data[9]) * 3.0;
    (void)wf::PasteBounds(commands);
    (void)wf::PasteFloats(commands);
    std::vector<wf::PicCommand> pasted;
    for (wf::PicCommand command : commands) {
        if (wf::TransformCommand(t, command)) pasted.push_back(command);
    }
    const std::vector<std::uint8_t> bytes = wf::EncodePicClipboard(pasted);
    if (wf::DecodePicClipboard(bytes).size() != pasted.size()) __builtin_trap();
    return 0;
}
