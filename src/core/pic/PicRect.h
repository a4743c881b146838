#pragma once
// PicRect: the one rectangle type of the pic subsystem (paste boxes, the fake ego's box).

namespace wf {

/// A rectangle of picture pixels; right and bottom are exclusive.
struct PicRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return Empty() ? 0 : right - left; }
    int Height() const { return Empty() ? 0 : bottom - top; }
    /// True when pixel (x, y) lies inside.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const PicRect&, const PicRect&) = default;
};

}  // namespace wf
