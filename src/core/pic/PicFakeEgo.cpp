/*
 * Works out the box ego's rectangle and priority, paints it onto a screen plane behind
 * higher-priority pixels, tests the control plane under its base, and formats its hover label.
 * Every read or write goes through ClipToPicture, so partly or wholly off-picture boxes are safe
 * to pass. MoveTo and PlaceAt both go through BaseBlocked, which finds the left column the same
 * way FakeEgoBox does, so the tested base lines up with the painted box.
 */
#include "core/pic/PicFakeEgo.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "core/pic/PicCommand.h"
#include "core/pic/PriorityBands.h"

namespace wf {

// Each edge is clamped on its own, so a box wholly off the picture can end with right below left;
// any such empty result becomes a default PicRect.
PicRect ClipToPicture(const PicRect& rect) {
    PicRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, kPicWidth),
              std::min(rect.bottom, kPicHeight)};
    return r.Empty() ? PicRect{} : r;
}

// With the defaults at (140, 80): left 125, so the box is {125, 33, 155, 81}, which is columns
// 125..154 and rows 33..80 (48 rows). For an odd width such as 31 the extra column falls on the
// right (x - 15 up to x + 15).
PicRect FakeEgoBox(int x, int y, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int left = x - width / 2;
    return ClipToPicture({left, y - height + 1, left + width, y + 1});
}

// A fixed value is clamped, so 20 gives 15; -1 is kPriorityByRow and so never reaches the clamp.
int FakeEgoPriority(int fixed, int y) {
    return fixed == kPriorityByRow ? PriorityOfRow(y) : std::clamp(fixed, 0, 15);
}

// A click at row 100 with height 48 gives bottom row 124; a result below the picture is cut off
// later by the clipping.
int PlacedEgoBottom(int clickY, int height) {
    return clickY + height / 2;
}

void PaintBoxEgo(std::span<std::uint8_t> plane, std::span<const std::uint8_t> priority,
                 const PicRect& box, int egoPriority) {
    // Planes smaller than the picture would be indexed out of range.
    if (plane.size() < static_cast<std::size_t>(kPicPixels) ||
        priority.size() < static_cast<std::size_t>(kPicPixels))
        return;
    const PicRect r = ClipToPicture(box);
    // Only the low nibble becomes the fill colour, but the comparison below uses the full
    // egoPriority.
    const auto fill = static_cast<std::uint8_t>(egoPriority & 0x0F);
    for (int y = r.top; y < r.bottom; ++y) {
        // The border is measured from the clipped box, so a box cut at the picture's edge gets its
        // border drawn along that edge.
        const bool edgeRow = y < r.top + kFakeEgoBorder || y >= r.bottom - kFakeEgoBorder;
        for (int x = r.left; x < r.right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kPicWidth + x;
            // Only a strictly greater priority hides the ego; at equal priority the ego is drawn.
            if (priority[at] > egoPriority) continue;  // the pic lies in front of the ego
            const bool edge =
                edgeRow || x < r.left + kFakeEgoBorder || x >= r.right - kFakeEgoBorder;
            plane[at] = edge ? kFakeEgoBorderColour : fill;
        }
    }
}

bool TouchesControlLine(std::span<const std::uint8_t> control, int left, int right, int y) {
    if (control.size() < static_cast<std::size_t>(kPicPixels)) return false;
    // Rows y - 1 to y + 1, and the columns left to right - 1 because right is exclusive.
    const PicRect base = ClipToPicture({left, y - 1, right, y + 2});
    for (int row = base.top; row < base.bottom; ++row) {
        const auto* line = control.data() + static_cast<std::size_t>(row) * kPicWidth;
        if (std::find(line + base.left, line + base.right, kBlockingControl) != line + base.right)
            return true;
    }
    return false;
}

namespace {
// Negative widths are clamped as in FakeEgoBox so the tested base matches the painted box; with
// observe off nothing ever blocks.
bool BaseBlocked(int x, int y, int width, std::span<const std::uint8_t> control, bool observe) {
    if (!observe) return false;
    const int left = x - std::max(width, 0) / 2;
    return TouchesControlLine(control, left, left + std::max(width, 0), y);
}
}  // namespace

// blocked is set before the test, so a refused move keeps the old position and a successful one
// clears the mark.
bool FakeEgo::MoveTo(int newX, int newY, int width, std::span<const std::uint8_t> control,
                     bool observe) {
    blocked = BaseBlocked(newX, newY, width, control, observe);
    if (blocked) return false;
    x = newX;
    y = newY;
    return true;
}

// The position changes in every case; blocked only reports whether the new spot sits on a control
// line.
void FakeEgo::PlaceAt(int newX, int newY, int width, std::span<const std::uint8_t> control,
                      bool observe) {
    x = newX;
    y = newY;
    blocked = BaseBlocked(newX, newY, width, control, observe);
}

// The box ego shows the resolved priority, so a by-row ego shows its row's band. A fixed priority
// on a view ego is printed as stored, not clamped.
std::string FakeEgoLabel(const FakeEgo& ego, bool boxEgo) {
    char text[48];
    if (boxEgo)
        std::snprintf(text, sizeof text, "pri %d", FakeEgoPriority(ego.priority, ego.y));
    else if (ego.priority == kPriorityByRow)
        std::snprintf(text, sizeof text, "(%d,%d)", ego.x, ego.y);
    else
        std::snprintf(text, sizeof text, "(%d,%d) - pri %d", ego.x, ego.y, ego.priority);
    return text;
}

}  // namespace wf
