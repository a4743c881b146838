#pragma once
// The fake ego of the pic editor: a stand-in actor the author moves over a pic to see where
// the priority screen hides it and where control lines stop it. These are its geometry and
// its tests against the screens; the editor keeps the ego's position and menu choices.
//
// Everything here is clipped to the picture: an ego dragged into a corner, or placed by a
// double click so that it hangs below the picture, never reads or paints outside the
// 320 x 190 planes.

#include <cstdint>
#include <span>
#include <string>

#include "core/pic/PicRect.h"

namespace wf {

/// Default size of the box ego (the FakeEgoX and FakeEgoY settings).
inline constexpr int kFakeEgoWidth = 30;
inline constexpr int kFakeEgoHeight = 48;
/// Where the ego stands when an editor first shows it (x, bottom row).
inline constexpr int kFakeEgoStartX = 140;
inline constexpr int kFakeEgoStartY = 80;
/// Width of the white border of the box ego.
inline constexpr int kFakeEgoBorder = 2;
/// Colour of that border.
inline constexpr std::uint8_t kFakeEgoBorderColour = 15;
/// The control value of a line an ego observing control lines cannot cross.
inline constexpr std::uint8_t kBlockingControl = 15;
/// The ego's priority choice meaning "the band of the row it stands on".
inline constexpr int kPriorityByRow = -1;

/// The part of a rectangle that lies on the picture (empty when none does).
PicRect ClipToPicture(const PicRect& rect);

/// The box of an ego `width` x `height` standing on its bottom row at (x, y): columns
/// x - width / 2 up to width columns, rows up to and including y, clipped to the picture.
PicRect FakeEgoBox(int x, int y, int width = kFakeEgoWidth, int height = kFakeEgoHeight);

/// The ego's priority: `fixed` (0..15), or the band of row y when `fixed` is kPriorityByRow.
int FakeEgoPriority(int fixed, int y);

/// The bottom row of an ego placed by a double click at row `clickY`: half its height below.
int PlacedEgoBottom(int clickY, int height = kFakeEgoHeight);

/// Paints the box ego onto a 320 x 190 plane (the shown screen): each pixel of `box` whose
/// value in `priority` is not greater than `egoPriority` takes colour 15 within two pixels of
/// the box's edge and `egoPriority` elsewhere. Only the part of `box` on the picture is
/// touched; planes smaller than the picture are left alone.
void PaintBoxEgo(std::span<std::uint8_t> plane, std::span<const std::uint8_t> priority,
                 const PicRect& box, int egoPriority);

/// True when the base of an ego touches a control line: any pixel of value 15 in `control`
/// on rows y - 1, y and y + 1 across columns left..right-1, as far as these lie on the
/// picture. False for a plane smaller than the picture.
bool TouchesControlLine(std::span<const std::uint8_t> control, int left, int right, int y);

/// The fake ego as an editor keeps it: where it stands and how it is drawn.
struct FakeEgo {
    int x = kFakeEgoStartX;  ///< centre column
    int y = kFakeEgoStartY;  ///< bottom row
    int priority = kPriorityByRow;
    int loop = 0;
    int cel = 0;
    bool blocked = false;  ///< the last move was refused, or it was placed on a control line

    /// Moves a box ego `width` wide to (x, y). When `observe` is set and a control line
    /// touches its base there, it stays where it is, is marked blocked and false is returned.
    bool MoveTo(int newX, int newY, int width, std::span<const std::uint8_t> control, bool observe);
    /// Puts the ego at (x, y) whatever lies there (a double click); it is marked blocked when
    /// it observes control lines and one touches its base.
    void PlaceAt(int newX, int newY, int width, std::span<const std::uint8_t> control,
                 bool observe);
};

/// The label shown over the ego while the mouse is on it: "pri %d" for the box ego, "(%d,%d)"
/// for a view ego with priority by row, "(%d,%d) - pri %d" with a fixed priority.
std::string FakeEgoLabel(const FakeEgo& ego, bool boxEgo);

}  // namespace wf
