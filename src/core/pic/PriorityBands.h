#pragma once
// Priority bands: the priority the interpreter gives an object standing on a screen row, in a
// game with the usual 14 bands between row 42 and the bottom of the picture.

namespace wf {

/// Row where the banded area begins.
inline constexpr int kPriorityTop = 42;
/// Number of bands between kPriorityTop and the bottom of the picture.
inline constexpr int kPriorityBandCount = 14;

/// The priority band (1..14) of screen row y; rows above the banded area are band 1, rows
/// below the picture band 15.
int PriorityOfRow(int y);
/// The first row of band 1..14.
int FirstRowOfBand(int band);

}  // namespace wf
