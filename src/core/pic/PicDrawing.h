#pragma once
// Drawing pics into PicScreens. Every primitive works on any screens and state, so the editor,
// the thumbnail workers and the image converter draw the same pixels the game does.
//
// Thread safety: drawing touches only the screens and state it is given, plus per-thread
// scratch buffers of the flood fill (a growable span stack and a visit mark per pixel), so
// renders on different threads into different screens never meet.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/base/ResultCode.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicScreens.h"

namespace wf {

/// Rows above the picture (the status bar) that line end points may be clamped into.
inline constexpr int kLineTopClamp = -10;

/// Plots one pixel: screens in both `enabled` and `writeMask` take the colour (dithered by
/// (x XOR y) parity), priority and control; the aux plane records `enabled`. Points off the
/// picture are ignored.
void Plot(PicScreens& screens, int x, int y, std::uint8_t enabled, std::uint8_t writeMask,
          std::uint8_t colour, std::uint8_t priority, std::uint8_t control);

/// Draws a line with the state's colours; end points are first clamped to x 0..319 and
/// y -10..189.
void DrawLine(PicScreens& screens, const PicDrawState& state, std::uint8_t writeMask, int x1,
              int y1, int x2, int y2);

/// Stamps a pen of the given style and texture centred (after clamping) at (x, y).
void DrawPen(PicScreens& screens, const PicDrawState& state, std::uint8_t writeMask, int x, int y,
             PenStyle style, int texture);

/// Fills the region around (x, y). The first enabled screen (visual, priority, control)
/// decides the region: white visual pixels, or priority / control values of 0. Screens whose
/// start pixel already holds the fill's value are left alone. A fill decided by a screen
/// outside the write mask draws nothing.
void FloodFill(PicScreens& screens, const PicDrawState& state, std::uint8_t writeMask, int x,
               int y);

/// True when a fill at (x, y) would find an empty pixel to spread over on the screen that
/// decides it (as FloodFill chooses it); false on a painted pixel, off the picture, or when no
/// screen is enabled.
bool FillFindsRoom(const PicScreens& screens, const PicDrawState& state, int x, int y);

/// Draws one command and updates the state.
void DrawCommand(const PicCommand& command, PicScreens& screens, PicDrawState& state,
                 std::uint8_t writeMask);

/// Applies only the state changes of a command (pen size and kinds SetVisual..SetPaletteEntry).
void ApplyCommandState(const PicCommand& command, PicDrawState& state);

/// Draws commands in order onto the screens as they stand.
void DrawCommands(std::span<const PicCommand> commands, PicScreens& screens, PicDrawState& state,
                  std::uint8_t writeMask);

/// Renders the first `count` commands (all when count exceeds the list) onto cleared screens
/// from a fresh state showing preview palette `preview`. The screens outside `writeMask` are
/// left as they were. `finalState`, when given, receives the state after the last command.
void RenderPic(std::span<const PicCommand> commands, std::size_t count, PicScreens& screens,
               std::uint8_t writeMask = kScreenAll, std::uint8_t preview = 0,
               PicDrawState* finalState = nullptr);

}  // namespace wf
