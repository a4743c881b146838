#pragma once
// Placing a view cel into a rendered pic, hidden where the pic's priority screen lies in
// front of it: the fake ego of the pic editor and the room pictures of the room tools.

#include <cstdint>
#include <span>

#include "core/pic/PicRect.h"
#include "core/pic/PicScreens.h"

namespace wf {

/// The pixels of one cel as the caller's view model supplies them.
struct CelImage {
    int width = 0;
    int height = 0;
    int dx = 0;  ///< placement offset of the cel from the point, x
    int dy = 0;  ///< placement offset of the cel from the point, y
    std::uint8_t transparent = 0;
    std::span<const std::uint8_t> pixels;  ///< rows top to bottom, `width` bytes each
};

/// A loop or cel number wrapped into 0..count-1 (negative numbers count from the end);
/// 0 when count is 0.
int WrapCelIndex(int index, int count);

/// Draws a cel standing at (x, y) with priority v onto the visual screen: its bottom row is
/// y + dy, its left column (x + dx) - width / 2. A pixel shows where the priority screen is
/// not greater than v. With `outline`, each row's first hidden pixel and its last hidden pixel
/// not followed by a shown one are set to colour v, so a hidden figure stays visible.
void DrawCelWithPriority(PicScreens& screens, std::uint8_t v, int x, int y, const CelImage& cel,
                         bool outline);

/// The same onto any 320 x 190 plane (the shown screen of an editor), hidden by `priority`.
/// Planes smaller than the picture are left alone.
void DrawCelWithPriority(std::span<std::uint8_t> plane, std::span<const std::uint8_t> priority,
                         std::uint8_t v, int x, int y, const CelImage& cel, bool outline);

/// The pixels a cel standing at (x, y) covers, clipped to the picture (empty when none).
PicRect PlacedCelRect(int x, int y, const CelImage& cel);

}  // namespace wf
