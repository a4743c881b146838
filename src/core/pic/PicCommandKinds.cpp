// The kind table and the description of each kind.

#include "core/pic/PicCommandKinds.h"

#include <array>
#include <cstdio>

#include "core/pic/PicKindOps.h"
#include "core/pic/PicOpcodes.h"

namespace wf {
namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    // Output longer than 95 characters is cut by snprintf, and the buffer always ends in a
    // terminator. The int16 and byte fields are promoted to int when passed through the variable
    // arguments, so %d matches them.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string DescribeLine(const PicCommand& c) {
    return Format("Line: %dx%d - %dx%d", c.x, c.y, c.x2, c.y2);
}
std::string DescribePen(const PicCommand& c) {
    const PenStyle s = c.Style();
    // Example: a solid, round pen of size 3 at (10, 20) reads "Pen: 10x20 Sld-Circ(3)".
    return Format("Pen: %dx%d %s-%s(%d)", c.x, c.y, s.textured ? "Pat" : "Sld",
                  s.rectangle ? "Rect" : "Circ", static_cast<int>(c.size));
}
std::string DescribeFill(const PicCommand& c) {
    return Format("Fill: %dx%d", c.x, c.y);
}
std::string DescribeSetVisual(const PicCommand& c) {
    return Format("Set Visual: %d,%d", c.palette, c.index);
}
std::string DescribeSetPriority(const PicCommand& c) {
    return Format("Set Priority: %d", c.value);
}
std::string DescribeSetControl(const PicCommand& c) {
    return Format("Set Control: %d", c.value);
}
std::string DescribeDisableVisual(const PicCommand&) {
    return "Disable Visual";
}
std::string DescribeDisablePriority(const PicCommand&) {
    return "Disable Priority";
}
std::string DescribeDisableControl(const PicCommand&) {
    return "Disable Control";
}
std::string DescribeSetPalette(const PicCommand& c) {
    return Format("Set palette: %d", c.palette);
}
std::string DescribeSetPaletteEntry(const PicCommand& c) {
    return Format("Set palette entry: %d,%d", c.palette, c.index);
}
std::string DescribeSetVisualByte(const PicCommand& c) {
    // The colour is shown as two hex digits, so colour 10 reads "Set visual: 0a".
    return Format("Set visual: %02x", c.colour);
}
std::string DescribeSetPriorityBars(const PicCommand&) {
    return "Set priority bars";
}
std::string DescribeBitmap(const PicCommand& c) {
    return Format("Bitmap (%dx%d)", c.width, c.height);
}
std::string DescribeSetFullPalette(const PicCommand&) {
    return "Set 256 palette";
}
std::string DescribeCircle(const PicCommand& c) {
    return Format("Circle: %dx%d - %dx%d", c.x, c.y, c.x2, c.y2);
}

// Command list colours: lines green, fills magenta, screen choices blue, disables grey,
// palette changes red, everything else black.
constexpr Rgb kGreen{0, 180, 0}, kMagenta{180, 0, 180}, kBlue{0, 0, 180}, kGrey{128, 128, 128},
    kRed{180, 0, 0}, kBlack{0, 0, 0};

using F = PicField;
using K = PicCommandKind;

// Clipboard layouts: fields at offsets from the record's start (the kind takes bytes 0..3).
constexpr PicClipLayout kNoRecord{};
// Offsets count from the record's start, after the four kind bytes. A coordinate takes two bytes,
// so the two points fill bytes 4..11, and a pen's size, texture and flags follow its point at 8, 9
// and 10. A layout marked not present (kNoRecord) makes its kind skipped on both copy and paste.
constexpr PicClipLayout kTwoPoints{true, false, {{{F::X, 4}, {F::Y, 6}, {F::X2, 8}, {F::Y2, 10}}}};
constexpr PicClipLayout kPenRecord{
    true, false, {{{F::X, 4}, {F::Y, 6}, {F::Size, 8}, {F::Texture, 9}, {F::Flags, 10}}}};
constexpr PicClipLayout kPointRecord{true, false, {{{F::X, 4}, {F::Y, 6}}}};
constexpr PicClipLayout kVisualRecord{true, false, {{{F::Palette, 4}, {F::Index, 5}}}};
constexpr PicClipLayout kValueRecord{true, false, {{{F::Value, 4}}}};
// A layout that is present but has no fields gives a record that is only the kind number, as the
// disable commands need.
constexpr PicClipLayout kEmptyRecord{true, false, {}};
// The palette number sits at offset 8 rather than 4. The second flag makes 40 colour bytes follow
// the record on copy and be read back on paste.
constexpr PicClipLayout kPaletteRecord{true, true, {{{F::Palette, 8}}}};
constexpr PicClipLayout kEntryRecord{
    true, false, {{{F::Colour, 4}, {F::Palette, 5}, {F::Index, 6}}}};
constexpr PicClipLayout kColourRecord{true, false, {{{F::Colour, 4}}}};

// Builds one table row: kind, name string, opcode, the Draw and Serialize functions of pic_ops
// pasted from the kind's name, its Describe function, clipboard layout, point count, the
// state-only flag, the opposite kind and the list colour. Because of the token pasting, a kind
// without matching functions fails to compile.
#define WF_PIC_KIND(Name, opcode, layout, points, stateOnly, opposite, colour)                 \
    PicCommandKindInfo {                                                                       \
        K::Name, #Name, opcode, pic_ops::Draw##Name, pic_ops::Serialize##Name, Describe##Name, \
            layout, points, stateOnly, K::opposite, colour                                     \
    }

// Every command kind, in kind-number order.
constexpr std::array<PicCommandKindInfo, kPicCommandKindCount> kKinds = {{
    WF_PIC_KIND(Line, 0, kTwoPoints, 2, false, None, kGreen),
    WF_PIC_KIND(Pen, 0, kPenRecord, 1, false, None, kBlack),
    WF_PIC_KIND(Fill, kOpFill, kPointRecord, 1, false, None, kMagenta),
    WF_PIC_KIND(SetVisual, kOpSetColour, kVisualRecord, 0, true, DisableVisual, kBlue),
    WF_PIC_KIND(SetPriority, kOpSetPriority, kValueRecord, 0, true, DisablePriority, kBlue),
    WF_PIC_KIND(SetControl, kOpSetControl, kValueRecord, 0, true, DisableControl, kBlue),
    WF_PIC_KIND(DisableVisual, kOpDisableVisual, kEmptyRecord, 0, true, SetVisual, kGrey),
    WF_PIC_KIND(DisablePriority, kOpDisablePriority, kEmptyRecord, 0, true, SetPriority, kGrey),
    WF_PIC_KIND(DisableControl, kOpDisableControl, kEmptyRecord, 0, true, SetControl, kGrey),
    WF_PIC_KIND(SetPalette, kOpExtended, kPaletteRecord, 0, true, None, kRed),
    WF_PIC_KIND(SetPaletteEntry, kOpExtended, kEntryRecord, 0, true, None, kRed),
    WF_PIC_KIND(SetVisualByte, 0, kColourRecord, 0, false, None, kBlack),
    WF_PIC_KIND(SetPriorityBars, 0, kNoRecord, 0, false, None, kBlack),
    WF_PIC_KIND(Bitmap, 0, kNoRecord, 0, false, None, kBlack),
    WF_PIC_KIND(SetFullPalette, 0, kNoRecord, 0, false, None, kBlack),
    WF_PIC_KIND(Circle, 0, kTwoPoints, 2, false, None, kBlack),
}};

#undef WF_PIC_KIND

// Row k of the table is kind k.
static_assert([] {
    // This runs at compile time, so a row moved out of kind-number order stops the build instead
    // of making KindInfo return the wrong row.
    for (int k = 0; k < kPicCommandKindCount; ++k)
        if (static_cast<int>(kKinds[k].kind) != k) return false;
    return true;
}());

}  // namespace

std::span<const PicCommandKindInfo> PicCommandKinds() {
    return kKinds;
}

const PicCommandKindInfo* KindInfo(PicCommandKind kind) {
    const int k = static_cast<int>(kind);
    // None (-1), or any value at or past the count, gives nullptr, and every lookup below relies
    // on this check.
    return k >= 0 && k < kPicCommandKindCount ? &kKinds[k] : nullptr;
}

int KindPoints(PicCommandKind kind) {
    const PicCommandKindInfo* info = KindInfo(kind);
    // Kinds that are unknown, and kinds without points, both give 0.
    return info != nullptr ? info->points : 0;
}

int GetField(const PicCommand& c, PicField field) {
    // Coordinates come back sign-extended from 16 bits and byte fields as 0..255; None, or a field
    // not listed, gives 0.
    switch (field) {
        case PicField::X:
            return c.x;
        case PicField::Y:
            return c.y;
        case PicField::X2:
            return c.x2;
        case PicField::Y2:
            return c.y2;
        case PicField::Size:
            return c.size;
        case PicField::Texture:
            return c.texture;
        case PicField::Flags:
            return c.flags;
        case PicField::Palette:
            return c.palette;
        case PicField::Index:
            return c.index;
        case PicField::Value:
            return c.value;
        case PicField::Colour:
            return c.colour;
        case PicField::None:
            break;
    }
    return 0;
}

void SetField(PicCommand& c, PicField field, int v) {
    // Both narrowings are done up front: a coordinate wraps to 16 bits and any other field keeps
    // its low byte, so v = 300 stores 44.
    const auto coord = static_cast<std::int16_t>(v);
    const auto byte = static_cast<std::uint8_t>(v);
    switch (field) {
        case PicField::X:
            c.x = coord;
            break;
        case PicField::Y:
            c.y = coord;
            break;
        case PicField::X2:
            c.x2 = coord;
            break;
        case PicField::Y2:
            c.y2 = coord;
            break;
        case PicField::Size:
            c.size = byte;
            break;
        case PicField::Texture:
            c.texture = byte;
            break;
        case PicField::Flags:
            c.flags = byte;
            break;
        case PicField::Palette:
            c.palette = byte;
            break;
        case PicField::Index:
            c.index = byte;
            break;
        case PicField::Value:
            c.value = byte;
            break;
        case PicField::Colour:
            c.colour = byte;
            break;
        case PicField::None:
            break;
    }
}

std::string Describe(const PicCommand& command) {
    const PicCommandKindInfo* info = KindInfo(command.kind);
    // Dispatches through the kind's describe function; None or an unknown kind gives an empty
    // string.
    return info != nullptr ? info->describe(command) : std::string();
}

}  // namespace wf
