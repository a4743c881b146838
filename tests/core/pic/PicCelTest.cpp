#include <gtest/gtest.h>

#include "core/pic/PicCel.h"

namespace wf {
namespace {

TEST(PicCel, HiddenBehindHigherPriorityWithOutline) {
    PicScreens s;
    // Priority 9 on columns 12..13 of row 50.
    s.priority[50 * kPicWidth + 12] = 9;
    s.priority[50 * kPicWidth + 13] = 9;
    // A 6 x 2 cel, colour 4 with a transparent (0) pixel, standing at (13, 50).
    const std::vector<std::uint8_t> pixels = {4, 4, 4, 4, 4, 4,  //
                                              4, 0, 4, 4, 4, 4};
    const CelImage cel{6, 2, 0, 0, 0, pixels};
    DrawCelWithPriority(s, 5, 13, 50, cel, false);
    auto row = [&](int y) {
        return std::vector<int>(s.visual.begin() + y * kPicWidth + 10,
                                s.visual.begin() + y * kPicWidth + 16);
    };
    EXPECT_EQ(row(49), (std::vector<int>{4, 4, 4, 4, 4, 4}));  // left column 13 - 3 = 10
    EXPECT_EQ(row(50), (std::vector<int>{4, 15, 15, 15, 4, 4}));

    DrawCelWithPriority(s, 5, 13, 50, cel, true);
    EXPECT_EQ(row(50), (std::vector<int>{4, 15, 5, 15, 4, 4}));  // first hidden marked

    EXPECT_EQ(WrapCelIndex(-1, 3), 2);
    EXPECT_EQ(WrapCelIndex(7, 3), 1);
    EXPECT_EQ(WrapCelIndex(4, 0), 0);
}

}  // namespace
}  // namespace wf
