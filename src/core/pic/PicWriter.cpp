// Writing commands back into pic bytes. Each encoder extends the open opcode run when it can
// and otherwise opens a new one; PicWriteState tracks what a reader of the stream will hold.

#include <algorithm>
#include <cstdio>

#include "core/pic/PicCircle.h"
#include "core/pic/PicKindOps.h"
#include "core/pic/PicOpcodes.h"
#include "core/pic/PicResource.h"

namespace wf::pic_ops {
namespace {

using Run = PicWriteState::Run;

bool InPicture(int x, int y) {
    return x >= 0 && x < kPicWidth && y >= 0 && y < kPicHeight;
}

// A point the absolute form can hold. Points it cannot hold (negative, or too large) are
// brought onto the picture: drawing clamps line ends and pen centres there anyway.
void MakeWritable(int& x, int& y) {
    // A point the absolute form can hold is kept even if it lies off the picture; any other point
    // is clamped onto the picture, e.g. x = -5 becomes 0.
    if (x >= 0 && x <= kAbsoluteMaxX && y >= 0 && y <= kAbsoluteMaxY) return;
    x = std::clamp(x, 0, kPicWidth - 1);
    y = std::clamp(y, 0, kPicHeight - 1);
}

void WriteAbsolute(ByteStream& out, int x, int y) {
    std::uint8_t b[3];
    EncodeAbsolute(x, y, b);
    out.WriteBytes(b);
}

// Appends the point (x, y) reached from ws.last in the given form; updates ws.last.
void WriteStep(ByteStream& out, PicWriteState& ws, EncodingKind form, int x, int y) {
    // The deltas are measured from the last point a reader of the stream holds.
    const int dx = x - ws.lastX, dy = y - ws.lastY;
    if (form == EncodingKind::Short) {
        out.WriteByte(EncodeShort(dx, dy));
    } else if (form == EncodingKind::Medium) {
        std::uint8_t b[2];
        EncodeMedium(dx, dy, b);
        out.WriteBytes(b);
    } else {
        // The absolute form writes the point itself, so only here may the point be moved; ws.last
        // takes the clamped point so the next delta starts where the reader stands.
        MakeWritable(x, y);
        WriteAbsolute(out, x, y);
    }
    // Short and Medium assume the caller chose a form at least EncodingFor(dx, dy); they do not
    // check that the delta fits.
    ws.lastX = x;
    ws.lastY = y;
}

bool WriteSegment(int x1, int y1, int x2, int y2, PicWriteState& ws, ByteStream& out) {
    // need is the smallest form that can carry this segment's delta.
    EncodingKind need = EncodingFor(x2 - x1, y2 - y1);
    // The run is extended only if it is an open line run, this segment starts at its last point,
    // and the run's form is at least need, so larger forms accept smaller steps.
    if (ws.run == Run::Line && ws.lastX == x1 && ws.lastY == y1 && ws.runKind >= need) {
        WriteStep(out, ws, ws.runKind, x2, y2);
        return true;
    }
    int sx = x1, sy = y1;
    MakeWritable(sx, sy);
    // need was measured from the unclamped start, so a clamped start falls back to the absolute
    // end point.
    if (sx != x1 || sy != y1) need = EncodingKind::Absolute;
    // The run opcode is picked by the form, and a run's first point is always written absolute.
    out.WriteByte(kLineRunOpcodes[static_cast<int>(need)]);
    WriteAbsolute(out, sx, sy);
    ws.lastX = sx;
    ws.lastY = sy;
    WriteStep(out, ws, need, x2, y2);
    ws.run = Run::Line;
    ws.runKind = need;
    return true;
}

}  // namespace

bool SerializeLine(const PicCommand& c, const PicCommand*, const PicCommand*, PicWriteState& ws,
                   ByteStream& out) {
    return WriteSegment(c.x, c.y, c.x2, c.y2, ws, out);
}

bool SerializeCircle(const PicCommand& c, const PicCommand*, const PicCommand*, PicWriteState& ws,
                     ByteStream& out) {
    // Clearing the run first makes the circle open its own line run, even if a line ended at its
    // start. Clearing it afterwards keeps the next Line from extending the circle's run.
    ws.run = Run::None;
    // Consecutive segments of the circle chain into one run when each starts where the last ended.
    ExpandCircle(c.x, c.y, c.x2, c.y2,
                 [&](int ax, int ay, int bx, int by) { WriteSegment(ax, ay, bx, by, ws, out); });
    ws.run = Run::None;
    return true;
}

bool SerializePen(const PicCommand& c, const PicCommand*, const PicCommand* next, PicWriteState& ws,
                  ByteStream& out) {
    // A pen the format cannot carry returns false, so Serialize fails and names this command.
    if (c.size > kPenMaxSize || c.texture >= kTextureCount) return false;
    const PenStyle style = c.Style();
    const std::uint8_t pattern = style.Pattern();
    // The texture is stored shifted left by one: texture 3 is written as 6.
    const std::uint8_t textureByte = static_cast<std::uint8_t>(c.texture << 1);
    // A texture byte of 0xF0 or more would end an operand list, so such a pen must be the
    // first group of its run, where the byte is not tested.
    const bool highTexture = style.textured && textureByte >= kPicFirstOpcode;
    // A pen extends the open run only with the same pattern, no high texture, and a step the run's
    // form can carry.
    if (ws.run == Run::Pen && ws.penPattern == pattern && !highTexture &&
        EncodingFor(c.x - ws.lastX, c.y - ws.lastY) <= ws.runKind) {
        if (style.textured) out.WriteByte(textureByte);
        WriteStep(out, ws, ws.runKind, c.x, c.y);
        return true;
    }
    // A new run's form is chosen from the step to the following pen, so that pen can extend it.
    // The last pen, or one followed by another kind, gets Absolute.
    EncodingKind kind = EncodingKind::Absolute;
    if (next != nullptr && next->kind == PicCommandKind::Pen)
        kind = EncodingFor(next->x - c.x, next->y - c.y);
    int x = c.x, y = c.y;
    MakeWritable(x, y);
    // The next pen's step was measured from the unclamped point, so a clamped point needs the
    // absolute form.
    if (x != c.x || y != c.y) kind = EncodingKind::Absolute;
    if (highTexture && kind == EncodingKind::Absolute) kind = EncodingKind::Medium;
    // penWritten and penPattern survive other commands (they only reset run), so SetPattern is
    // written once for the first pen and again only when the pattern changes.
    if (!ws.penWritten || ws.penPattern != pattern) {
        out.WriteByte(kOpSetPattern);
        out.WriteByte(pattern);
        ws.penWritten = true;
        ws.penPattern = pattern;
    }
    out.WriteByte(kPenRunOpcodes[static_cast<int>(kind)]);
    if (style.textured) out.WriteByte(textureByte);
    WriteAbsolute(out, x, y);
    ws.lastX = x;
    ws.lastY = y;
    ws.run = Run::Pen;
    ws.runKind = kind;
    return true;
}

bool SerializeFill(const PicCommand& c, const PicCommand*, const PicCommand*, PicWriteState& ws,
                   ByteStream& out) {
    // A fill outside the picture draws nothing; the interpreter is not given one.
    if (!InPicture(c.x, c.y)) return true;
    // Consecutive fills share one opcode, each adding an absolute point. InPicture already holds
    // here, so the point is not clamped.
    if (ws.run != Run::Fill) out.WriteByte(kOpFill);
    WriteAbsolute(out, c.x, c.y);
    ws.run = Run::Fill;
    return true;
}

bool SerializeSetVisual(const PicCommand& c, const PicCommand*, const PicCommand*,
                        PicWriteState& ws, ByteStream& out) {
    if (c.palette >= kPicPaletteCount || c.index >= kPicPaletteSize) return false;
    out.WriteByte(kOpSetColour);
    out.WriteByte(static_cast<std::uint8_t>(c.palette * kPicPaletteSize + c.index));
    // Ending the run makes the next drawing command write its own opcode instead of extending a
    // run opened before this one.
    ws.run = Run::None;
    return true;
}

bool SerializeSetPriority(const PicCommand& c, const PicCommand*, const PicCommand*,
                          PicWriteState& ws, ByteStream& out) {
    out.WriteByte(kOpSetPriority);
    // c.value is written as is, with no range check.
    out.WriteByte(c.value);
    ws.run = Run::None;
    return true;
}

bool SerializeSetControl(const PicCommand& c, const PicCommand*, const PicCommand*,
                         PicWriteState& ws, ByteStream& out) {
    out.WriteByte(kOpSetControl);
    out.WriteByte(c.value);
    ws.run = Run::None;
    return true;
}

bool SerializeDisableVisual(const PicCommand&, const PicCommand*, const PicCommand*,
                            PicWriteState& ws, ByteStream& out) {
    out.WriteByte(kOpDisableVisual);
    ws.run = Run::None;
    return true;
}

bool SerializeDisablePriority(const PicCommand&, const PicCommand*, const PicCommand*,
                              PicWriteState& ws, ByteStream& out) {
    out.WriteByte(kOpDisablePriority);
    ws.run = Run::None;
    return true;
}

bool SerializeDisableControl(const PicCommand&, const PicCommand*, const PicCommand*,
                             PicWriteState& ws, ByteStream& out) {
    out.WriteByte(kOpDisableControl);
    ws.run = Run::None;
    return true;
}

bool SerializeSetPalette(const PicCommand& c, const PicCommand*, const PicCommand*,
                         PicWriteState& ws, ByteStream& out) {
    // The payload must be exactly one palette's worth of entries.
    if (c.palette >= kPicPaletteCount || c.payload.size() != kPicPaletteSize) return false;
    out.WriteByte(kOpExtended);
    out.WriteByte(kExtPalette);
    out.WriteByte(c.palette);
    out.WriteBytes(c.payload);
    ws.run = Run::None;
    return true;
}

bool SerializeSetPaletteEntry(const PicCommand& c, const PicCommand*, const PicCommand*,
                              PicWriteState& ws, ByteStream& out) {
    if (c.palette >= kPicPaletteCount || c.index >= kPicPaletteSize) return false;
    // Consecutive entries share one extended header, and each adds an index byte and a colour
    // byte.
    if (ws.run != Run::PaletteEntry) {
        out.WriteByte(kOpExtended);
        out.WriteByte(kExtPaletteEntries);
    }
    out.WriteByte(static_cast<std::uint8_t>(c.palette * kPicPaletteSize + c.index));
    out.WriteByte(c.colour);
    ws.run = Run::PaletteEntry;
    return true;
}

// The 256-colour kinds are shown but never written.
bool SerializeSetVisualByte(const PicCommand&, const PicCommand*, const PicCommand*, PicWriteState&,
                            ByteStream&) {
    // Returning false makes Serialize fail with a message naming the command.
    return false;
}
bool SerializeSetPriorityBars(const PicCommand&, const PicCommand*, const PicCommand*,
                              PicWriteState&, ByteStream&) {
    return false;
}
bool SerializeBitmap(const PicCommand&, const PicCommand*, const PicCommand*, PicWriteState&,
                     ByteStream&) {
    return false;
}
bool SerializeSetFullPalette(const PicCommand&, const PicCommand*, const PicCommand*,
                             PicWriteState&, ByteStream&) {
    return false;
}

}  // namespace wf::pic_ops

namespace wf {

Result PicResource::Serialize(ByteStream& out) const {
    // A fresh write state per call means the first drawing command always opens a run and the
    // first pen always writes SetPattern.
    PicWriteState ws;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const PicCommandKindInfo* info = KindInfo(commands[i].kind);
        const PicCommand* prev = i > 0 ? &commands[i - 1] : nullptr;
        // Of the serializers here, only pens use next; none use prev.
        const PicCommand* next = i + 1 < commands.size() ? &commands[i + 1] : nullptr;
        // An unknown kind or a failing serializer stops the write at that command. Bytes already
        // written stay in out, with no terminator. Commands are numbered from 1, so the fourth is
        // reported as "Command 4".
        if (info == nullptr || !info->serialize(commands[i], prev, next, ws, out)) {
            char text[128];
            std::snprintf(text, sizeof text, "Command %d (%s) cannot be written to a pic file",
                          static_cast<int>(i) + 1, info ? info->name : "no kind");
            return Result::Fail(kInvalidArg, text);
        }
    }
    out.WriteByte(kOpEnd);
    return Result::Success();
}

}  // namespace wf
