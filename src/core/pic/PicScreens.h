#pragma once
// PicScreens: the four 320 x 190 byte planes a pic is drawn into, and PicDrawState, the
// drawing state carried from command to command.

#include <array>
#include <cstdint>
#include <vector>

#include "core/pic/PicCommand.h"

namespace wf {

/// Screen bits, used for enabled screens, write masks and the aux plane.
inline constexpr std::uint8_t kScreenVisual = 1;
inline constexpr std::uint8_t kScreenPriority = 2;
inline constexpr std::uint8_t kScreenControl = 4;
inline constexpr std::uint8_t kScreenAll = 7;

/// The screens a pic is drawn into, each 320 x 190, addressed [y * 320 + x].
struct PicScreens {
    std::vector<std::uint8_t> visual;    ///< EGA colour numbers, cleared to 15 (white)
    std::vector<std::uint8_t> priority;  ///< priority values, cleared to 0
    std::vector<std::uint8_t> control;   ///< control values, cleared to 0
    std::vector<std::uint8_t> aux;       ///< screen bits each pixel was drawn on, cleared to 0

    /// Allocates and clears all four planes.
    PicScreens();
    /// Clears the planes of the screens in `mask` and the aux plane.
    void Clear(std::uint8_t mask = kScreenAll);
    /// The plane of one screen bit (kScreenVisual, kScreenPriority or kScreenControl).
    std::vector<std::uint8_t>& Plane(std::uint8_t screen);
    const std::vector<std::uint8_t>& Plane(std::uint8_t screen) const;
};

/// The drawing state carried through a render.
struct PicDrawState {
    std::uint8_t enabled = kScreenVisual;  ///< screens being drawn on
    std::uint8_t priority = 0;             ///< priority value
    std::uint8_t control = 0;              ///< control value (low nibble)
    std::uint8_t colour = 0;               ///< visual colour byte (two dithered nibbles)
    std::uint8_t paletteNumber = 0;        ///< palette of the last SetVisual
    std::uint8_t paletteIndex = 0;         ///< index of the last SetVisual
    std::uint8_t penSize = 0;              ///< size of the last pen drawn
    std::uint8_t previewPalette = 0;       ///< palette shown for SetVisual of palette 0
    std::array<std::array<std::uint8_t, kPicPaletteSize>, kPicPaletteCount> palettes{};
    std::array<bool, kPicPaletteSize> locked{};  ///< entries of palette 0 set one by one
    std::array<std::uint8_t, kFullPaletteSize> displayPalette{};  ///< blue, green, red, 0
    bool recordLines = false;          ///< when set, line end points are collected below
    std::vector<std::int16_t> lineXs;  ///< x1, x2 of every line drawn
    std::vector<std::int16_t> lineYs;  ///< y1, y2 of every line drawn

    /// A state at the start of a pic.
    PicDrawState() { Reset(0); }
    /// Back to the start of a pic, showing `preview` for palette 0 colours.
    void Reset(std::uint8_t preview);
};

}  // namespace wf
