// The kind table and the description of each kind.

#include "core/pic/PicCommandKinds.h"

#include <array>
#include <cstdio>

#include "core/pic/PicKindOps.h"

namespace wf {
namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string DescribeLine(const PicCommand& c) {
    return Format("Line: %dx%d - %dx%d", c.x, c.y, c.x2, c.y2);
}
std::string DescribePen(const PicCommand& c) {
    const PenStyle s = c.Style();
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

#define WF_PIC_KIND(Name, colour)                                                   \
    PicCommandKindInfo {                                                            \
        PicCommandKind::Name, #Name, pic_ops::Draw##Name, pic_ops::Serialize##Name, \
            Describe##Name, colour                                                  \
    }

// Every command kind, in kind-number order.
const std::array<PicCommandKindInfo, kPicCommandKindCount> kKinds = {{
    WF_PIC_KIND(Line, kGreen),
    WF_PIC_KIND(Pen, kBlack),
    WF_PIC_KIND(Fill, kMagenta),
    WF_PIC_KIND(SetVisual, kBlue),
    WF_PIC_KIND(SetPriority, kBlue),
    WF_PIC_KIND(SetControl, kBlue),
    WF_PIC_KIND(DisableVisual, kGrey),
    WF_PIC_KIND(DisablePriority, kGrey),
    WF_PIC_KIND(DisableControl, kGrey),
    WF_PIC_KIND(SetPalette, kRed),
    WF_PIC_KIND(SetPaletteEntry, kRed),
    WF_PIC_KIND(SetVisualByte, kBlack),
    WF_PIC_KIND(SetPriorityBars, kBlack),
    WF_PIC_KIND(Bitmap, kBlack),
    WF_PIC_KIND(SetFullPalette, kBlack),
    WF_PIC_KIND(Circle, kBlack),
}};

#undef WF_PIC_KIND

}  // namespace

std::span<const PicCommandKindInfo> PicCommandKinds() {
    return kKinds;
}

const PicCommandKindInfo* KindInfo(PicCommandKind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kPicCommandKindCount ? &kKinds[k] : nullptr;
}

std::string Describe(const PicCommand& command) {
    const PicCommandKindInfo* info = KindInfo(command.kind);
    return info != nullptr ? info->describe(command) : std::string();
}

}  // namespace wf
