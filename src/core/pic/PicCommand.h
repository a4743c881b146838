#pragma once
// The pic command model. A pic is an ordered list of PicCommand values, one per drawn
// primitive (a line segment, a pen stamp, a fill point) or state change. The resource bytes
// are only read (PicResource::Load) and written (PicResource::Serialize); every other part of
// the pic subsystem (rendering, editing, tools, image conversion) works on the list.
//
// The sixteen kinds are numbered; the number indexes the per-kind operation table
// (PicCommandKinds.h) through which drawing, serialising and describing dispatch.

#include <cstdint>
#include <string>
#include <vector>

namespace wf {

/// The sixteen command kinds in number order. The enum below and the per-kind operation
/// declarations are made from this list; everything else about a kind (opcodes, description,
/// clipboard layout) is one row of the kind table in PicCommandKinds.cpp.
#define WF_PIC_COMMAND_KINDS(X) \
    X(Line)                     \
    X(Pen)                      \
    X(Fill)                     \
    X(SetVisual)                \
    X(SetPriority)              \
    X(SetControl)               \
    X(DisableVisual)            \
    X(DisablePriority)          \
    X(DisableControl)           \
    X(SetPalette)               \
    X(SetPaletteEntry)          \
    X(SetVisualByte)            \
    X(SetPriorityBars)          \
    X(Bitmap)                   \
    X(SetFullPalette)           \
    X(Circle)

/// The kinds of pic command; the value is the index into the kind table.
enum class PicCommandKind : std::int8_t {
    None = -1,
#define WF_PIC_KIND_ENUM(Name) Name,
    WF_PIC_COMMAND_KINDS(WF_PIC_KIND_ENUM)
#undef WF_PIC_KIND_ENUM
};

/// Number of command kinds.
#define WF_PIC_KIND_COUNT(Name) +1
inline constexpr int kPicCommandKindCount = 0 WF_PIC_COMMAND_KINDS(WF_PIC_KIND_COUNT);
#undef WF_PIC_KIND_COUNT

/// Picture size in pixels.
inline constexpr int kPicWidth = 320;
inline constexpr int kPicHeight = 190;
inline constexpr int kPicPixels = kPicWidth * kPicHeight;

/// Palettes and entries a pic can address.
inline constexpr int kPicPaletteCount = 4;
inline constexpr int kPicPaletteSize = 40;
/// Payload sizes of the fixed-payload kinds.
inline constexpr int kPriorityBarsSize = 14;
inline constexpr int kFullPaletteSize = 1024;

/// Pen style flags, as in the set-pattern byte.
inline constexpr std::uint8_t kPenRectangle = 0x10;
inline constexpr std::uint8_t kPenTextured = 0x20;
/// Bits of the set-pattern byte that are kept (size and the two flags).
inline constexpr std::uint8_t kPenPatternMask = 0x37;
inline constexpr int kPenMaxSize = 7;
inline constexpr int kTextureCount = 128;

/// A pen style: size 0..7 and the rectangle and textured flags.
struct PenStyle {
    std::uint8_t size = 0;
    bool rectangle = false;
    bool textured = false;

    /// The set-pattern byte (size | 0x10 rectangle | 0x20 textured).
    std::uint8_t Pattern() const {
        return static_cast<std::uint8_t>((size & 7) | (rectangle ? kPenRectangle : 0) |
                                         (textured ? kPenTextured : 0));
    }
    /// The style of a set-pattern byte (bits outside 0x37 ignored).
    static PenStyle FromPattern(std::uint8_t b) {
        return {static_cast<std::uint8_t>(b & 7), (b & kPenRectangle) != 0,
                (b & kPenTextured) != 0};
    }
    /// The tools' style index: size + 8 * textured + 16 * rectangle.
    int Index() const { return (size & 7) + (textured ? 8 : 0) + (rectangle ? 16 : 0); }
    /// The style of a tools' style index 0..31.
    static PenStyle FromIndex(int i) {
        return {static_cast<std::uint8_t>(i & 7), (i & 16) != 0, (i & 8) != 0};
    }
    friend bool operator==(const PenStyle&, const PenStyle&) = default;
};

/// One pic command: the kind plus the fields that kind uses (others stay zero).
///
/// Field use by kind:
///  - Line, Circle: x, y (first point), x2, y2 (second point)
///  - Pen: x, y, size, flags (kPenRectangle | kPenTextured), texture
///  - Fill: x, y
///  - SetVisual: palette, index
///  - SetPriority, SetControl: value
///  - SetPalette: palette, payload (40 colour bytes)
///  - SetPaletteEntry: colour, palette, index
///  - SetVisualByte: colour
///  - SetPriorityBars: payload (14 bytes)
///  - Bitmap: x, y (the two position bytes), width, height, colour (transparent colour),
///    payload (rows of width rounded up to 4; empty when the bitmap was too large)
///  - SetFullPalette: payload (256 entries of blue, green, red, zero)
/// Coordinates are signed: relative steps can carry a point off the picture.
struct PicCommand {
    PicCommandKind kind = PicCommandKind::None;
    std::int16_t x = 0, y = 0, x2 = 0, y2 = 0;
    std::uint8_t size = 0, flags = 0, texture = 0;
    std::uint8_t palette = 0, index = 0, value = 0, colour = 0;
    std::uint16_t width = 0, height = 0;
    std::vector<std::uint8_t> payload;

    /// The pen style of a Pen command.
    PenStyle Style() const {
        return {size, (flags & kPenRectangle) != 0, (flags & kPenTextured) != 0};
    }

    // Makers of one command of each kind (values are stored as given, pen fields masked).
    /// A line segment from (x1, y1) to (x2, y2).
    static PicCommand MakeLine(int x1, int y1, int x2, int y2);
    /// An ellipse in the box with opposite corners (x1, y1) and (x2, y2).
    static PicCommand MakeCircle(int x1, int y1, int x2, int y2);
    /// A pen stamp of a style (and texture 0..127 when textured) centred at (x, y).
    static PicCommand MakePen(int x, int y, PenStyle style, int texture = 0);
    static PicCommand MakeFill(int x, int y);
    static PicCommand MakeSetVisual(int palette, int index);
    static PicCommand MakeSetPriority(int value);
    static PicCommand MakeSetControl(int value);
    static PicCommand MakeDisableVisual();
    static PicCommand MakeDisablePriority();
    static PicCommand MakeDisableControl();
    static PicCommand MakeSetPalette(int palette, const std::uint8_t (&colours)[kPicPaletteSize]);
    static PicCommand MakeSetPalette(int palette, std::vector<std::uint8_t> colours);
    static PicCommand MakeSetPaletteEntry(int palette, int index, int colour);
    static PicCommand MakeSetVisualByte(int colour);

    friend bool operator==(const PicCommand&, const PicCommand&) = default;
};

/// The one-line description of a command, as the command list shows it.
std::string Describe(const PicCommand& command);

}  // namespace wf
