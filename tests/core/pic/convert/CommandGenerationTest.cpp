#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/pic/convert/ColourReduction.h"
#include "core/pic/convert/CommandGeneration.h"

namespace wf {
namespace {

// Writes the generated commands as short text, one per line.
class Recorder : public CommandEmitter {
  public:
    std::vector<std::string> lines;
    void SetPalette0(const std::array<std::uint8_t, kPicPaletteSize>& colours) override {
        std::ostringstream s;
        s << "palette";
        for (int c : colours) s << ' ' << std::hex << c;
        lines.push_back(s.str());
    }
    void SetVisual(int index) override { lines.push_back("visual " + std::to_string(index)); }
    void Line(int x1, int x2, int y) override {
        lines.push_back("line " + std::to_string(x1) + "-" + std::to_string(x2) + "," +
                        std::to_string(y));
    }
    void Pen(int x, int y) override {
        lines.push_back("pen " + std::to_string(x) + "," + std::to_string(y));
    }
};

// Draws the generated commands into colour bytes, as the picture would show them.
class Painter : public CommandEmitter {
  public:
    Painter(int w, int h, std::uint8_t background)
        : image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, background)} {}
    ColourBytes image;
    std::array<std::uint8_t, kPicPaletteSize> palette{};
    std::uint8_t colour = 0;
    void SetPalette0(const std::array<std::uint8_t, kPicPaletteSize>& colours) override {
        palette = colours;
    }
    void SetVisual(int index) override { colour = palette.at(index); }
    void Line(int x1, int x2, int y) override {
        for (int x = x1; x <= x2; ++x) image.pixels.at(y * image.width + x) = colour;
    }
    void Pen(int x, int y) override { Line(x, x, y); }
};

ColourBytes Bytes(int w, int h, std::vector<std::uint8_t> pixels) {
    return {w, h, std::move(pixels)};
}

std::vector<std::string> Generate(const ColourBytes& bytes, std::vector<std::uint8_t> palette,
                                  bool ignoreWhiteEdges, bool writePalette = true) {
    Recorder r;
    ConversionControl control;
    EXPECT_TRUE(GenerateCommands(bytes, palette, writePalette, ignoreWhiteEdges, control, r));
    if (writePalette && !r.lines.empty()) r.lines.erase(r.lines.begin());
    return r.lines;
}

TEST(CommandGeneration, RowRunCountsAndOrder) {
    struct Case {
        std::vector<std::uint8_t> row;
        bool ignoreWhite;
        std::vector<std::uint8_t> palette;
        std::vector<std::uint8_t> order;
    };
    const Case cases[] = {
        // A A B A: A has a long run and the last run (2), B one lone pixel (1).
        {{1, 1, 2, 1}, false, {2, 1}, {1, 2}},
        // Lone pixels count only once per colour, but the last run always counts.
        {{1, 2, 1, 2, 1, 2}, false, {1, 2}, {2, 1}},
        // Equal counts: the first in palette order.
        {{1, 1, 2, 2}, false, {2, 1}, {2, 1}},
        // White first when its edges are ignored, whether or not the row holds white.
        {{1, 1, 2, 2}, true, {1, 2, 0xFF}, {0xFF, 1, 2}},
        // Colours outside the palette are not ordered.
        {{1, 1, 2, 2}, false, {2}, {2}},
    };
    for (const Case& c : cases) {
        auto counts = RowRunCounts(c.row, c.ignoreWhite);
        EXPECT_EQ(RowColourOrder(counts, c.palette), c.order);
    }
    auto counts = RowRunCounts(std::vector<std::uint8_t>{1, 1, 2, 1}, false);
    EXPECT_EQ(counts[1], 2u);
    EXPECT_EQ(counts[2], 1u);
}

TEST(CommandGeneration, SmallImages) {
    struct Case {
        const char* name;
        ColourBytes bytes;
        std::vector<std::uint8_t> palette;
        bool ignoreWhite;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"white pixel, edges ignored", Bytes(1, 1, {0xFF}), {0xFF}, true, {"visual 0"}},
        {"white pixel", Bytes(1, 1, {0xFF}), {0xFF}, false, {"visual 0", "pen 0,0"}},
        {"A A B A",
         Bytes(4, 1, {1, 1, 2, 1}),
         {2, 1},
         false,
         {"visual 1", "line 0-3,0", "visual 0", "pen 2,0"}},
        // Rows sharing a colour at a rank are drawn under one visual, from the first such row.
        {"grouped rows",
         Bytes(3, 3, {1, 1, 1, 2, 2, 2, 1, 1, 1}),
         {1, 2},
         false,
         {"visual 0", "line 0-2,0", "line 0-2,2", "visual 1", "line 0-2,1"}},
        // A run passes over later colours but stops at earlier ones; scanning resumes after.
        {"stops at earlier ranks",
         Bytes(7, 1, {1, 1, 2, 3, 2, 1, 2}),
         {1, 2, 3},
         false,
         {"visual 1", "line 2-6,0", "visual 0", "line 0-1,0", "pen 5,0", "visual 2", "pen 3,0"}},
        // White runs touching either edge are left out. White comes first, so its run from
        // the left edge spans the row and the inner white pixel is left to the background.
        {"white edges",
         Bytes(7, 1, {0xFF, 0xFF, 1, 0xFF, 1, 1, 0xFF}),
         {1, 0xFF},
         true,
         {"visual 1", "visual 0", "pen 2,0", "line 4-5,0"}},
        {"inner white",
         Bytes(5, 1, {1, 0xFF, 1, 1, 1}),
         {1, 0xFF},
         true,
         {"visual 1", "pen 1,0", "visual 0", "pen 0,0", "line 2-4,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Generate(c.bytes, c.palette, c.ignoreWhite), c.commands);
    }
}

TEST(CommandGeneration, PaletteComesFirstPaddedWithZeros) {
    Recorder r;
    ConversionControl control;
    const std::vector<std::uint8_t> palette = {0x12, 0x0F, 0x77};
    ASSERT_TRUE(GenerateCommands(Bytes(1, 1, {0x77}), palette, true, false, control, r));
    ASSERT_FALSE(r.lines.empty());
    // 0x0F would switch the game's visual screen off; the same mix is written as 0xF0.
    std::string expected = "palette 12 f0 77";
    for (int i = 3; i < kPicPaletteSize; ++i) expected += " 0";
    EXPECT_EQ(r.lines[0], expected);
    EXPECT_EQ(r.lines[1], "visual 2");
    // Without a palette (the pic's own palette 0) the first command is a visual.
    EXPECT_EQ(Generate(Bytes(1, 1, {0x77}), palette, false, false),
              (std::vector<std::string>{"visual 2", "pen 0,0"}));
}

TEST(CommandGeneration, SinglePixelsAtTheRightEdgeAreLines) {
    // A size-0 pen at x >= 318 lands on x = 319 in the game, so those become one-point lines.
    std::vector<std::uint8_t> row(320, 1);
    row[317] = 2;
    row[318] = 2;
    row[319] = 3;
    row[316] = 3;
    row[100] = 3;
    auto commands = Generate(Bytes(320, 1, row), {1, 2, 3}, false);
    EXPECT_EQ(commands,
              (std::vector<std::string>{"visual 0", "line 0-315,0", "visual 2", "pen 100,0",
                                        "line 316-319,0", "visual 1", "line 317-318,0"}));
    row[318] = 3;
    commands = Generate(Bytes(320, 1, row), {1, 2, 3}, false);
    EXPECT_EQ(commands.back(), "pen 317,0");
    row[317] = 3;
    row[318] = 2;
    commands = Generate(Bytes(320, 1, row), {1, 2, 3}, false);
    EXPECT_EQ(commands.back(), "line 318-318,0");
}

TEST(CommandGeneration, DrawingTheCommandsReproducesTheImage) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 12);
        const bool ignoreWhite = round % 2;
        std::vector<std::uint8_t> palette;
        const int n = 1 + static_cast<int>(rng() % 8);
        while (static_cast<int>(palette.size()) < n) {
            auto c = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0xFF : rng());
            if (c != 0x0F && std::find(palette.begin(), palette.end(), c) == palette.end()) {
                palette.push_back(c);
            }
        }
        ColourBytes image{w, h, {}};
        for (int i = 0; i < w * h; ++i) {
            // Runs of random length make both lines and pens.
            image.pixels.push_back(i > 0 && rng() % 3 ? image.pixels.back() : palette[rng() % n]);
        }
        Painter painter(w, h, ignoreWhite ? 0xFF : 0x5A);
        ConversionControl control;
        ASSERT_TRUE(GenerateCommands(image, palette, true, ignoreWhite, control, painter));
        SCOPED_TRACE(round);
        EXPECT_EQ(painter.image.pixels, image.pixels);
    }
}

TEST(ColourReduction, MostCommonByCountThenLowestByte) {
    ColourCounts counts{};
    counts[0x33] = 5;
    counts[0x11] = 9;
    counts[0x22] = 5;
    counts[0x07] = 1;
    EXPECT_EQ(MostCommonColours(counts, 3), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
    EXPECT_EQ(MostCommonColours(counts, 40), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x07}));
    EXPECT_EQ(DistinctColours(counts), 4);
}

}  // namespace
}  // namespace wf
