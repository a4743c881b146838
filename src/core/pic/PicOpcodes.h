#pragma once
// The opcode bytes of the pic byte stream, named once for the reader, the writer and the kind
// table. Every byte from kPicFirstOpcode up is an opcode; smaller bytes are operands.

#include <array>
#include <cstdint>

namespace wf {

/// First opcode byte; an operand list ends at the first byte at or above it.
inline constexpr std::uint8_t kPicFirstOpcode = 0xF0;

/// The opcodes of the 16-colour form (the 256-colour form reads a subset).
enum PicOpcode : std::uint8_t {
    kOpSetColour = 0xF0,         ///< palette * 40 + index
    kOpDisableVisual = 0xF1,     ///<
    kOpSetPriority = 0xF2,       ///< priority value (low nibble)
    kOpDisablePriority = 0xF3,   ///<
    kOpShortPatterns = 0xF4,     ///< pens: absolute point, then short steps
    kOpMediumLines = 0xF5,       ///< lines: absolute point, then medium steps
    kOpLongLines = 0xF6,         ///< lines: absolute points
    kOpShortLines = 0xF7,        ///< lines: absolute point, then short steps
    kOpFill = 0xF8,              ///< fills: absolute points
    kOpSetPattern = 0xF9,        ///< pen style byte
    kOpAbsolutePatterns = 0xFA,  ///< pens: absolute points
    kOpSetControl = 0xFB,        ///< control value
    kOpDisableControl = 0xFC,    ///<
    kOpMediumPatterns = 0xFD,    ///< pens: absolute point, then medium steps
    kOpExtended = 0xFE,          ///< a sub-opcode follows
    kOpEnd = 0xFF,               ///< end of the picture
};

/// Sub-opcodes after kOpExtended in the 16-colour form.
enum PicExtendedOpcode : std::uint8_t {
    kExtPaletteEntries = 0,  ///< pairs of (palette * 40 + index, colour byte)
    kExtPalette = 1,         ///< palette number, then 40 colour bytes
    kExtSkip41 = 2,          ///< 41 bytes the editor skips
    kExtSkip1 = 3,           ///< 1 byte skipped (so is sub-opcode 5)
    kExtSkip1Too = 5,
};

/// Sub-opcodes after kOpExtended in the 256-colour form.
enum PicExtended256Opcode : std::uint8_t {
    kExt256Bitmap = 1,        ///< an embedded run-length bitmap
    kExt256FullPalette = 2,   ///< 256 colour entries
    kExt256PriorityBars = 4,  ///< 14 priority band bytes
};

/// Opcodes of a line run and a pen run, indexed by EncodingKind (short, medium, absolute).
inline constexpr std::array<std::uint8_t, 3> kLineRunOpcodes = {kOpShortLines, kOpMediumLines,
                                                                kOpLongLines};
inline constexpr std::array<std::uint8_t, 3> kPenRunOpcodes = {kOpShortPatterns, kOpMediumPatterns,
                                                               kOpAbsolutePatterns};

}  // namespace wf
