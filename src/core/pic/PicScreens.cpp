/*
 * Allocates the four picture planes and clears them by screen mask: the visual plane to white
 * (15), the others to 0. It also picks a plane by its screen bit and resets the drawing state to
 * how the interpreter starts a pic.
 */
#include "core/pic/PicScreens.h"

#include <algorithm>

#include "core/pic/PicPalette.h"

namespace wf {

PicScreens::PicScreens()
    : visual(kPicPixels, 15), priority(kPicPixels, 0), control(kPicPixels, 0), aux(kPicPixels, 0) {}

void PicScreens::Clear(std::uint8_t mask) {
    if (mask & kScreenVisual) std::fill(visual.begin(), visual.end(), 15);
    if (mask & kScreenPriority) std::fill(priority.begin(), priority.end(), 0);
    if (mask & kScreenControl) std::fill(control.begin(), control.end(), 0);
    // The aux plane is cleared on every call, whatever the mask.
    std::fill(aux.begin(), aux.end(), 0);
}

std::vector<std::uint8_t>& PicScreens::Plane(std::uint8_t screen) {
    // Any bit other than priority or control, including a combined mask such as kScreenAll,
    // selects the visual plane.
    return screen == kScreenPriority ? priority : screen == kScreenControl ? control : visual;
}

const std::vector<std::uint8_t>& PicScreens::Plane(std::uint8_t screen) const {
    return screen == kScreenPriority ? priority : screen == kScreenControl ? control : visual;
}

void PicDrawState::Reset(std::uint8_t preview) {
    // The interpreter starts with the visual screen on, drawing black.
    enabled = kScreenVisual;
    priority = 0;
    control = 0;
    colour = 0;
    paletteNumber = 0;
    paletteIndex = 0;
    penSize = 0;
    // Only the low two bits are kept, so a preview of 5 shows palette 1.
    previewPalette = static_cast<std::uint8_t>(preview & 3);
    for (auto& p : palettes) p = DefaultPicPalette;
    locked.fill(false);
    displayPalette.fill(0);
    lineXs.clear();
    lineYs.clear();
}

}  // namespace wf
