/*
 * Builds one PicCommand of each kind, starting from a default command of that kind and setting
 * only the fields that kind uses. Coordinates are narrowed to 16-bit signed values and every other
 * field to a byte, by plain truncation, so an out-of-range int wraps instead of failing. Only the
 * pen maker masks its fields, and only the palette maker checks the size of its payload.
 */
#include "core/pic/PicCommand.h"

#include <algorithm>

namespace wf {
namespace {

PicCommand Of(PicCommandKind kind) {
    PicCommand c;
    c.kind = kind;
    return c;
}

// Truncation wraps: 70000 becomes 4464, and Byte(300) gives 44.
std::int16_t Coord(int v) {
    return static_cast<std::int16_t>(v);
}
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}

}  // namespace

PicCommand PicCommand::MakeLine(int x1, int y1, int x2, int y2) {
    PicCommand c = Of(PicCommandKind::Line);
    c.x = Coord(x1);
    c.y = Coord(y1);
    c.x2 = Coord(x2);
    c.y2 = Coord(y2);
    return c;
}

PicCommand PicCommand::MakeCircle(int x1, int y1, int x2, int y2) {
    // A Circle uses the same four fields as a Line; only the kind differs.
    PicCommand c = MakeLine(x1, y1, x2, y2);
    c.kind = PicCommandKind::Circle;
    return c;
}

PicCommand PicCommand::MakePen(int x, int y, PenStyle style, int texture) {
    PicCommand c = Of(PicCommandKind::Pen);
    c.x = Coord(x);
    c.y = Coord(y);
    // The size is kept to 0..7, the flags to the rectangle and textured bits only, and the texture
    // to 0..127, so a Pen command always holds values the clipboard and the tools accept.
    c.size = Byte(style.size & 7);
    c.flags = Byte(style.Pattern() & (kPenRectangle | kPenTextured));
    c.texture = Byte(texture & 0x7F);
    return c;
}

PicCommand PicCommand::MakeFill(int x, int y) {
    PicCommand c = Of(PicCommandKind::Fill);
    c.x = Coord(x);
    c.y = Coord(y);
    return c;
}

PicCommand PicCommand::MakeSetVisual(int palette, int index) {
    PicCommand c = Of(PicCommandKind::SetVisual);
    c.palette = Byte(palette);
    c.index = Byte(index);
    return c;
}

PicCommand PicCommand::MakeSetPriority(int value) {
    PicCommand c = Of(PicCommandKind::SetPriority);
    c.value = Byte(value);
    return c;
}

PicCommand PicCommand::MakeSetControl(int value) {
    PicCommand c = Of(PicCommandKind::SetControl);
    c.value = Byte(value);
    return c;
}

PicCommand PicCommand::MakeDisableVisual() {
    return Of(PicCommandKind::DisableVisual);
}
PicCommand PicCommand::MakeDisablePriority() {
    return Of(PicCommandKind::DisablePriority);
}
PicCommand PicCommand::MakeDisableControl() {
    return Of(PicCommandKind::DisableControl);
}

PicCommand PicCommand::MakeSetPalette(int palette, const std::uint8_t (&colours)[kPicPaletteSize]) {
    // The array overload copies its 40 bytes into a vector and reuses the vector maker.
    return MakeSetPalette(palette, std::vector<std::uint8_t>(colours, colours + kPicPaletteSize));
}

PicCommand PicCommand::MakeSetPalette(int palette, std::vector<std::uint8_t> colours) {
    PicCommand c = Of(PicCommandKind::SetPalette);
    c.palette = Byte(palette);
    // Padding with zeros and cutting at 40 leaves the payload at exactly 40 bytes whatever the
    // caller passed.
    colours.resize(kPicPaletteSize, 0);
    c.payload = std::move(colours);
    return c;
}

PicCommand PicCommand::MakeSetPaletteEntry(int palette, int index, int colour) {
    PicCommand c = Of(PicCommandKind::SetPaletteEntry);
    c.palette = Byte(palette);
    c.index = Byte(index);
    c.colour = Byte(colour);
    return c;
}

PicCommand PicCommand::MakeSetVisualByte(int colour) {
    PicCommand c = Of(PicCommandKind::SetVisualByte);
    c.colour = Byte(colour);
    return c;
}

}  // namespace wf
