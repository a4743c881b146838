#include "core/pic/PicPaste.h"

#include <algorithm>
#include <cmath>

#include "core/pic/PicCommandKinds.h"

namespace wf {
namespace {
// The degrees-to-radians factor the editor has always used (3.14 / 180).
constexpr double kDegreesToRadians = 0.017444444444444446;

bool HasPoints(PicCommandKind k) {
    return KindPoints(k) > 0;
}
bool HasTwoPoints(PicCommandKind k) {
    return KindPoints(k) > 1;
}
}  // namespace

PicRect PasteBounds(std::span<const PicCommand> commands) {
    PicRect r{kPicWidth - 1, kPicHeight - 1, 0, 0};
    auto add = [&](int x, int y) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
    };
    for (const PicCommand& c : commands) {
        if (!HasPoints(c.kind)) continue;
        add(c.x, c.y);
        if (HasTwoPoints(c.kind)) add(c.x2, c.y2);
    }
    return r;
}

PasteTransform IdentityPaste(std::span<const PicCommand> commands) {
    PasteTransform t;
    t.source = t.target = PasteBounds(commands);
    return t;
}

bool PasteFloats(std::span<const PicCommand> commands) {
    return std::any_of(commands.begin(), commands.end(),
                       [](const PicCommand& c) { return HasPoints(c.kind); });
}

bool TransformPoint(const PasteTransform& t, int& x, int& y) {
    const PicRect& s = t.source;
    const PicRect& d = t.target;
    // A flip mirrors within the box: the right and bottom edges are exclusive, so the last
    // column inside is right - 1 and column left maps onto it.
    if (t.flipHorizontal) x = s.right - 1 + s.left - x;
    if (t.flipVertical) y = s.bottom - 1 + s.top - y;
    // Wide arithmetic: the rectangles come from the user's dragging and can be anything.
    auto scale = [](long long v, int s0, int s1, int d0, int d1) {
        const long long r =
            s1 > s0 ? (v - s0) * (static_cast<long long>(d1) - d0) / (s1 - s0) + d0 : v - s0 + d0;
        return static_cast<int>(std::clamp(r, -1000000LL, 1000000LL));
    };
    x = scale(x, s.left, s.right, d.left, d.right);
    y = scale(y, s.top, s.bottom, d.top, d.bottom);
    if (t.angle != 0) {
        const int cx = (d.left + d.right) / 2, cy = (d.top + d.bottom) / 2;
        const double r = t.angle * kDegreesToRadians;
        const double dx = x - cx, dy = y - cy;
        const double nx = cx + dx * std::cos(r) - dy * std::sin(r);
        const double ny = dx * std::sin(r) + dy * std::cos(r) + cy;
        // Far-off results are simply off the picture; keep them inside int range.
        x = static_cast<int>(std::clamp(nx, -1e6, 1e6));
        y = static_cast<int>(std::clamp(ny, -1e6, 1e6));
    }
    return x >= 0 && x < kPicWidth && y >= 0 && y < kPicHeight;
}

bool TransformCommand(const PasteTransform& t, PicCommand& c) {
    if (!HasPoints(c.kind)) return true;
    int x = c.x, y = c.y;
    bool ok = TransformPoint(t, x, y);
    c.x = static_cast<std::int16_t>(x);
    c.y = static_cast<std::int16_t>(y);
    if (HasTwoPoints(c.kind)) {
        int x2 = c.x2, y2 = c.y2;
        ok = TransformPoint(t, x2, y2) && ok;
        c.x2 = static_cast<std::int16_t>(x2);
        c.y2 = static_cast<std::int16_t>(y2);
    }
    return ok;
}

}  // namespace wf
