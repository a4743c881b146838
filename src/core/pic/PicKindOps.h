#pragma once
// The per-kind draw and serialise operations that the kind table (PicCommandKinds.cpp)
// points at. Callers go through the table, not through these names.

#include "core/pic/PicCommandKinds.h"

namespace wf::pic_ops {

#define WF_PIC_KIND_OPS(Name)                                                                 \
    void Draw##Name(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask); \
    bool Serialize##Name(const PicCommand& c, const PicCommand* prev, const PicCommand* next, \
                         PicWriteState& ws, ByteStream& out);

WF_PIC_KIND_OPS(Line)
WF_PIC_KIND_OPS(Pen)
WF_PIC_KIND_OPS(Fill)
WF_PIC_KIND_OPS(SetVisual)
WF_PIC_KIND_OPS(SetPriority)
WF_PIC_KIND_OPS(SetControl)
WF_PIC_KIND_OPS(DisableVisual)
WF_PIC_KIND_OPS(DisablePriority)
WF_PIC_KIND_OPS(DisableControl)
WF_PIC_KIND_OPS(SetPalette)
WF_PIC_KIND_OPS(SetPaletteEntry)
WF_PIC_KIND_OPS(SetVisualByte)
WF_PIC_KIND_OPS(SetPriorityBars)
WF_PIC_KIND_OPS(Bitmap)
WF_PIC_KIND_OPS(SetFullPalette)
WF_PIC_KIND_OPS(Circle)

#undef WF_PIC_KIND_OPS

}  // namespace wf::pic_ops
