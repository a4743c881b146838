#include <gtest/gtest.h>

#include <vector>

#include "core/pic/PicCommand.h"
#include "core/pic/PicFakeEgo.h"

namespace wf {
namespace {

// A picture plane framed by a row of `frame` before and after it, so that reading one pixel
// past either end of the plane sees `frame` instead of going unnoticed.
struct FramedPlane {
    explicit FramedPlane(std::uint8_t fill, std::uint8_t frame)
        : bytes(kPicPixels + 2 * kPicWidth, frame) {
        std::fill(bytes.begin() + kPicWidth, bytes.end() - kPicWidth, fill);
    }
    std::span<std::uint8_t> Plane() { return {bytes.data() + kPicWidth, kPicPixels}; }
    std::uint8_t& At(int x, int y) { return Plane()[y * kPicWidth + x]; }
    std::vector<std::uint8_t> bytes;
};

TEST(PicFakeEgo, BoxIsItsStatedSizeAndClippedToThePicture) {
    struct Case {
        int x, y;
        PicRect box;
    };
    for (const Case& c : {
             Case{140, 80, {125, 33, 155, 81}},     // 30 x 48, standing on row 80
             Case{15, 47, {0, 0, 30, 48}},          // exactly fits the top-left corner
             Case{0, 0, {0, 0, 15, 1}},             // top-left corner
             Case{10, 100, {0, 53, 25, 101}},       // left edge: no negative column
             Case{319, 189, {304, 142, 320, 190}},  // bottom-right corner
             Case{319, 10, {304, 0, 320, 11}},      // top-right corner
             Case{0, 189, {0, 142, 15, 190}},       // bottom-left corner
             Case{160, 210, {145, 163, 175, 190}},  // hanging below the picture
             Case{160, 250, {}},                    // entirely below it
             Case{-20, 100, {}},                    // entirely left of it
         }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(FakeEgoBox(c.x, c.y), c.box);
    }
    EXPECT_EQ(FakeEgoBox(140, 80).Width(), 30);
    EXPECT_EQ(FakeEgoBox(140, 80).Height(), 48);
    // An odd width keeps its extra column on the right.
    EXPECT_EQ(FakeEgoBox(100, 100, 31, 10), (PicRect{85, 91, 116, 101}));
}

TEST(PicFakeEgo, PriorityPlacementAndLabel) {
    EXPECT_EQ(FakeEgoPriority(kPriorityByRow, 10), 1);
    EXPECT_EQ(FakeEgoPriority(kPriorityByRow, 53), 2);
    EXPECT_EQ(FakeEgoPriority(kPriorityByRow, 189), 14);
    EXPECT_EQ(FakeEgoPriority(9, 189), 9);
    EXPECT_EQ(PlacedEgoBottom(100), 124);

    FakeEgo ego;
    ego.x = 12;
    ego.y = 60;
    EXPECT_EQ(FakeEgoLabel(ego, true), "pri 2");
    EXPECT_EQ(FakeEgoLabel(ego, false), "(12,60)");
    ego.priority = 9;
    EXPECT_EQ(FakeEgoLabel(ego, true), "pri 9");
    EXPECT_EQ(FakeEgoLabel(ego, false), "(12,60) - pri 9");
}

TEST(PicFakeEgo, BoxEgoPaintsPriorityInsideAWhiteBorderBehindHigherPriority) {
    FramedPlane plane(0, 0), priority(0, 0);
    for (int y = 70; y < 80; ++y)
        for (int x = 0; x < kPicWidth; ++x) priority.At(x, y) = 8;  // in front of the ego
    for (int y = 80; y < 90; ++y)
        for (int x = 0; x < kPicWidth; ++x) priority.At(x, y) = 7;  // level with it
    const PicRect box = FakeEgoBox(100, 100);
    PaintBoxEgo(plane.Plane(), priority.Plane(), box, 7);

    int painted = 0;
    for (int y = 0; y < kPicHeight; ++y)
        for (int x = 0; x < kPicWidth; ++x) painted += plane.At(x, y) != 0;
    EXPECT_EQ(painted, 30 * 48 - 30 * 10);
    EXPECT_EQ(plane.At(85, 60), 15);  // left border, two columns
    EXPECT_EQ(plane.At(86, 60), 15);
    EXPECT_EQ(plane.At(87, 60), 7);
    EXPECT_EQ(plane.At(113, 60), 15);  // right border
    EXPECT_EQ(plane.At(114, 60), 15);
    EXPECT_EQ(plane.At(112, 60), 7);
    EXPECT_EQ(plane.At(100, 53), 15);  // top border
    EXPECT_EQ(plane.At(100, 55), 7);
    EXPECT_EQ(plane.At(100, 100), 15);  // bottom border
    EXPECT_EQ(plane.At(100, 98), 7);
    EXPECT_EQ(plane.At(100, 75), 0);  // hidden
    EXPECT_EQ(plane.At(100, 85), 7);  // equal priority shows
    EXPECT_EQ(plane.At(84, 60), 0);   // outside
    EXPECT_EQ(plane.At(115, 60), 0);
}

TEST(PicFakeEgo, BoxEgoAtTheCornersPaintsOnlyThePicture) {
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 189},
                               std::pair{319, 189}, std::pair{5, 230}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        FramedPlane plane(0, 0xAA), priority(0, 0);
        const PicRect box = FakeEgoBox(x, y);
        PaintBoxEgo(plane.Plane(), priority.Plane(), box, 4);
        EXPECT_TRUE(std::all_of(plane.bytes.begin(), plane.bytes.begin() + kPicWidth,
                                [](std::uint8_t b) { return b == 0xAA; }));
        EXPECT_TRUE(std::all_of(plane.bytes.end() - kPicWidth, plane.bytes.end(),
                                [](std::uint8_t b) { return b == 0xAA; }));
        int painted = 0;
        for (std::uint8_t b : plane.Plane()) painted += b != 0;
        EXPECT_EQ(painted, box.Width() * box.Height());
    }
    // A plane smaller than the picture is left alone.
    std::vector<std::uint8_t> small(100, 0), priority(kPicPixels, 0);
    PaintBoxEgo(small, priority, FakeEgoBox(10, 10), 4);
    EXPECT_EQ(small, std::vector<std::uint8_t>(100, 0));
}

TEST(PicFakeEgo, ControlLinesTouchTheBaseOnlyOnThePicture) {
    struct Case {
        int lineX, lineY;  // one pixel of control 15
        int left, right, y;
        bool touches;
    };
    for (const Case& c : {
             Case{100, 80, 90, 120, 80, true},     // on the bottom row
             Case{100, 79, 90, 120, 80, true},     // the row above
             Case{100, 81, 90, 120, 80, true},     // the row below
             Case{100, 82, 90, 120, 80, false},    // two rows below
             Case{100, 78, 90, 120, 80, false},    // two rows above
             Case{89, 80, 90, 120, 80, false},     // left of the ego
             Case{120, 80, 90, 120, 80, false},    // right is exclusive
             Case{0, 0, -15, 15, 0, true},         // top-left corner
             Case{319, 189, 304, 334, 189, true},  // bottom-right corner
             Case{5, 189, -10, 20, 190, true},     // standing just below the picture
             Case{5, 188, -10, 20, 190, false},
         }) {
        SCOPED_TRACE(testing::Message() << c.lineX << "," << c.lineY << " ego " << c.left << ".."
                                        << c.right << " at " << c.y);
        // Everything outside the plane reads as a control line, so a read past it shows.
        FramedPlane control(0, kBlockingControl);
        control.At(c.lineX, c.lineY) = kBlockingControl;
        EXPECT_EQ(TouchesControlLine(control.Plane(), c.left, c.right, c.y), c.touches);
    }
    // At every corner a clean picture does not block, whatever lies around it.
    FramedPlane clean(0, kBlockingControl);
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 189}, std::pair{319, 189}}) {
        const PicRect box = FakeEgoBox(x, y);
        EXPECT_FALSE(TouchesControlLine(clean.Plane(), box.left - 15, box.right + 15, y));
    }
}

TEST(PicFakeEgo, MovesAreRefusedOnControlLinesOnlyWhenObserved) {
    FramedPlane control(0, 0);
    for (int x = 0; x < kPicWidth; ++x) control.At(x, 120) = kBlockingControl;
    FakeEgo ego;
    EXPECT_TRUE(ego.MoveTo(100, 110, kFakeEgoWidth, control.Plane(), true));
    EXPECT_FALSE(ego.MoveTo(100, 119, kFakeEgoWidth, control.Plane(), true));
    EXPECT_TRUE(ego.blocked);
    EXPECT_EQ(std::pair(ego.x, ego.y), std::pair(100, 110));  // stayed
    EXPECT_TRUE(ego.MoveTo(100, 100, kFakeEgoWidth, control.Plane(), true));
    EXPECT_FALSE(ego.blocked);
    EXPECT_TRUE(ego.MoveTo(100, 120, kFakeEgoWidth, control.Plane(), false));  // not observed
    EXPECT_FALSE(ego.blocked);
    // A double click places it even on the line, and it shows as blocked there.
    ego.PlaceAt(50, PlacedEgoBottom(96), kFakeEgoWidth, control.Plane(), true);
    EXPECT_EQ(std::pair(ego.x, ego.y), std::pair(50, 120));
    EXPECT_TRUE(ego.blocked);
}

}  // namespace
}  // namespace wf
