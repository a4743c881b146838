#pragma once
// The table of pic command kinds: for each of the sixteen kinds its name, the opcodes it is
// written with, its draw, serialise and describe operations, its clipboard record layout and
// its role in editing. Everything that depends on the kind dispatches here or reads a column.

#include <array>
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

/// A field of PicCommand, as the clipboard layout names it.
enum class PicField : std::uint8_t {
    None,
    X,
    Y,
    X2,
    Y2,
    Size,     ///< pen size, kept to 0..7
    Texture,  ///< pen texture, kept to 0..127
    Flags,    ///< pen flags, kept to the rectangle and textured bits
    Palette,  ///< palette number; a record with 4 or more is dropped
    Index,    ///< palette entry; a record with 40 or more is dropped
    Value,
    Colour,
};

/// One field of a clipboard record: which field, at which offset from the record's start.
/// Coordinates take two bytes (signed, little-endian), every other field one.
struct PicClipField {
    PicField field = PicField::None;
    std::uint8_t offset = 0;
};

/// Most fields a clipboard record holds.
inline constexpr int kPicClipFieldCount = 5;

/// The clipboard record of a kind.
struct PicClipLayout {
    bool present = false;         ///< whether the kind is copied at all
    bool paletteFollows = false;  ///< the record is followed by the 40 palette bytes
    std::array<PicClipField, kPicClipFieldCount> fields{};
};

/// One row of the kind table.
struct PicCommandKindInfo {
    PicCommandKind kind;
    const char* name;
    /// The opcode the kind is written with; a line or pen run picks one of kLineRunOpcodes or
    /// kPenRunOpcodes by its step size instead (0 here), and kinds that are never written
    /// have 0.
    std::uint8_t opcode;
    PicDrawFn draw;
    PicSerializeFn serialize;
    PicDescribeFn describe;
    PicClipLayout clipboard;
    /// Points the command carries (Line, Circle 2; Pen, Fill 1): what the paste tool moves.
    std::uint8_t points;
    /// Changes only the drawing state (the kinds the state at the cursor applies).
    bool stateOnly;
    /// The screen enable or disable that cancels this one (None for other kinds).
    PicCommandKind opposite;
    Rgb listColour;  ///< colour of the kind's lines in the command list
};

/// The sixteen kinds, indexed by kind number.
std::span<const PicCommandKindInfo> PicCommandKinds();
/// The table row of a kind, or null for None and numbers outside the table.
const PicCommandKindInfo* KindInfo(PicCommandKind kind);
/// Points a command of this kind carries (0 for None).
int KindPoints(PicCommandKind kind);

/// Reads one field of a command.
int GetField(const PicCommand& command, PicField field);
/// Stores one field of a command (truncated to the field's width).
void SetField(PicCommand& command, PicField field, int value);

}  // namespace wf
