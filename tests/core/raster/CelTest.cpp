/*
 * Checks colour commands, flips, mirroring and origin placement on cels whose pixel lists Grid
 * sets directly. Flips take an optional rectangle that is clipped to the cel, so a rectangle
 * wholly outside changes nothing. Mirroring reverses each row; it keeps an x of -128 and turns an
 * x of 5 into -5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/raster/Cel.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The list is taken as given, with no check that it holds w * h entries.
Cel Grid(int w, int h, Bytes pixels) {
    Cel cel = Cel::Filled(w, h, 0, 0);
    cel.pixels = std::move(pixels);
    return cel;
}

TEST(Cel, ColourCommands) {
    Cel cel = Grid(16, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    Cel inverted = cel;
    InvertCel(inverted);
    // Each colour i becomes 15 - i.
    EXPECT_EQ(inverted.pixels, (Bytes{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    GreyscaleCel(cel);
    // 0 and 15 stay, 7 and 11 to 14 become 7, and every other colour becomes 8.
    EXPECT_EQ(cel.pixels, (Bytes{0, 8, 8, 8, 8, 8, 8, 7, 8, 8, 8, 7, 7, 7, 7, 15}));
}

TEST(Cel, FlipsStayInsideTheSelection) {
    // 4 x 3 numbered 0..11.
    Bytes numbered(12);
    for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i] = static_cast<std::uint8_t>(i);
    struct Case {
        const char* name;
        bool horizontal;
        std::optional<CelRect> area;
        Bytes expected;
    };
    // CelRect reads as x, y, width, height. The rect horizontal case reverses 5, 6, 7 in row 1.
    // The clipped one reaches from y = -5 to y = 0, so only columns 2 and 3 of row 0 swap.
    const std::vector<Case> cases = {
        {"whole horizontal", true, std::nullopt, {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8}},
        {"whole vertical", false, std::nullopt, {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}},
        {"rect horizontal", true, CelRect{1, 1, 3, 1}, {0, 1, 2, 3, 4, 7, 6, 5, 8, 9, 10, 11}},
        {"rect vertical", false, CelRect{0, 1, 1, 2}, {0, 1, 2, 3, 8, 5, 6, 7, 4, 9, 10, 11}},
        {"clipped", true, CelRect{2, -5, 10, 6}, {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"outside", true, CelRect{9, 9, 2, 2}, numbered},
    };
    for (const auto& c : cases) {
        Cel cel = Grid(4, 3, numbered);
        if (c.horizontal) {
            FlipCelHorizontal(cel, c.area);
        } else {
            FlipCelVertical(cel, c.area);
        }
        EXPECT_EQ(cel.pixels, c.expected) << c.name;
    }
}

TEST(Cel, MirrorAndOrigin) {
    Cel cel = Grid(3, 2, {1, 2, 3, 4, 5, 6});
    cel.x = -128;
    cel.y = -3;
    const Cel m = MirroredCel(cel);
    EXPECT_EQ(m.pixels, (Bytes{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(m.x, -128);
    EXPECT_EQ(m.y, -3);
    cel.x = 5;
    EXPECT_EQ(MirroredCel(cel).x, -5);
    EXPECT_EQ(OriginPlacementFor(Cel::Filled(7, 10, 0, 0), 1, 2), (std::pair{2, 7}));
}

}  // namespace
}  // namespace wf
