/*
 * Checks conversion between cels and RGBA images, and the loop and cel replacement of view
 * resources. Export followed by import must give back every raster colour index. Import picks a
 * transparent colour that no drawn pixel uses, and dithering alternates two colours in a
 * checkerboard. Loop replacement and cel restoring must keep mirror loops in step and refuse
 * counts or indexes out of range.
 */
#include <gtest/gtest.h>

#include "core/raster/CelImport.h"

namespace wf {
namespace {

PixelImage Image(int width, int height, const std::vector<Rgb>& colours,
                 const std::vector<std::uint8_t>& alpha = {}) {
    PixelImage image;
    image.width = width;
    image.height = height;
    // Each pixel takes four bytes in R, G, B, A order. An empty alpha list makes every pixel 255;
    // a non-empty one needs an entry for each colour.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        image.rgba.insert(image.rgba.end(), {colours[i].r, colours[i].g, colours[i].b,
                                             alpha.empty() ? std::uint8_t{255} : alpha[i]});
    }
    return image;
}

TEST(CelImport, RasterColoursComeBackExactly) {
    // Every colour of both tables (they differ in colour 10) and a transparent pixel.
    Cel cel = Cel::Filled(17, 1, 0, 3);
    for (int i = 0; i < 16; ++i)
        cel.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    cel.pixels[16] = 3;
    const PixelImage exported = CelToImage(cel);
    // rgba[3 * 4 + 3] is the alpha byte of pixel 3.
    EXPECT_EQ(exported.rgba[3 * 4 + 3], 0);  // colour 3 is the transparent one
    EXPECT_EQ(exported.rgba[4 * 4 + 3], 255);
    const Cel back = CelFromImage(exported, {.transparent = 3});
    EXPECT_EQ(back.transparent, 3);
    EXPECT_EQ(back.pixels, cel.pixels);
    EXPECT_EQ(RasterColourOf(EgaPalette[10], ColourMatching::BasicRgb), 10);
    // A near white with no exact match still maps to colour 15.
    EXPECT_EQ(RasterColourOf({250, 250, 250}, ColourMatching::BasicRgb), 15);
}

TEST(CelImport, TransparentColourAvoidsUsedColours) {
    // Colour 3 is drawn, so the transparent pixels take the lowest colour nobody uses (1).
    const Rgb cyan = RasterPalette[3];
    const Rgb black = RasterPalette[0];
    const Cel cel =
        CelFromImage(Image(3, 1, {cyan, black, black}, {255, 255, 0}), {.transparent = 3});
    EXPECT_EQ(cel.transparent, 1);
    EXPECT_EQ(cel.pixels, (std::vector<std::uint8_t>{3, 0, 1}));
}

TEST(CelImport, DitheringDrawsPairsAsACheckerboard) {
    // Grey half way between black and dark grey is no raster colour: dithered it alternates.
    const Rgb between{40, 40, 40};
    const Cel plain = CelFromImage(Image(2, 2, {between, between, between, between}));
    EXPECT_EQ(plain.pixels[0], plain.pixels[1]);
    const Cel dithered =
        CelFromImage(Image(2, 2, {between, between, between, between}), {.dither = true});
    // Pixels 0 and 1 form the top row and 2 and 3 the bottom one, so equal diagonals with unequal
    // neighbours make the checkerboard.
    EXPECT_NE(dithered.pixels[0], dithered.pixels[1]);
    EXPECT_EQ(dithered.pixels[0], dithered.pixels[3]);
    EXPECT_EQ(dithered.pixels[1], dithered.pixels[2]);
}

TEST(CelImport, ReplacingLoops) {
    ViewResource view = ViewResource::New();
    // New gives one loop; inserting at 0 makes two, and loop 1 then mirrors loop 0.
    ASSERT_TRUE(view.InsertLoop(0, true));
    ASSERT_TRUE(view.SetMirror(1, 0));
    const Cel wide = Cel::Filled(3, 1, 5, 0);
    Cel marked = wide;
    marked.At(0, 0) = 7;
    EXPECT_TRUE(ReplaceLoop(view, 0, {marked, wide}));
    ASSERT_EQ(view.CelCount(1), 2);  // the mirror follows
    // The 3-wide cel is flipped in the mirror, so the mark at x = 0 shows at x = 2.
    EXPECT_EQ(view.CelAt({1, 0})->At(2, 0), 7);
    // Index 2 equals the loop count, which appends a loop rather than replacing one.
    EXPECT_TRUE(ReplaceLoop(view, 2, {wide}));  // the next loop is appended
    EXPECT_EQ(view.LoopCount(), 3);
    // Index 4 is past the three loops, so nothing is added.
    EXPECT_FALSE(ReplaceLoop(view, 4, {wide}));
    EXPECT_FALSE(ReplaceLoop(view, 0, {}));
    EXPECT_FALSE(ReplaceLoop(view, 0, std::vector<Cel>(129, wide)));
    // None of the refused calls touched loop 0, which still holds the two cels set first.
    EXPECT_EQ(view.CelCount(0), 2);
}

TEST(CelImport, RestoringACelKeepsMirrorsInStep) {
    ViewResource view = ViewResource::New();
    ASSERT_TRUE(view.InsertLoop(0, true));
    ASSERT_TRUE(view.SetMirror(1, 0));
    Cel cel = Cel::Filled(4, 2, 1, 0);
    cel.At(0, 0) = 9;
    cel.y = -2;  // as a file may hold it
    ASSERT_TRUE(view.RestoreCel({0, 0}, cel));
    EXPECT_EQ(*view.CelAt({0, 0}), cel);
    EXPECT_EQ(view.CelAt({1, 0})->At(3, 0), 9);
    cel.pixels[0] = 16;
    // The pixel value 16 makes the restore fail.
    EXPECT_FALSE(view.RestoreCel({0, 0}, cel));
}

}  // namespace
}  // namespace wf
