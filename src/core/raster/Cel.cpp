/*
 * Implements the pixel operations on one cel. Each either returns a new Cel or edits one in place,
 * and every one keeps pixels.size() == width * height. ResizeCel builds a fresh buffer of the new
 * size and moves it over the old cel; the other edits work inside the existing buffer. Flips work
 * on a rectangle first clipped to the cel, and colour edits change values but never the size.
 */
#include "core/raster/Cel.h"

#include <algorithm>

namespace wf {

Cel Cel::Filled(int width, int height, std::uint8_t colour, std::uint8_t transparent) {
    Cel cel;
    cel.width = width;
    cel.height = height;
    cel.transparent = transparent;
    // The size is multiplied as size_t so a large width times height does not overflow int.
    cel.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    return cel;
}

int ClampCelWidth(int width) {
    return std::clamp(width, 1, kMaxCelWidth);
}
int ClampCelHeight(int height) {
    return std::clamp(height, 1, kMaxCelHeight);
}

void ResizeCel(Cel& cel, int width, int height, SizeRule rule, std::optional<std::uint8_t> fill) {
    // Negative sizes become 0, which gives an empty pixel buffer rather than an error.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The new cel keeps the old placement and transparent colour; only its pixels and size change.
    Cel out = Cel::Filled(width, height, fill.value_or(0), cel.transparent);
    out.x = cel.x;
    out.y = cel.y;
    const int ow = cel.width;
    const int oh = cel.height;
    // When either the old or the new cel is empty, nothing is copied and only the fill colour
    // remains.
    if (ow > 0 && oh > 0 && width > 0 && height > 0) {
        switch (rule) {
            case SizeRule::Drop:
                break;
            case SizeRule::KeepTopLeft:
            case SizeRule::KeepBottomRight: {
                // Shift that carries an old pixel to its new place.
                const int dx = rule == SizeRule::KeepTopLeft ? 0 : width - ow;
                const int dy = rule == SizeRule::KeepTopLeft ? 0 : height - oh;
                for (int y = 0; y < oh; ++y) {
                    const int ny = y + dy;
                    if (ny < 0 || ny >= height) continue;
                    for (int x = 0; x < ow; ++x) {
                        const int nx = x + dx;
                        if (nx >= 0 && nx < width) out.At(nx, ny) = cel.At(x, y);
                    }
                }
                break;
            }
            case SizeRule::Stretch:
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        // Nearest neighbour by integer division, so an index never reaches the old
                        // size. Example: width 4 to 8, new x = 5 reads old x = 5 * 4 / 8 = 2.
                        out.At(x, y) = cel.At(x * ow / width, y * oh / height);
                    }
                }
                break;
        }
    }
    cel = std::move(out);
}

Cel MirroredCel(const Cel& cel) {
    Cel out = cel;
    // Negates through uint8_t so the value wraps: 5 becomes -5, and -128 becomes 128, which reads
    // back as -128.
    out.x = static_cast<std::int8_t>(static_cast<std::uint8_t>(-static_cast<int>(cel.x)));
    for (int y = 0; y < cel.height; ++y) {
        for (int x = 0; x < cel.width; ++x) out.At(x, y) = cel.At(cel.width - 1 - x, y);
    }
    return out;
}

void InvertCel(Cel& cel) {
    // Only the low four bits count. Example: 0x13 is read as 3 and becomes 15 - 3 = 12.
    for (auto& p : cel.pixels) p = static_cast<std::uint8_t>(kMaxRasterColour - (p & 0x0F));
}

void GreyscaleCel(Cel& cel) {
    for (auto& p : cel.pixels) {
        switch (p) {
            case 0:
            case 7:
            case 8:
            case 15:
                break;
            case 11:
            case 12:
            case 13:
            case 14:
                p = 7;
                break;
            default:
                p = 8;
                break;
        }
    }
}

namespace {

// The area clipped to the cel; empty when it lies outside.
CelRect ClipToCel(const Cel& cel, std::optional<CelRect> area) {
    // Without an area the whole cel is used.
    if (!area) return {0, 0, cel.width, cel.height};
    const int left = std::clamp(area->left, 0, cel.width);
    const int top = std::clamp(area->top, 0, cel.height);
    // A negative width or height counts as 0, and the max below keeps the result from going
    // negative.
    const int right = std::clamp(area->left + std::max(area->width, 0), 0, cel.width);
    const int bottom = std::clamp(area->top + std::max(area->height, 0), 0, cel.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

void FlipCelHorizontal(Cel& cel, std::optional<CelRect> area) {
    const CelRect r = ClipToCel(cel, area);
    for (int y = r.top; y < r.top + r.height; ++y) {
        // Swaps pairs from both ends, width / 2 times; with an odd width the middle column stays
        // where it is.
        for (int i = 0; i < r.width / 2; ++i) {
            std::swap(cel.At(r.left + i, y), cel.At(r.left + r.width - 1 - i, y));
        }
    }
}

void FlipCelVertical(Cel& cel, std::optional<CelRect> area) {
    const CelRect r = ClipToCel(cel, area);
    for (int i = 0; i < r.height / 2; ++i) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            std::swap(cel.At(x, r.top + i), cel.At(x, r.top + r.height - 1 - i));
        }
    }
}

std::pair<int, int> OriginPlacementFor(const Cel& cel, int px, int py) {
    // Example: a 16 x 10 cel clicked at (3, 9) gives (16 / 2 - 3, 10 - 1 - 9) = (5, 0).
    return {cel.width / 2 - px, cel.height - 1 - py};
}

bool AllRasterColours(std::span<const std::uint8_t> pixels) {
    // An empty span returns true.
    return std::all_of(pixels.begin(), pixels.end(),
                       [](std::uint8_t p) { return p <= kMaxRasterColour; });
}

}  // namespace wf
