/*
 * Tests how a source picture is made ready for conversion: cropping to 320x190 from the top-left,
 * stretching to fill that size, refusing invalid images, and brightness, contrast and saturation
 * sliders with integer arithmetic. Filled and Gradient build opaque RGBA images row by row, four
 * bytes per pixel, and most checks compare them pixel by pixel through At or as whole byte
 * buffers.
 */
#include <gtest/gtest.h>

#include "core/pic/convert/ImagePreparation.h"

namespace wf {
namespace {

PixelImage Filled(int w, int h, Rgb c) {
    PixelImage img{w, h, {}};
    // Each pixel appends r, g, b and alpha 255, so the buffer ends up w*h*4 bytes long.
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, 255});
    return img;
}

// Red rises from 0 at the left to 255 at the right and green from top to bottom. Blue stays 40. It
// divides by w-1 and h-1, so both sides must be at least 2. For w=400, x=200 gives 51000/399 =
// 127.
PixelImage Gradient(int w, int h) {
    PixelImage img{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.rgba.insert(img.rgba.end(), {std::uint8_t(x * 255 / (w - 1)),
                                             std::uint8_t(y * 255 / (h - 1)), 40, 255});
        }
    }
    return img;
}

TEST(ImagePreparation, CropKeepsTopLeftAndSmallSizes) {
    // 400x300 is larger than the picture on both sides, so the crop has to cut on both axes.
    PixelImage big = Gradient(400, 300);
    PixelImage crop = CropToPicture(big);
    ASSERT_EQ(crop.width, 320);
    ASSERT_EQ(crop.height, 190);
    // The four corners and one inner point must keep their source values, which shows the crop
    // starts at the top-left and does not shift.
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 189}, {319, 189}, {123, 77}}) {
        EXPECT_EQ(crop.At(x, y), big.At(x, y));
    }
    // An image smaller than 320x190, prepared with false, keeps its size and every byte.
    PixelImage small = PrepareImage(Gradient(100, 50), false);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 50);
    EXPECT_EQ(small.rgba, Gradient(100, 50).rgba);
}

TEST(ImagePreparation, StretchFillsThePictureSmoothly) {
    // The sizes cover enlargement, the exact size, shrinking and an extreme 3x900 aspect. A single
    // colour must survive every one of them unchanged.
    for (auto [w, h] : {std::pair{1, 1}, {100, 50}, {320, 190}, {1000, 700}, {3, 900}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        PixelImage out = StretchToPicture(Filled(w, h, {12, 200, 99}));
        ASSERT_EQ(out.width, 320);
        ASSERT_EQ(out.height, 190);
        for (int y = 0; y < 190; y += 17) {
            // Pixels are sampled on a 13 by 17 grid, not every pixel.
            for (int x = 0; x < 320; x += 13) EXPECT_EQ(out.At(x, y), (Rgb{12, 200, 99}));
        }
    }
    // A same-size stretch leaves the image as it is; an enlarged gradient stays monotone.
    EXPECT_EQ(StretchToPicture(Gradient(320, 190)).rgba, Gradient(320, 190).rgba);
    // A 10x10 gradient enlarged 32 times across must never step back in red along a row. It must
    // still reach 0 and 255 at its ends.
    PixelImage up = StretchToPicture(Gradient(10, 10));
    for (int x = 1; x < 320; ++x) EXPECT_GE(up.At(x, 5).r, up.At(x - 1, 5).r);
    EXPECT_EQ(up.At(0, 0).r, 0);
    EXPECT_EQ(up.At(319, 0).r, 255);
}

TEST(ImagePreparation, InvalidImagesGiveEmptyResults) {
    // A 10x10 image needs 400 bytes, so a buffer of 399 is one byte short.
    PixelImage shortBuffer{10, 10, std::vector<std::uint8_t>(399)};
    for (const PixelImage& bad :
         {PixelImage{}, PixelImage{0, 5, {}}, PixelImage{-2, 3, {}}, shortBuffer}) {
        EXPECT_FALSE(CropToPicture(bad).Valid());
        EXPECT_FALSE(StretchToPicture(bad).Valid());
        EXPECT_FALSE(AdjustImage(bad, 50, 50, 50).Valid());
    }
}

TEST(ImageAdjustment, NeutralSlidersLeaveColoursAlone) {
    PixelImage img = Gradient(64, 32);
    // 50 is the neutral value of all three sliders.
    EXPECT_EQ(AdjustImage(img, 50, 50, 50).rgba, img.rgba);
}

TEST(ImageAdjustment, SlidersFollowIntegerRules) {
    // Two pixels: (100, 50, 200) and (20, 240, 60). Means before contrast: 60, 145, 130.
    PixelImage img{2, 1, {100, 50, 200, 255, 20, 240, 60, 255}};
    struct Case {
        int brightness, contrast, saturation;
        Rgb first, second;
    };
    const Case cases[] = {
        // o = 40 * 255 / 50 = 204, then clamped.
        {90, 50, 50, {255, 254, 255}, {224, 255, 255}},
        // o = -10 * 255 / 50 = -51 (truncated toward zero).
        {40, 50, 50, {49, 0, 149}, {0, 189, 9}},
        // v = 12750 / 25 = 510: c := m + 510 (c - m) / 255, i.e. twice as far from the mean.
        {50, 75, 50, {140, 0, 255}, {0, 255, 0}},
        // v = 12750 / 100 = 127: 60 + 127*40/255 = 79 (19.9 truncated), ...
        {50, 0, 50, {79, 98, 164}, {41, 192, 96}},
        // Saturation 100: s = 12750 / max(1, 0), colours are pushed far from their grey.
        {50, 50, 100, {0, 0, 255}, {0, 255, 0}},
        // s = 127: grey 116 for the first pixel: 116 + 127*(100-116)/255 = 109 (-7.9 -> -7).
        {50, 50, 0, {109, 84, 157}, {64, 172, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.brightness << "/" << c.contrast << "/" << c.saturation);
        PixelImage out = AdjustImage(img, c.brightness, c.contrast, c.saturation);
        EXPECT_EQ(out.At(0, 0), c.first);
        EXPECT_EQ(out.At(1, 0), c.second);
    }
}

// The gradient's top-left pixel is (0, 0, 40). With brightness 0, even its blue must drop to 0.
TEST(ImageAdjustment, WorkingImageUsesTheScaleOption) {
    ConvertOptions options;
    options.scaleToFit = false;
    PixelImage w = WorkingImage(Gradient(100, 50), options);
    EXPECT_EQ(w.width, 100);
    EXPECT_EQ(w.height, 50);
    options.scaleToFit = true;
    options.brightness = 0;
    w = WorkingImage(Gradient(100, 50), options);
    EXPECT_EQ(w.width, 320);
    EXPECT_EQ(w.At(0, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace wf
