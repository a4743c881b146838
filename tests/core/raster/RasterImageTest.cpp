/*
 * Checks the indexed images built for display: zoomed cel bitmaps, thumbnails, sheets of every
 * loop or glyph, rendered font text and cursor images. Grid makes a cel from a pixel list and a
 * transparent colour, and T is shorthand for kTransparentIndex. Sheet positions follow a pitch of
 * the cell size plus kSheetGap. A sheet too large to build keeps its cell layout but has an empty
 * image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/raster/RasterImage.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t T = kTransparentIndex;

Cel Grid(int w, int h, Bytes pixels, std::uint8_t transparent) {
    Cel cel = Cel::Filled(w, h, 0, transparent);
    cel.pixels = std::move(pixels);
    return cel;
}

TEST(RasterImage, DisplayBitmapZoomsFromTheTopLeft) {
    const Cel cel = Grid(2, 1, {1, 2}, 1);
    struct Case {
        int w, h;
        Bytes expected;
    };
    // Pixels the zoomed cel does not reach come out as 15. The cel's transparent colour 1 is drawn
    // as 1, not as T.
    const std::vector<Case> cases = {
        {4, 3, {1, 1, 2, 2, 1, 1, 2, 2, 15, 15, 15, 15}},  // zoom min(2, 3) = 2
        {3, 1, {1, 2, 15}},                                // zoom 1
        {1, 1, {1}},                                       // larger cel cut off
    };
    for (const auto& c : cases) {
        const IndexedImage image = DisplayBitmap(cel, c.w, c.h);
        EXPECT_EQ(image.width, c.w);
        EXPECT_EQ(image.pixels, c.expected) << c.w << "x" << c.h;
    }
    // Never more than 4 times.
    const IndexedImage big = DisplayBitmap(Grid(1, 1, {4}, 0), 20, 20);
    // A 20 x 20 box would allow zoom 20, but the 4x limit gives only 4 x 4 = 16 pixels of colour
    // 4.
    EXPECT_EQ(std::count(big.pixels.begin(), big.pixels.end(), 4), 16);
}

TEST(RasterImage, CelImagesShowTheTransparentColourAsTransparent) {
    const Cel cel = Grid(2, 1, {5, 6}, 6);
    // At zoom 2 the 2 x 1 cel becomes 4 x 2, and colour 6, the transparent one, becomes T.
    EXPECT_EQ(CelImage(cel, 2).pixels, (Bytes{5, 5, T, T, 5, 5, T, T}));
    // A 4 x 2 cel in a 2 x 3 box becomes 2 x 1 in the middle row.
    const IndexedImage thumb = CelThumbnail(Grid(4, 2, {1, 1, 2, 2, 3, 3, 4, 4}, 0), 2, 3);
    EXPECT_EQ(thumb.pixels, (Bytes{T, T, 1, 2, T, T}));
    // The 1 x 2 cel doubles to 2 x 4, leaving one T column on each side.
    const IndexedImage up = CelThumbnail(Grid(1, 2, {1, 2}, 0), 4, 4);  // 2 x 4, centred
    EXPECT_EQ(up.pixels, (Bytes{T, 1, 1, T, T, 1, 1, T, T, 2, 2, T, T, 2, 2, T}));
}

TEST(RasterImage, ViewSheetLaysOutEveryLoopAndCel) {
    ViewResource view;
    view.loops.push_back(Loop{{Grid(2, 1, {1, 2}, 0), Grid(1, 2, {3, 4}, 0)}});
    view.loops.push_back(Loop{});
    // SetMirror fills the empty loop 1 with loop 0's cels flipped, giving four cells.
    ASSERT_TRUE(view.SetMirror(1, 0).ok());
    const RasterSheet sheet = ViewSheet(view);
    ASSERT_EQ(sheet.cells.size(), 4u);
    // Row 0 is as tall as loop 0's tallest cel, 2 pixels, plus the gap.
    const int row1 = 2 + kSheetGap;
    EXPECT_EQ(sheet.cells[1].left, 2 + kSheetGap);
    EXPECT_EQ(sheet.cells[2].top, row1);
    EXPECT_EQ(sheet.image.width, 3 + kSheetGap);
    EXPECT_EQ(sheet.image.height, row1 + 2);
    // The sheet image is read row by row, width pixels per row.
    auto at = [&](int x, int y) { return sheet.image.pixels[y * sheet.image.width + x]; };
    EXPECT_EQ(at(0, row1), 2);  // loop 1 shows loop 0 flipped
    EXPECT_EQ(at(1, row1), 1);
    EXPECT_EQ(at(2, 0), T);  // gap
    EXPECT_EQ(at(0, 1), T);  // below the short cel
    EXPECT_EQ(at(2 + kSheetGap, 1), 4);
    // Zoom 3 triples every size, gaps included.
    EXPECT_EQ(ViewSheet(view, 3).image.width, 3 * (3 + kSheetGap));

    // A sheet too large to hold keeps its layout but has no image.
    ViewResource large;
    large.loops.push_back(Loop{std::vector<Cel>(10, Cel::Filled(320, 190, 1, 0))});
    const RasterSheet tooLarge = ViewSheet(large, kMaxRasterZoom);
    EXPECT_EQ(tooLarge.image.width, 0);
    EXPECT_TRUE(tooLarge.image.pixels.empty());
    ASSERT_EQ(tooLarge.cells.size(), 10u);
    // Each 320-wide cell is followed by a gap, all at the maximum zoom.
    EXPECT_EQ(tooLarge.cells[9].left, 9 * (320 + kSheetGap) * kMaxRasterZoom);
}

TEST(RasterImage, FontSheetAndText) {
    FontResource font = FontResource::New();
    font.lineHeight = 2;
    font.glyphs['A'] = Grid(2, 2, {0, 15, 15, 0}, 15);
    font.glyphs['B'] = Grid(1, 3, {0, 0, 0}, 15);
    const RasterSheet sheet = FontSheet(font);
    ASSERT_EQ(sheet.cells.size(), 128u);
    // New glyphs are 6 x 8, which sets the pitch.
    const int pitchX = 6 + kSheetGap, pitchY = 8 + kSheetGap;
    // Sixteen glyphs per row and eight rows hold 128 characters, with no gap after the last one.
    EXPECT_EQ(sheet.image.width, 16 * pitchX - kSheetGap);
    EXPECT_EQ(sheet.image.height, 8 * pitchY - kSheetGap);
    const SheetCell& a = sheet.cells['A'];
    EXPECT_EQ(a.left, ('A' % 16) * pitchX);
    EXPECT_EQ(a.top, ('A' / 16) * pitchY);
    EXPECT_EQ(sheet.image.pixels[a.top * sheet.image.width + a.left], 0);
    // Colour 15 inside the glyph shows as 15 even though it is the glyph's transparent colour.
    // Past the glyph's two columns the cell shows T.
    EXPECT_EQ(sheet.image.pixels[a.top * sheet.image.width + a.left + 1], 15);
    EXPECT_EQ(sheet.image.pixels[a.top * sheet.image.width + a.left + 2], T);

    const IndexedImage text = FontTextImage(font, "AB\nB");
    EXPECT_EQ(text.width, 3);
    EXPECT_EQ(text.height, 4);  // two lines of 2; B's third row is cut off
    // Line one is A then B, 3 wide. Line two holds only B, so its last two columns are 15.
    EXPECT_EQ(text.pixels, (Bytes{0, 15, 0, 15, 0, 0, 0, 15, 15, 0, 15, 15}));
}

TEST(RasterImage, CursorImage) {
    CursorResource cursor;
    cursor.cel.At(0, 0) = kCursorBlack;
    cursor.cel.At(1, 0) = kCursorWhite;
    const IndexedImage image = CursorImage(cursor, 2);
    // 16 pixels at zoom 2 make 32 columns.
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.pixels[0], kCursorBlack);
    EXPECT_EQ(image.pixels[2], kCursorWhite);
    // Image pixel 4 is cursor pixel (2, 0), which the default cursor cel leaves transparent.
    EXPECT_EQ(image.pixels[4], T);
}

}  // namespace
}  // namespace wf
