#pragma once
// The table of pic command kinds: for each of the sixteen kinds its name and its draw,
// serialise and describe operations. Everything that depends on the kind dispatches here.

#include <cstdint>
#include <span>
#include <string>

#include "core/base/ByteStream.h"
#include "core/base/EgaPalette.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicCoordinates.h"

namespace wf {

struct PicScreens;
struct PicDrawState;

/// What the writer knows about the stream written so far.
struct PicWriteState {
    /// The kind of opcode run still open, whose operand list a command may extend.
    enum class Run : std::uint8_t { None, Line, Pen, Fill, PaletteEntry };
    Run run = Run::None;
    EncodingKind runKind = EncodingKind::Short;  ///< form of the open line or pen run
    int lastX = 0, lastY = 0;                    ///< the point a reader holds after the run
    bool penWritten = false;                     ///< whether a 0xF9 has been written
    std::uint8_t penPattern = 0;                 ///< the pattern byte of the last 0xF9
};

/// Draws one command into the screens selected by the write mask.
using PicDrawFn = void (*)(const PicCommand& command, PicScreens& screens, PicDrawState& state,
                           std::uint8_t writeMask);
/// Appends the encoding of one command; false when the command cannot be written.
using PicSerializeFn = bool (*)(const PicCommand& command, const PicCommand* prev,
                                const PicCommand* next, PicWriteState& ws, ByteStream& out);
/// The description line of one command.
using PicDescribeFn = std::string (*)(const PicCommand& command);

/// One row of the kind table.
struct PicCommandKindInfo {
    PicCommandKind kind;
    const char* name;
    PicDrawFn draw;
    PicSerializeFn serialize;
    PicDescribeFn describe;
    Rgb listColour;  ///< colour of the kind's lines in the command list
};

/// The sixteen kinds, indexed by kind number.
std::span<const PicCommandKindInfo> PicCommandKinds();
/// The table row of a kind, or null for None and numbers outside the table.
const PicCommandKindInfo* KindInfo(PicCommandKind kind);

}  // namespace wf
