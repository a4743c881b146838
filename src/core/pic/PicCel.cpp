/*
 * Places a view cel onto a 320 x 190 visual plane, showing each opaque pixel only where the
 * priority plane is not greater than v, and gives the clipped rectangle a placed cel covers. The
 * PicScreens overload only forwards its visual and priority planes to the span overload.
 * PlacedCelRect uses the same bottom-row and left-column arithmetic as the drawing, so a redraw
 * region taken from it holds every pixel the drawing can touch.
 */
#include "core/pic/PicCel.h"

#include <algorithm>

namespace wf {

// C++ % keeps the sign of the dividend, so WrapCelIndex(-1, 5) computes r = -1 and returns 4;
// WrapCelIndex(7, 5) returns 2.
int WrapCelIndex(int index, int count) {
    if (count <= 0) return 0;
    const int r = index % count;
    return r < 0 ? r + count : r;
}

void DrawCelWithPriority(PicScreens& screens, std::uint8_t v, int x, int y, const CelImage& cel,
                         bool outline) {
    DrawCelWithPriority(screens.visual, screens.priority, v, x, y, cel, outline);
}

void DrawCelWithPriority(std::span<std::uint8_t> plane, std::span<const std::uint8_t> priorities,
                         std::uint8_t v, int x, int y, const CelImage& cel, bool outline) {
    if (plane.size() < static_cast<std::size_t>(kPicPixels) ||
        priorities.size() < static_cast<std::size_t>(kPicPixels))
        return;
    // A cel whose pixel span is shorter than width * height would be read past its end, so it is
    // not drawn at all.
    if (cel.width <= 0 || cel.height <= 0 ||
        cel.pixels.size() < static_cast<std::size_t>(cel.width) * cel.height)
        return;
    // Example: y = 100, dy = 0, height = 30 gives rows 71..100; x = 50, dx = 0, width = 21 gives
    // columns 40..60.
    const int bottom = y + cel.dy;
    const int top = bottom - cel.height + 1;
    const int left = (x + cel.dx) - cel.width / 2;
    for (int row = 0; row < cel.height; ++row) {
        const int sy = top + row;
        if (sy < 0 || sy >= kPicHeight) continue;
        std::uint8_t* visual = &plane[static_cast<std::size_t>(sy) * kPicWidth];
        const std::uint8_t* priority = &priorities[static_cast<std::size_t>(sy) * kPicWidth];
        // Screen columns of this row's hidden opaque pixels; lastHiddenFollowed turns true only
        // when the very next column holds a shown pixel.
        int firstHidden = -1, lastHidden = -1;
        bool lastHiddenFollowed = false;
        for (int col = 0; col < cel.width; ++col) {
            const int sx = left + col;
            if (sx < 0 || sx >= kPicWidth) continue;
            const std::uint8_t p = cel.pixels[static_cast<std::size_t>(row) * cel.width + col];
            if (p == cel.transparent) continue;
            if (priority[sx] <= v) {
                visual[sx] = p;
                if (lastHidden == sx - 1) lastHiddenFollowed = true;
            } else {
                if (firstHidden < 0) firstHidden = sx;
                lastHidden = sx;
                lastHiddenFollowed = false;
            }
        }
        if (outline) {
            // Colour v is written over the visual pixel even though the priority screen hides it
            // there, which is what keeps a hidden figure's edges visible.
            if (firstHidden >= 0) visual[firstHidden] = v;
            if (lastHidden >= 0 && !lastHiddenFollowed) visual[lastHidden] = v;
        }
    }
}

PicRect PlacedCelRect(int x, int y, const CelImage& cel) {
    if (cel.width <= 0 || cel.height <= 0) return {};
    // The +1 makes bottom one past the cel's last row, so the rectangle's right and bottom edges
    // are exclusive.
    const int bottom = y + cel.dy + 1;
    const int left = (x + cel.dx) - cel.width / 2;
    PicRect r{std::max(left, 0), std::max(bottom - cel.height, 0),
              std::min(left + cel.width, kPicWidth), std::min(bottom, kPicHeight)};
    // A cel lying wholly off the picture clips to an empty rectangle and is returned as the
    // default PicRect.
    return r.Empty() ? PicRect{} : r;
}

}  // namespace wf
