// The drawing primitives and the draw operation of every command kind.

#include "core/pic/PicDrawing.h"

#include <algorithm>
#include <vector>

#include "core/pic/PicCircle.h"
#include "core/pic/PicKindOps.h"
#include "core/pic/PicPalette.h"

namespace wf {
namespace {

// Position b of TextureBits runs over 255 positions (0..254).
constexpr int kTexturePositions = 255;

// Writes one pixel into every screen that is both enabled by the drawing state and allowed by the
// caller's mask. A colour byte carries two nibbles: pixels with odd (x XOR y) take the high nibble
// and even ones the low nibble. For example, colour 0x4F gives 0x4 at (3, 2) and 0xF at (2, 2).
inline void PlotAt(PicScreens& s, int x, int y, std::uint8_t enabled, std::uint8_t writeMask,
                   std::uint8_t colour, std::uint8_t priority, std::uint8_t control) {
    // The casts to unsigned turn negative coordinates into huge values, so one comparison per axis
    // rejects both sides; x = -1 fails just as x = 320 would.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(kPicWidth) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(kPicHeight))
        return;
    const int i = y * kPicWidth + x;
    const std::uint8_t m = enabled & writeMask;
    if (m & kScreenVisual)
        s.visual[i] = static_cast<std::uint8_t>(((x ^ y) & 1) ? colour >> 4 : colour & 0x0F);
    if (m & kScreenPriority) s.priority[i] = priority;
    if (m & kScreenControl) s.control[i] = control;
    // Aux is ORed with the full enabled set, not the masked one, so it gathers every screen
    // enabled when the pixel was plotted, even in a render that writes only the visual screen.
    s.aux[i] |= enabled;
}

// Bits are read most significant first. Position 10 is byte 1, bit 5 (mask 0x20).
bool TextureBit(int b) {
    return (TextureBits[b >> 3] >> (7 - (b & 7))) & 1;
}

// Per-thread scratch of the flood fill: a visit mark per pixel (a pixel is visited when its
// mark equals the current generation, so nothing is cleared between fills) and a growable
// stack of seeds, so a fill covers its whole region however large.
struct FillScratch {
    // One mark per picture pixel, compared against the current generation rather than cleared.
    std::vector<std::uint16_t> marks = std::vector<std::uint16_t>(kPicPixels, 0);
    std::uint16_t generation = 0;
    std::vector<std::int32_t> seeds;

    // Generation 0 is never handed out, because freshly zeroed marks would then read as visited.
    // When the counter wraps after 65535 fills, all marks are zeroed so that stale marks cannot
    // match a reused generation.
    std::uint16_t NextGeneration() {
        if (++generation == 0) {
            std::fill(marks.begin(), marks.end(), 0);
            generation = 1;
        }
        return generation;
    }
};

}  // namespace

// Public entry to the inline PlotAt, with the same rules.
void Plot(PicScreens& screens, int x, int y, std::uint8_t enabled, std::uint8_t writeMask,
          std::uint8_t colour, std::uint8_t priority, std::uint8_t control) {
    PlotAt(screens, x, y, enabled, writeMask, colour, priority, control);
}

// A Bresenham walk along the major axis. The error starts at major minus 1 and drops by twice the
// minor step each pixel; when it goes negative, the minor axis steps and the error gains twice the
// major step. Tracing (0,0) to (4,2) plots (0,0), (1,1), (2,1), (3,2) and then the end point
// (4,2).
void DrawLine(PicScreens& s, const PicDrawState& st, std::uint8_t writeMask, int x1, int y1, int x2,
              int y2) {
    x1 = std::clamp(x1, 0, kPicWidth - 1);
    x2 = std::clamp(x2, 0, kPicWidth - 1);
    // Y may be clamped to negative rows; PlotAt drops those pixels, but the line keeps its slope
    // into the picture.
    y1 = std::clamp(y1, kLineTopClamp, kPicHeight - 1);
    y2 = std::clamp(y2, kLineTopClamp, kPicHeight - 1);
    const std::uint8_t en = st.enabled, c = st.colour, p = st.priority, k = st.control;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    // An equal dx and dy takes the y-major branch.
    if (dx > dy) {
        int e = dx - 1;
        while (x != x2) {
            PlotAt(s, x, y, en, writeMask, c, p, k);
            x += sx;
            e -= 2 * dy;
            if (e < 0) {
                y += sy;
                e += 2 * dx;
            }
        }
    } else {
        int e = dy - 1;
        while (y != y2) {
            PlotAt(s, x, y, en, writeMask, c, p, k);
            y += sy;
            e -= 2 * dx;
            if (e < 0) {
                x += sx;
                e += 2 * dy;
            }
        }
    }
    // The loops stop before the end point, so it is plotted here; a zero-length line plots just
    // this one pixel.
    PlotAt(s, x, y, en, writeMask, c, p, k);
}

void DrawPen(PicScreens& s, const PicDrawState& st, std::uint8_t writeMask, int x, int y,
             PenStyle style, int texture) {
    const int size = style.size & 7;
    // The box is kept on the picture; on the right the interpreter moves it as soon as its
    // centre is within one pixel of the edge, leaving its last column off the picture.
    x = std::max(x, size);
    // Example with size 2: x = 316 gives 318 >= 318, so x becomes 317. The 6-column box then spans
    // 315..320, and PlotAt drops column 320.
    if (x + size >= kPicWidth - 2) x = kPicWidth - 1 - size;
    y = std::max(y, size);
    if (y + size > kPicHeight - 1) y = kPicHeight - 1 - size;
    // An out-of-range texture draws nothing, not even an untextured pen.
    if (texture < 0 || texture >= kTextureCount) return;
    int b = TextureStarts[texture];
    const CircleMask& mask = CircleMasks[size];
    const std::uint8_t en = st.enabled, c = st.colour, p = st.priority, k = st.control;
    // Each row has 2*size+2 columns, taken from the row bits least significant first. A rectangle
    // pen sets all 16 bits, so every column of the box is drawn.
    const int width = 2 * size + 2;
    for (int r = 0; r < mask.rows; ++r) {
        const int py = y - size + r;
        const unsigned bits = style.rectangle ? 0xFFFFu : mask.bits[r];
        for (int col = 0; col < width; ++col) {
            if (!((bits >> col) & 1)) continue;
            const int px = x - size + col;
            // The texture position advances only on pixels inside the shape, drawn or not, and
            // wraps back to 0 after position 254.
            if (style.textured) {
                const bool draw = TextureBit(b);
                if (++b == kTexturePositions) b = 0;
                if (!draw) continue;
            }
            PlotAt(s, px, py, en, writeMask, c, p, k);
        }
    }
}

// Chooses the deciding screen the same way FloodFill does, but ignores the fill's own colour,
// priority and control values and the write mask.
bool FillFindsRoom(const PicScreens& s, const PicDrawState& st, int x, int y) {
    if (x < 0 || x >= kPicWidth || y < 0 || y >= kPicHeight) return false;
    const std::uint8_t decider = (st.enabled & kScreenVisual)     ? kScreenVisual
                                 : (st.enabled & kScreenPriority) ? kScreenPriority
                                 : (st.enabled & kScreenControl)  ? kScreenControl
                                                                  : 0;
    if (decider == 0) return false;
    const std::uint8_t match = decider == kScreenVisual ? 15 : 0;
    return s.Plane(decider)[static_cast<std::size_t>(y * kPicWidth + x)] == match;
}

// A visual fill with colour 0xFF, or a priority or control fill with value 0, returns before
// touching anything.
void FloodFill(PicScreens& s, const PicDrawState& st, std::uint8_t writeMask, int x, int y) {
    if (x < 0 || x >= kPicWidth || y < 0 || y >= kPicHeight) return;
    const std::uint8_t enabled = st.enabled;
    const int start = y * kPicWidth + x;
    // The first enabled screen decides the region.
    std::uint8_t decider;
    if (enabled & kScreenVisual) {
        if (st.colour == 0xFF) return;
        decider = kScreenVisual;
    } else if (enabled & kScreenPriority) {
        if (st.priority == 0) return;
        decider = kScreenPriority;
    } else if (enabled & kScreenControl) {
        if (st.control == 0) return;
        decider = kScreenControl;
    } else {
        return;
    }
    if (!(writeMask & decider)) return;
    const std::uint8_t* plane = s.Plane(decider).data();
    const std::uint8_t match = decider == kScreenVisual ? 15 : 0;
    // A start pixel that is already painted on the deciding screen means the fill draws nothing.
    if (plane[start] != match) return;
    // A screen that already holds the fill's value at the start pixel is not written.
    std::uint8_t write = enabled;
    if (s.priority[start] == st.priority) write &= ~kScreenPriority;
    if (s.control[start] == st.control) write &= ~kScreenControl;
    if (write == 0) return;
    // The mask is applied after the zero test, so a fill can still run with nothing to write; it
    // then only sets aux over its region.
    write &= writeMask;

    // One scratch per thread, kept across calls, so marks and the seed stack are allocated once
    // per thread.
    static thread_local FillScratch scratch;
    const std::uint16_t gen = scratch.NextGeneration();
    std::uint16_t* marks = scratch.marks.data();
    std::vector<std::int32_t>& seeds = scratch.seeds;
    seeds.clear();
    // The marks are needed as well as the plane test, because the fill can write the match value
    // itself. With colour 0xF4, odd pixels stay 15 and would otherwise be filled again.
    auto fillable = [&](int i) { return marks[i] != gen && plane[i] == match; };

    const std::uint8_t c = st.colour, p = st.priority, k = st.control;
    // Same dither as PlotAt: lo on even (px XOR row) pixels, hi on odd ones.
    const std::uint8_t lo = c & 0x0F, hi = c >> 4;
    seeds.push_back(start);
    // A span fill: pop a seed, widen it left and right over fillable pixels, paint the span, then
    // seed each run of fillable pixels directly above and below it. Neighbours are 4-connected.
    while (!seeds.empty()) {
        const int seed = seeds.back();
        seeds.pop_back();
        // Seeds are checked again when popped, since another span may have covered them after they
        // were pushed.
        if (!fillable(seed)) continue;
        const int sy = seed / kPicWidth, row = sy * kPicWidth;
        int l = seed - row, r = l;
        while (l > 0 && fillable(row + l - 1)) --l;
        while (r < kPicWidth - 1 && fillable(row + r + 1)) ++r;
        for (int px = l; px <= r; ++px) {
            const int i = row + px;
            marks[i] = gen;
            if (write & kScreenVisual) s.visual[i] = ((px ^ sy) & 1) ? hi : lo;
            if (write & kScreenPriority) s.priority[i] = p;
            if (write & kScreenControl) s.control[i] = k;
            s.aux[i] |= enabled;
        }
        for (int ny = sy - 1; ny <= sy + 1; ny += 2) {
            if (ny < 0 || ny >= kPicHeight) continue;
            const int nrow = ny * kPicWidth;
            bool inRun = false;
            for (int px = l; px <= r; ++px) {
                const bool f = fillable(nrow + px);
                // One seed per run, pushed at its leftmost pixel.
                if (f && !inRun) seeds.push_back(nrow + px);
                inRun = f;
            }
        }
    }
}

namespace pic_ops {

void DrawLine(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask) {
    wf::DrawLine(s, st, mask, c.x, c.y, c.x2, c.y2);
    // Records the command's own end points before clamping, as parallel x and y lists, two entries
    // per line.
    if (st.recordLines) {
        st.lineXs.push_back(c.x);
        st.lineXs.push_back(c.x2);
        st.lineYs.push_back(c.y);
        st.lineYs.push_back(c.y2);
    }
}

void DrawPen(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask) {
    wf::DrawPen(s, st, mask, c.x, c.y, c.Style(), c.texture);
    // The pen size is stored as the command holds it, without the 0..7 mask DrawPen applies.
    st.penSize = c.size;
}

void DrawFill(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask) {
    FloodFill(s, st, mask, c.x, c.y);
}

void DrawSetVisual(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    // A palette or index outside the table leaves the state completely unchanged.
    if (c.palette >= kPicPaletteCount || c.index >= kPicPaletteSize) return;
    // Palette 0 means the preview palette, while paletteNumber keeps the command's own 0. Palette
    // 0, index 5 with preview 2 gives palettes[2][5], unless entry 5 is locked, in which case it
    // gives palettes[0][5].
    const int p = c.palette == 0 ? st.previewPalette : c.palette;
    st.paletteNumber = c.palette;
    st.paletteIndex = c.index;
    st.colour = st.locked[c.index] ? st.palettes[0][c.index] : st.palettes[p][c.index];
    // The colour byte 0x0F switches the visual screen off.
    if (st.colour == 0x0F)
        st.enabled &= ~kScreenVisual;
    else
        st.enabled |= kScreenVisual;
}

void DrawSetPriority(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    // Only the low nibble is kept.
    st.priority = c.value & 0x0F;
    st.enabled |= kScreenPriority;
}

void DrawSetControl(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    st.control = c.value & 0x0F;
    st.enabled |= kScreenControl;
}

void DrawDisableVisual(const PicCommand&, PicScreens&, PicDrawState& st, std::uint8_t) {
    st.enabled &= ~kScreenVisual;
}
void DrawDisablePriority(const PicCommand&, PicScreens&, PicDrawState& st, std::uint8_t) {
    st.enabled &= ~kScreenPriority;
}
void DrawDisableControl(const PicCommand&, PicScreens&, PicDrawState& st, std::uint8_t) {
    st.enabled &= ~kScreenControl;
}

void DrawSetPalette(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    // The current colour stays as it is: it was looked up when it was set.
    if (c.palette >= kPicPaletteCount || c.payload.size() < kPicPaletteSize) return;
    std::copy_n(c.payload.begin(), kPicPaletteSize, st.palettes[c.palette].begin());
}

void DrawSetPaletteEntry(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    if (c.palette >= kPicPaletteCount || c.index >= kPicPaletteSize) return;
    st.palettes[c.palette][c.index] = c.colour;
    // Setting an entry of palette 0 locks it, so any later SetVisual takes that entry from palette
    // 0 whatever palette it names.
    if (c.palette == 0) st.locked[c.index] = true;
}

void DrawSetVisualByte(const PicCommand&, PicScreens&, PicDrawState& st, std::uint8_t) {
    st.paletteNumber = 0;
    st.paletteIndex = 15;
    // Colour 0xFF makes later visual-decided fills draw nothing.
    st.colour = 0xFF;
    st.enabled |= kScreenVisual;
}

// This kind draws nothing and leaves the state unchanged.
void DrawSetPriorityBars(const PicCommand&, PicScreens&, PicDrawState&, std::uint8_t) {}

void DrawBitmap(const PicCommand& c, PicScreens& s, PicDrawState&, std::uint8_t mask) {
    // Only full-screen bitmaps are shown; the first decoded row is the top row.
    if (!(mask & kScreenVisual) || c.width != kPicWidth || c.height != kPicHeight ||
        c.payload.size() != static_cast<std::size_t>(kPicPixels))
        return;
    // The bitmap replaces the whole visual screen, ignoring the enabled screens and leaving
    // priority, control and aux untouched.
    std::copy(c.payload.begin(), c.payload.end(), s.visual.begin());
}

void DrawSetFullPalette(const PicCommand& c, PicScreens&, PicDrawState& st, std::uint8_t) {
    if (c.payload.size() == kFullPaletteSize)
        std::copy(c.payload.begin(), c.payload.end(), st.displayPalette.begin());
}

void DrawCircle(const PicCommand& c, PicScreens& s, PicDrawState& st, std::uint8_t mask) {
    // The circle is drawn as the line segments that ExpandCircle produces, each clamped like any
    // line.
    ExpandCircle(c.x, c.y, c.x2, c.y2, [&](int ax, int ay, int bx, int by) {
        wf::DrawLine(s, st, mask, ax, ay, bx, by);
    });
}

}  // namespace pic_ops

void DrawCommand(const PicCommand& command, PicScreens& screens, PicDrawState& state,
                 std::uint8_t writeMask) {
    // None and kind numbers outside the table draw nothing.
    if (const PicCommandKindInfo* info = KindInfo(command.kind))
        info->draw(command, screens, state, writeMask);
}

void ApplyCommandState(const PicCommand& command, PicDrawState& state) {
    const PicCommandKindInfo* info = KindInfo(command.kind);
    // Pen is handled on its own because it is not a state kind, yet it still sets the pen size;
    // every other non-state kind is skipped.
    if (command.kind == PicCommandKind::Pen) {
        state.penSize = command.size;
    } else if (info != nullptr && info->stateOnly) {
        // State kinds never touch the screens they are given.
        static PicScreens unused;
        info->draw(command, unused, state, 0);
    }
}

void DrawCommands(std::span<const PicCommand> commands, PicScreens& screens, PicDrawState& state,
                  std::uint8_t writeMask) {
    for (const PicCommand& c : commands) DrawCommand(c, screens, state, writeMask);
}

void RenderPic(std::span<const PicCommand> commands, std::size_t count, PicScreens& screens,
               std::uint8_t writeMask, std::uint8_t preview, PicDrawState* finalState) {
    PicDrawState local;
    PicDrawState& state = finalState != nullptr ? *finalState : local;
    // The state is reset before the screens are cleared. Clear is given only the write mask, so it
    // leaves the other screens as they were.
    state.Reset(preview);
    screens.Clear(writeMask);
    DrawCommands(commands.first(std::min(count, commands.size())), screens, state, writeMask);
}

}  // namespace wf
