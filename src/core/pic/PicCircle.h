#pragma once
// Expanding a Circle command (an ellipse given by two opposite corners of its bounding box)
// into line segments. Drawing and writing both use this, so an ellipse always becomes the
// same lines. Single-precision arithmetic is part of the result.

#include <cmath>

namespace wf {

/// The angle limit of the expansion: the single-precision value nearest 2 pi + 0.02.
inline constexpr float kCircleAngleLimit = 6.3031855f;

/// Calls emit(ax, ay, bx, by) for each line of the ellipse with corners (x1, y1), (x2, y2).
/// The first line has zero length; the last closes the ellipse at its rightmost point.
template <class Emit>
void ExpandCircle(int x1, int y1, int x2, int y2, Emit&& emit) {
    const float rx = std::fabs(static_cast<float>(x2 - x1)) * 0.5f;
    const float ry = std::fabs(static_cast<float>(y2 - y1)) * 0.5f;
    const float step = kCircleAngleLimit / (rx + ry);
    const float cx = (static_cast<float>(x1 + x2) + 0.5f) * 0.5f;
    const float cy = (static_cast<float>(y1 + y2) + 0.5f) * 0.5f;
    float px = cx + rx, py = cy;
    for (float angle = 0.0f; angle < kCircleAngleLimit; angle += step) {
        const float nx = std::cos(angle) * rx + cx;
        const float ny = cy - std::sin(angle) * ry;
        emit(static_cast<int>(px), static_cast<int>(py), static_cast<int>(nx),
             static_cast<int>(ny));
        px = nx;
        py = ny;
    }
    emit(static_cast<int>(px), static_cast<int>(py), static_cast<int>(cx + rx),
         static_cast<int>(cy));
}

}  // namespace wf
