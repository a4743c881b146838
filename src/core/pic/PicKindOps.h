#pragma once
// The per-kind draw and serialise operations that the kind table (PicCommandKinds.cpp)
// points at. Callers go through the table, not through these names.

#include "core/pic/PicCommandKinds.h"

namespace wf::pic_ops {

#define WF_PIC_KIND_OPS(Name)                                                                 \
    void Draw##Name(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask); \
    bool Serialize##Name(const PicCommand& c, const PicCommand* prev, const PicCommand* next, \
                         PicWriteState& ws, ByteStream& out);

WF_PIC_COMMAND_KINDS(WF_PIC_KIND_OPS)

#undef WF_PIC_KIND_OPS

}  // namespace wf::pic_ops
