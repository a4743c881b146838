#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>
#include <utility>

#include "core/pic/PicDrawing.h"
#include "core/pic/PicPalette.h"
#include "core/pic/PicTestUtil.h"
#include "core/pic/PriorityBands.h"

namespace wf {
namespace {

using test::Bytes;
using C = PicCommand;
using Points = std::set<std::pair<int, int>>;

PicScreens RenderBytes(const Bytes& bytes, PicDrawState* state = nullptr) {
    PicResource pic = test::ReadPic(bytes);
    PicScreens screens;
    RenderPic(pic.commands, pic.commands.size(), screens, kScreenAll, 0, state);
    return screens;
}

int At(const std::vector<std::uint8_t>& plane, int x, int y) {
    return plane[y * kPicWidth + x];
}

// Pixels of a plane that differ from a value.
Points Differing(const std::vector<std::uint8_t>& plane, int value) {
    Points out;
    for (int y = 0; y < kPicHeight; ++y)
        for (int x = 0; x < kPicWidth; ++x)
            if (At(plane, x, y) != value) out.insert({x, y});
    return out;
}

int Count(const std::vector<std::uint8_t>& plane, int value) {
    return static_cast<int>(std::count(plane.begin(), plane.end(), value));
}

// The pixels the primitives plot, read from the aux plane of a visual-only draw.
Points PlottedBy(const std::vector<PicCommand>& commands) {
    PicScreens s;
    PicDrawState st;
    DrawCommands(commands, s, st, kScreenAll);
    return Differing(s.aux, 0);
}

TEST(PicRender, LinePixels) {
    EXPECT_EQ(PlottedBy({C::MakeLine(0, 0, 4, 1)}),
              (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(PlottedBy({C::MakeLine(0, 0, 2, 1)}), (Points{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(PlottedBy({C::MakeLine(5, 5, 5, 5)}), (Points{{5, 5}}));
}

TEST(PicRender, LineEndsAreClampedBeforeDrawing) {
    // 310,50 to 330,70 is drawn as 310,50 to 319,70 (the clamp changes the slope).
    PicScreens expected;
    PicDrawState st;
    DrawLine(expected, st, kScreenAll, 310, 50, 319, 70);
    EXPECT_EQ(RenderBytes({0xF0, 0x00, 0xF6, 0x10, 0x36, 0x32, 0x10, 0x4A, 0x46, 0xFF}).visual,
              expected.visual);
    // A vertical line at x = 320 draws in column 319.
    EXPECT_EQ(PlottedBy({C::MakeLine(320, 5, 320, 7)}), (Points{{319, 5}, {319, 6}, {319, 7}}));
    // A relative step to x = -2 draws x = 0..2 on row 10, not across the row.
    EXPECT_EQ(Differing(RenderBytes({0xF0, 0x00, 0xF7, 0x00, 0x02, 0x0A, 0xC0, 0xFF}).visual, 15),
              (Points{{0, 10}, {1, 10}, {2, 10}}));
    // Rows above the picture count for the slope but are not drawn.
    EXPECT_EQ(PlottedBy({C::MakeLine(0, -10, 0, 1)}), (Points{{0, 0}, {0, 1}}));
}

TEST(PicRender, StartStateDrawsBlackOnTheVisualScreenOnly) {
    const PicScreens s = RenderBytes({0xF6, 0x00, 0x0A, 0x0A, 0x00, 0x64, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.visual, 0), 91);
    EXPECT_EQ(At(s.visual, 50, 10), 0);
    EXPECT_EQ(Count(s.priority, 0), kPicPixels);
    EXPECT_EQ(Count(s.control, 0), kPicPixels);
}

TEST(PicRender, PenShapes) {
    const PenStyle solid0{0, false, false}, rect0{0, true, false};
    EXPECT_EQ(PlottedBy({C::MakePen(50, 50, solid0)}), (Points{{50, 50}}));
    EXPECT_EQ(PlottedBy({C::MakePen(50, 50, rect0)}), (Points{{50, 50}, {51, 50}}));

    // Every size covers 2s + 1 rows; size 6 has 13, widest in its middle five rows.
    for (int s = 0; s <= kPenMaxSize; ++s) {
        const Points p = PlottedBy({C::MakePen(100, 100, {static_cast<std::uint8_t>(s)})});
        const auto [top, bottom] = std::minmax_element(
            p.begin(), p.end(), [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_EQ(top->second, 100 - s) << s;
        EXPECT_EQ(bottom->second, 100 + s) << s;
    }
    const Points six = PlottedBy({C::MakePen(100, 100, {6})});
    auto rowWidth = [&](int y) {
        return std::count_if(six.begin(), six.end(), [&](auto& q) { return q.second == y; });
    };
    EXPECT_EQ(rowWidth(94), 5);
    EXPECT_EQ(rowWidth(96), 11);
    EXPECT_EQ(rowWidth(98), 13);
    EXPECT_EQ(rowWidth(102), 13);
    EXPECT_EQ(rowWidth(103), 11);
    EXPECT_EQ(rowWidth(106), 5);
}

TEST(PicRender, PenCentreIsKeptOnThePicture) {
    const PenStyle big{7, true, false};
    Points p = PlottedBy({C::MakePen(0, 0, big)});
    EXPECT_EQ(*p.begin(), (std::pair{0, 0}));
    EXPECT_EQ(*p.rbegin(), (std::pair{15, 14}));  // centred at 7,7
    p = PlottedBy({C::MakePen(319, 189, big)});
    EXPECT_EQ(*p.begin(), (std::pair{305, 175}));   // centred at 312,182
    EXPECT_EQ(*p.rbegin(), (std::pair{319, 189}));  // column 320 dropped
    // The right edge moves the pen as soon as x + s reaches 318: size 0 at 318 draws at 319.
    EXPECT_EQ(
        Differing(RenderBytes({0xF0, 0x00, 0xF9, 0x00, 0xFA, 0x10, 0x3E, 0x32, 0xFF}).visual, 15),
        (Points{{319, 50}}));
    EXPECT_EQ(PlottedBy({C::MakePen(317, 50, {0})}), (Points{{317, 50}}));
}

TEST(PicRender, TexturedPens) {
    // Texture 15 starts at bit 0x6D, which is clear: the size-0 pen draws nothing.
    EXPECT_EQ(
        Count(RenderBytes({0xF0, 0x00, 0xF9, 0x20, 0xFA, 0x1E, 0x00, 0x64, 0x64, 0xFF}).visual, 15),
        kPicPixels);
    EXPECT_EQ(TextureStarts[11], 0x04);
    EXPECT_EQ(TextureStarts[116], 0x75);
    EXPECT_EQ(TextureStarts[117], 0xA3);

    // A textured rectangle reads one bit per pixel of its box from the texture's start.
    auto bit = [](int b) { return (TextureBits[b >> 3] >> (7 - (b & 7))) & 1; };
    const int s = 2;
    const Points p = PlottedBy({C::MakePen(50, 50, {s, true, true}, 3)});
    Points expected;
    int b = 0xC4;
    for (int r = 0; r < 2 * s + 1; ++r)
        for (int c = 0; c < 2 * s + 2; ++c) {
            if (bit(b)) expected.insert({50 - s + c, 50 - s + r});
            b = (b + 1) % 255;
        }
    EXPECT_EQ(p, expected);
    EXPECT_FALSE(p.empty());
}

TEST(PicRender, ColourByteDithersByParity) {
    PicScreens s;
    PicDrawState st;
    st.colour = 0x1E;
    Plot(s, 0, 0, kScreenVisual, kScreenAll, st.colour, 0, 0);
    Plot(s, 1, 0, kScreenVisual, kScreenAll, st.colour, 0, 0);
    EXPECT_EQ(At(s.visual, 0, 0), 14);
    EXPECT_EQ(At(s.visual, 1, 0), 1);
}

TEST(PicRender, VisualColourSelection) {
    PicDrawState st;
    PicScreens s;
    st.Reset(2);
    DrawCommand(C::MakeSetVisual(0, 9), s, st, kScreenAll);
    EXPECT_EQ(st.colour, DefaultPicPalette[9]);  // palette 2 shown for palette 0
    DrawCommand(C::MakeSetPaletteEntry(2, 9, 0x44), s, st, kScreenAll);
    DrawCommand(C::MakeSetVisual(0, 9), s, st, kScreenAll);
    EXPECT_EQ(st.colour, 0x44);
    DrawCommand(C::MakeSetPaletteEntry(0, 9, 0x55), s, st, kScreenAll);
    DrawCommand(C::MakeSetVisual(0, 9), s, st, kScreenAll);
    EXPECT_EQ(st.colour, 0x55);  // a locked entry of palette 0 wins over the preview

    // Codes of 40 and above select palette c / 40.
    PicScreens r = RenderBytes({0xFE, 0x00, 0x2A, 0x44, 0xF0, 0x2A, 0xF7, 0, 0, 0, 0x00, 0xFF});
    EXPECT_EQ(At(r.visual, 0, 0), 4);
    // SetPalette does not change the colour already chosen.
    Bytes b = {0xF0, 0x01, 0xFE, 0x01, 0x00};
    b.insert(b.end(), 40, 0x44);
    b.insert(b.end(), {0xF7, 0, 0, 0, 0x00, 0xF0, 0x01, 0xF7, 0, 1, 1, 0x00, 0xFF});
    r = RenderBytes(b);
    EXPECT_EQ(At(r.visual, 0, 0), 1);
    EXPECT_EQ(At(r.visual, 1, 1), 4);
    // The colour byte 0x0F switches the visual screen off.
    r = RenderBytes({0xFE, 0x00, 0x05, 0x0F, 0xF0, 0x05, 0xF2, 0x03, 0xF7, 0, 0, 0, 0x00, 0xFF});
    EXPECT_EQ(At(r.visual, 0, 0), 15);
    EXPECT_EQ(At(r.priority, 0, 0), 3);
    // The control value keeps its low nibble.
    r = RenderBytes({0xFB, 0x1F, 0xF7, 0, 0, 0, 0x00, 0xFF});
    EXPECT_EQ(At(r.control, 0, 0), 15);
}

TEST(PicRender, FloodFillOnTheVisualScreen) {
    // A black box outline, filled inside with colour 0x77 (palette entry 7).
    std::vector<PicCommand> box = {C::MakeSetVisual(0, 0),      C::MakeLine(10, 10, 30, 10),
                                   C::MakeLine(30, 10, 30, 30), C::MakeLine(30, 30, 10, 30),
                                   C::MakeLine(10, 30, 10, 10), C::MakeSetVisual(0, 7),
                                   C::MakeFill(20, 20)};
    PicScreens s;
    RenderPic(box, box.size(), s);
    EXPECT_EQ(Count(s.visual, 7), 19 * 19);
    EXPECT_EQ(At(s.visual, 11, 11), 7);
    EXPECT_EQ(At(s.visual, 5, 5), 15);

    // White fill colour, a non-white start pixel and a start off the picture do nothing.
    box.back() = C::MakeFill(20, 20);
    box[5] = C::MakeSetVisual(0, 31);  // 0xFF
    RenderPic(box, box.size(), s);
    EXPECT_EQ(Count(s.visual, 15), kPicPixels - 80);
    for (PicCommand f : {C::MakeFill(10, 10), C::MakeFill(-1, 5), C::MakeFill(320, 5)}) {
        box[5] = C::MakeSetVisual(0, 7);
        box.back() = f;
        RenderPic(box, box.size(), s);
        EXPECT_EQ(Count(s.visual, 7), 0);
    }

    // No size limit: a half-white dither fills the whole blank screen.
    const std::vector<PicCommand> whole = {C::MakeSetVisual(0, 25), C::MakeFill(0, 0)};  // F9
    RenderPic(whole, 2, s);
    EXPECT_EQ(Count(s.visual, 9), kPicPixels / 2);
    EXPECT_EQ(Count(s.visual, 15), kPicPixels / 2);
}

TEST(PicRender, FloodFillRegionIsDecidedByOneScreen) {
    // Visual off: a priority fill is not stopped by the last visual colour being white.
    PicScreens s = RenderBytes({0xF0, 0x1F, 0xF1, 0xF2, 0x05, 0xF8, 0x00, 0x50, 0x50, 0xFF});
    EXPECT_EQ(Count(s.priority, 5), kPicPixels);
    EXPECT_EQ(Count(s.visual, 15), kPicPixels);

    // A priority line of value 0 does not bound a later priority fill.
    s = RenderBytes({0xF1, 0xF2, 0x00, 0xF6, 0x00, 0x00, 0x32, 0x10, 0x3F, 0x32, 0xF2, 0x05, 0xF8,
                     0x00, 0x0A, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.priority, 5), kPicPixels);

    // With visual off, a control-only line does not bound a priority fill.
    s = RenderBytes({0xF1, 0xFB, 0x03, 0xF6, 0x00, 0x00, 0x32, 0x10, 0x3F, 0x32, 0xFC, 0xF2, 0x05,
                     0xF8, 0x00, 0x0A, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.priority, 5), kPicPixels);
    EXPECT_EQ(Count(s.control, 3), kPicWidth);

    // A screen whose start pixel already holds the fill's value is not written: the priority
    // line at y = 50 stays 5 while the visual fill covers everything.
    s = RenderBytes({0xF1, 0xF2, 0x05, 0xF6, 0x00, 0x00, 0x32, 0x10, 0x3F, 0x32, 0xF0, 0x00, 0xF2,
                     0x00, 0xF8, 0x00, 0x0A, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.priority, 5), kPicWidth);
    EXPECT_EQ(Count(s.visual, 0), kPicPixels);

    // A priority fill of value 0 does nothing; a control fill needs visual and priority off.
    s = RenderBytes({0xF1, 0xF2, 0x00, 0xFB, 0x02, 0xF8, 0x00, 0x0A, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.control, 0), kPicPixels);
    s = RenderBytes({0xF1, 0xFB, 0x02, 0xF8, 0x00, 0x0A, 0x0A, 0xFF});
    EXPECT_EQ(Count(s.control, 2), kPicPixels);
}

TEST(PicRender, NewPicIsWhiteOnBlack) {
    PicResource pic;
    pic.InitNew();
    PicScreens s;
    s.visual.assign(kPicPixels, 3);
    RenderPic(pic.commands, pic.commands.size(), s);
    EXPECT_EQ(Count(s.visual, 15), kPicPixels);
    EXPECT_EQ(Count(s.priority, 0), kPicPixels);
    EXPECT_EQ(Count(s.control, 0), kPicPixels);
}

TEST(PicRender, PriorityBands) {
    const int firstRows[] = {42, 53, 64, 74, 85, 95, 106, 116, 127, 138, 148, 159, 169, 180};
    for (int band = 1; band <= 14; ++band) {
        EXPECT_EQ(FirstRowOfBand(band), firstRows[band - 1]);
        EXPECT_EQ(PriorityOfRow(firstRows[band - 1]), band);
        EXPECT_EQ(PriorityOfRow(firstRows[band - 1] - 1), band == 1 ? 1 : band - 1);
    }
    EXPECT_EQ(PriorityOfRow(0), 1);
    EXPECT_EQ(PriorityOfRow(189), 14);
}

TEST(PicRender, RendersOnSeveralThreadsAlike) {
    std::vector<PicCommand> pic;
    for (int i = 0; i < 40; ++i) {
        pic.push_back(PicCommand::MakeSetVisual(0, i % 15));
        pic.push_back(PicCommand::MakeSetPriority(i % 15 + 1));
        pic.push_back(PicCommand::MakeLine(i * 7, 0, 319 - i * 5, 189));
        pic.push_back(PicCommand::MakeFill((i * 37) % 320, (i * 53) % 190));
    }
    PicScreens expected;
    RenderPic(pic, pic.size(), expected);
    std::vector<PicScreens> results(4);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&pic, &r] {
            for (int i = 0; i < 20; ++i) RenderPic(pic, pic.size(), r);
        });
    for (auto& t : threads) t.join();
    for (const auto& r : results) {
        EXPECT_EQ(r.visual, expected.visual);
        EXPECT_EQ(r.priority, expected.priority);
    }
}

// Generated pics of many kinds render the same after being written and read back.
std::vector<PicCommand> RandomPic(std::mt19937& rng, int n) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<PicCommand> list;
    int lx = pick(0, 319), ly = pick(0, 189);
    for (int i = 0; i < n; ++i) {
        switch (pick(0, 12)) {
            case 0:
            case 1: {  // connected lines with steps of every size, some off the picture
                const int r = pick(0, 2) == 0 ? 6 : pick(0, 1) ? 100 : 300;
                const int nx = lx + pick(-r, r), ny = std::max(0, ly + pick(-r, r));
                list.push_back(C::MakeLine(lx, ly, nx, ny));
                lx = nx;
                ly = ny;
                break;
            }
            case 2:
                list.push_back(
                    C::MakeLine(pick(-30, 400), pick(0, 260), pick(0, 319), pick(0, 189)));
                break;
            case 3:
            case 4: {
                const PenStyle style = PenStyle::FromIndex(pick(0, 3) == 0 ? pick(0, 31) : 9);
                const int nx = lx + pick(-8, 8), ny = ly + pick(-8, 8);
                list.push_back(
                    C::MakePen(pick(0, 4) ? nx : pick(-20, 340), ny, style, pick(0, 127)));
                lx = nx;
                ly = std::max(0, ny);  // line starts above the picture are written at row 0
                break;
            }
            case 5:
                list.push_back(C::MakeFill(pick(-5, 325), pick(-5, 195)));
                break;
            case 6:
                list.push_back(C::MakeSetVisual(pick(0, 3), pick(0, 39)));
                break;
            case 7:
                list.push_back(C::MakeSetPriority(pick(0, 15)));
                break;
            case 8:
                list.push_back(C::MakeSetControl(pick(0, 15)));
                break;
            case 9: {
                const int k = pick(0, 2);
                list.push_back(k == 0   ? C::MakeDisableVisual()
                               : k == 1 ? C::MakeDisablePriority()
                                        : C::MakeDisableControl());
                break;
            }
            case 10: {
                std::vector<std::uint8_t> colours(40);
                for (auto& c : colours) c = static_cast<std::uint8_t>(pick(0, 255));
                list.push_back(C::MakeSetPalette(pick(0, 3), colours));
                break;
            }
            case 11:
                list.push_back(C::MakeSetPaletteEntry(pick(0, 3), pick(0, 39), pick(0, 255)));
                break;
            case 12:
                list.push_back(
                    C::MakeCircle(pick(0, 319), pick(0, 189), pick(0, 319), pick(0, 189)));
                break;
        }
    }
    return list;
}

TEST(PicRender, WrittenAndReadBackRendersTheSame) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 60; ++round) {
        const std::vector<PicCommand> list = RandomPic(rng, 10 + round * 5);
        const Bytes bytes = test::WritePic(list);
        ASSERT_FALSE(bytes.empty());
        ResultCode rc;
        const PicResource back = test::ReadPic(bytes, &rc);
        ASSERT_EQ(rc, kOk);
        for (std::uint8_t preview : {0, 2}) {
            PicScreens a, b;
            RenderPic(list, list.size(), a, kScreenAll, preview);
            RenderPic(back.commands, back.commands.size(), b, kScreenAll, preview);
            ASSERT_EQ(a.visual, b.visual) << round;
            ASSERT_EQ(a.priority, b.priority) << round;
            ASSERT_EQ(a.control, b.control) << round;
        }
    }
}

}  // namespace
}  // namespace wf
