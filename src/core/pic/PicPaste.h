#pragma once
// The paste transform: pasted commands are fitted from their source rectangle into a target
// rectangle, optionally flipped and rotated, and dropped when they leave the picture.

#include <span>

#include "core/pic/PicCommand.h"
#include "core/pic/PicRect.h"

namespace wf {

/// How floating pasted commands are placed.
struct PasteTransform {
    PicRect source;  ///< the box of the commands as copied
    PicRect target;  ///< where they go
    bool flipHorizontal = false;
    bool flipVertical = false;
    double angle = 0;  ///< rotation in degrees about the target's centre
};

/// The box of the points of Line, Circle, Pen and Fill commands (right and bottom are the
/// maximum + 1); left 319, top 189, right 0, bottom 0 when there are none.
PicRect PasteBounds(std::span<const PicCommand> commands);

/// A transform that leaves the commands where they are.
PasteTransform IdentityPaste(std::span<const PicCommand> commands);

/// True when the list has a command the paste tool can move (Line, Pen, Fill or Circle).
bool PasteFloats(std::span<const PicCommand> commands);

/// Transforms one point; false when it lands off the picture.
bool TransformPoint(const PasteTransform& t, int& x, int& y);

/// Transforms the points of a command in place; false when one lands off the picture.
/// Commands without points are unchanged and always valid.
bool TransformCommand(const PasteTransform& t, PicCommand& command);

}  // namespace wf
