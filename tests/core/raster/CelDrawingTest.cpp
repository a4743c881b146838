/*
 * Checks the raster drawing helpers on small cels of colours 0 and 1, comparing each result as
 * rows of text built by Rows. Shapes are drawn between two corners into a 7 x 5 cel. Flood fill
 * must stay within connected pixels and refuse starts that would change nothing. Region copy,
 * paste, fill and colour replacement must clip to the cel edges, and paste can skip transparent
 * pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/raster/CelDrawing.h"

namespace wf {
namespace {

// A cel drawn as text, one string per row: '.' for colour 0, '#' for colour 1.
std::vector<std::string> Rows(const Cel& cel) {
    std::vector<std::string> rows;
    for (int y = 0; y < cel.height; ++y) {
        std::string row;
        // Any colour other than 0 prints as '#', so these texts cannot tell colours above 1 apart.
        for (int x = 0; x < cel.width; ++x) row += cel.At(x, y) == 0 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(CelDrawing, ShapesBetweenTwoCorners) {
    struct Case {
        const char* name;
        ShapeKind kind;
        CelPoint a, b;
        std::vector<std::string> expected;
    };
    // The line case gives its end corner first, and the clipped case reaches past the 7 x 5 cel,
    // so only columns 5 and 6 of rows 3 and 4 get filled.
    const std::vector<Case> cases = {
        {"line, corners in any order",
         ShapeKind::Line,
         {4, 2},
         {0, 0},
         {"##.....", "..##...", "....#..", ".......", "......."}},
        {"rectangle",
         ShapeKind::Rectangle,
         {1, 1},
         {4, 3},
         {".......", ".####..", ".#..#..", ".####..", "......."}},
        {"solid rectangle clipped",
         ShapeKind::SolidRectangle,
         {5, 3},
         {9, 9},
         {".......", ".......", ".......", ".....##", ".....##"}},
        {"ellipse",
         ShapeKind::Ellipse,
         {0, 0},
         {4, 4},
         {".###...", "#...#..", "#...#..", "#...#..", ".###..."}},
        {"solid ellipse",
         ShapeKind::SolidEllipse,
         {4, 4},
         {0, 0},
         {".###...", "#####..", "#####..", "#####..", ".###..."}},
        {"rounded rectangle",
         ShapeKind::RoundedRectangle,
         {0, 0},
         {6, 4},
         {".#####.", "#.....#", "#.....#", "#.....#", ".#####."}},
        {"solid rounded rectangle",
         ShapeKind::SolidRoundedRectangle,
         {0, 0},
         {6, 4},
         {".#####.", "#######", "#######", "#######", ".#####."}},
        {"one pixel",
         ShapeKind::Ellipse,
         {3, 2},
         {3, 2},
         {".......", ".......", "...#...", ".......", "......."}},
    };
    for (const Case& c : cases) {
        // A fresh cel for each case keeps one shape out of the next case's comparison.
        Cel cel = Cel::Filled(7, 5, 0, 0);
        DrawShape(cel, c.kind, c.a, c.b, 1);
        EXPECT_EQ(Rows(cel), c.expected) << c.name;
    }
}

TEST(CelDrawing, FillTakesTheConnectedAreaOnly) {
    Cel cel = Cel::Filled(5, 4, 0, 0);
    DrawShape(cel, ShapeKind::Rectangle, {0, 0}, {2, 2}, 1);  // a closed box at the top left
    Cel outside = cel;
    // Starting outside the box, the fill reaches every 0 pixel except the one enclosed at (1, 1).
    EXPECT_TRUE(FloodFill(outside, {4, 3}, 1));
    EXPECT_EQ(Rows(outside), (std::vector<std::string>{"#####", "#.###", "#####", "#####"}));
    // Inside the box only the single enclosed pixel is 0, so that is all the fill changes.
    EXPECT_TRUE(FloodFill(cel, {1, 1}, 1));
    EXPECT_EQ(Rows(cel), (std::vector<std::string>{"###..", "###..", "###..", "....."}));
    // Filling with the colour already there, or outside the cel, changes nothing.
    EXPECT_FALSE(FloodFill(cel, {0, 0}, 1));
    // x = 5 is one column past the last one of this 5-wide cel.
    EXPECT_FALSE(FloodFill(cel, {5, 0}, 1));
}

TEST(CelDrawing, RegionsAndColourReplacement) {
    Cel cel = Cel::Filled(4, 3, 0, 0);
    DrawLine(cel, {0, 0}, {3, 0}, 1);
    // The rectangle covers columns 1 and 2 of every row, so only two of the line's four pixels
    // change.
    EXPECT_EQ(ReplaceColour(cel, 1, 0, CelRect{1, 0, 2, 3}), 2);
    EXPECT_EQ(Rows(cel), (std::vector<std::string>{"#..#", "....", "...."}));

    // A region copied past the edge keeps only what lies inside; pasting skips transparent.
    Cel piece = CopyRegion(cel, CelRect{2, 0, 5, 2});
    EXPECT_EQ(piece.width, 2);
    EXPECT_EQ(piece.height, 2);
    EXPECT_EQ(Rows(piece), (std::vector<std::string>{".#", ".."}));
    FillRegion(cel, CelRect{0, 1, 4, 2}, 1);
    // At x = -1 the piece's left column falls off the cel; its right column lands on column 0. The
    // 0 pixel in that column is skipped here and written by the next paste.
    PasteRegion(cel, piece, {-1, 1}, true);
    EXPECT_EQ(Rows(cel), (std::vector<std::string>{"#..#", "####", "####"}));
    PasteRegion(cel, piece, {-1, 1}, false);
    EXPECT_EQ(Rows(cel), (std::vector<std::string>{"#..#", "####", ".###"}));
    // A rectangle wholly outside the cel still yields a cel, holding a single pixel.
    EXPECT_EQ(CopyRegion(cel, CelRect{9, 9, 2, 2}).pixels.size(), 1u);
}

}  // namespace
}  // namespace wf
