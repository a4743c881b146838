/*
 * Exercises ViewResource's loop and cel editing together with its write-and-load round trip. The
 * helpers build views whose loops and cels differ in size and whose pixels depend on position, so
 * any flip, shift or misplaced copy changes a compared value. Most tests first link loops with
 * SetMirror. Each edit must then either keep every mirror equal to MirroredCel of its source, or
 * be refused and leave the view as it was. Edited views go through RoundTrip, which writes with
 * WriteView and reads back with LoadView, to show the changes can be stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/raster/ViewFormat.h"
#include "core/raster/ViewResource.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A cel whose pixels number 0, 1, 2 ... (mod 16) so flips and moves are visible.
Cel Numbered(int w, int h, std::uint8_t transparent = 0) {
    // The fill colour 0 is overwritten just below, so only the transparent colour comes from the
    // arguments.
    Cel cel = Cel::Filled(w, h, 0, transparent);
    for (std::size_t i = 0; i < cel.pixels.size(); ++i) {
        cel.pixels[i] = static_cast<std::uint8_t>(i % 16);
    }
    return cel;
}

// Loop l's cels are Numbered(3 + l, 2 + c), so widths tell loops apart and heights tell cels
// apart: ViewWithLoops(2, 2) gives loop 0 cels of 3x2 and 3x3, and loop 1 cels of 4x2 and 4x3.
ViewResource ViewWithLoops(int loops, int celsEach = 1) {
    ViewResource view;
    for (int l = 0; l < loops; ++l) {
        Loop loop;
        for (int c = 0; c < celsEach; ++c) loop.cels.push_back(Numbered(3 + l, 2 + c));
        view.loops.push_back(loop);
    }
    return view;
}

ViewResource RoundTrip(const ViewResource& view) {
    ByteStream out;
    // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions
    // returning void; a failed write or load is reported here and the caller still compares
    // whatever was loaded.
    EXPECT_TRUE(WriteView(view, out).ok());
    ViewResource back;
    EXPECT_TRUE(LoadView(out.Bytes(), back).ok());
    return back;
}

TEST(ViewResource, NewViewIsOneSixteenSquareCelOfColourThree) {
    const ViewResource view = ViewResource::New();
    ASSERT_EQ(view.LoopCount(), 1);
    ASSERT_EQ(view.CelCount(0), 1);
    // Filled takes width, height, fill colour and transparent colour, as in Numbered, so the new
    // cel uses colour 3 for both.
    EXPECT_EQ(*view.CelAt({0, 0}), Cel::Filled(16, 16, 3, 3));
    EXPECT_EQ(view.number, -1);
    EXPECT_EQ(RoundTrip(view), view);
}

TEST(ViewResource, InsertCelCopiesOrBlanksAndRefusesPastTheLimit) {
    ViewResource view = ViewWithLoops(1, 2);
    Cel second = *view.CelAt({0, 1});
    second.transparent = 5;
    second.x = 4;
    view.loops[0].cels[1] = second;

    // Inserting with true puts a copy of the cel at index 1 in front of it, so index 1 again holds
    // a cel equal to second, including transparent 5 and x 4.
    ASSERT_TRUE(view.InsertCel(0, 1, true).ok());
    EXPECT_EQ(*view.CelAt({0, 1}), second);
    // Inserting with false gives a cel with the settings of the cel at that index, but with every
    // pixel set to its transparent colour, 5 here.
    ASSERT_TRUE(view.InsertCel(0, 1, false).ok());
    Cel blank = second;
    std::fill(blank.pixels.begin(), blank.pixels.end(), 5);
    EXPECT_EQ(*view.CelAt({0, 1}), blank);
    EXPECT_EQ(view.CelCount(0), 4);

    // An insert position must name an existing cel, so with four cels index 4 is refused rather
    // than treated as an append.
    EXPECT_FALSE(view.InsertCel(0, 4, true).ok());  // no cel at 4
    EXPECT_FALSE(view.InsertCel(0, -1, true).ok());
    EXPECT_FALSE(view.InsertCel(1, 0, true).ok());  // no loop 1
    while (view.CelCount(0) < kMaxLoopCels) ASSERT_TRUE(view.InsertCel(0, 0, true).ok());
    // One insert past kMaxLoopCels fails with kInvalidArg and a message, and the count stays at
    // the limit.
    const Result full = view.InsertCel(0, 0, true);
    EXPECT_EQ(full.code, kInvalidArg);
    EXPECT_FALSE(full.message.empty());
    EXPECT_EQ(view.CelCount(0), kMaxLoopCels);
}

TEST(ViewResource, DeletingTheLastCelDeletesItsLoopWhenAllowed) {
    struct Case {
        const char* name;
        int loops;
        std::vector<std::pair<int, int>> mirrors;  // (loop, loop it mirrors)
        int loop;
        bool allowed;
    };
    // Every view here has one cel per loop, so DeleteCel(loop, 0) removes a last cel. When
    // allowed, the loop goes with it; when refused, the loop count is unchanged. It is refused for
    // the only loop, for a mirror in a two-loop view, and for a loop other loops mirror. It is
    // allowed for a plain loop or a mirror among three loops.
    const std::vector<Case> cases = {
        {"only loop", 1, {}, 0, false},
        {"loop 2 of three", 3, {}, 2, true},
        {"mirror of two loops", 2, {{1, 0}}, 1, false},
        {"every other loop mirrors it", 3, {{1, 0}, {2, 0}}, 0, false},
        {"mirror of three loops", 3, {{2, 0}}, 2, true},
    };
    for (const auto& c : cases) {
        ViewResource view = ViewWithLoops(c.loops);
        for (auto [loop, of] : c.mirrors) ASSERT_TRUE(view.SetMirror(loop, of).ok()) << c.name;
        const Result r = view.DeleteCel(c.loop, 0);
        EXPECT_EQ(r.ok(), c.allowed) << c.name;
        EXPECT_EQ(view.LoopCount(), c.allowed ? c.loops - 1 : c.loops) << c.name;
    }
    // Deleting a middle cel shifts the later cels down: the heights start as 2, 3 and 4, so after
    // cel 1 goes, index 1 holds the height-4 cel.
    ViewResource view = ViewWithLoops(1, 3);
    ASSERT_TRUE(view.DeleteCel(0, 1).ok());
    EXPECT_EQ(view.CelCount(0), 2);
    EXPECT_EQ(view.CelAt({0, 1})->height, 4);
}

TEST(ViewResource, LoopInsertAndDeleteKeepMirrorLinks) {
    // Loop widths are 3, 4 and 5, and loop 2 then mirrors loop 1.
    ViewResource view = ViewWithLoops(3);
    ASSERT_TRUE(view.SetMirror(2, 1).ok());
    // Inserting with false at 0 adds an ordinary loop holding copies of the old loop 0's cels.
    // Every later index rises by one, so the link 2 -> 1 becomes 3 -> 2.
    ASSERT_TRUE(view.InsertLoop(0, false).ok());  // before loop 0
    ASSERT_EQ(view.LoopCount(), 4);
    EXPECT_EQ(view.MirrorOf(3), 2);
    EXPECT_EQ(view.loops[0].cels, std::vector<Cel>{view.loops[1].cels[0]});
    EXPECT_FALSE(view.loops[0].IsMirror());
    // Inserting after loop 3 leaves the order new, old 0, old 1, old 2 (mirroring old 1), new.
    ASSERT_TRUE(view.InsertLoop(3, true).ok());  // after the mirror: nothing moves
    EXPECT_EQ(view.MirrorOf(3), 2);

    ASSERT_TRUE(view.DeleteLoop(0).ok());  // indexes above go down
    EXPECT_EQ(view.MirrorOf(2), 1);
    const std::vector<Cel> mirroredCels = view.loops[2].cels;
    // Loop 2 mirrored the deleted loop 1, and it becomes loop 1 once the indexes shift.
    ASSERT_TRUE(view.DeleteLoop(1).ok());  // its mirror stops being one and keeps its cels
    EXPECT_EQ(view.MirrorOf(1), -1);
    EXPECT_EQ(view.loops[1].cels, mirroredCels);

    // Only three loops remain, so index 5 is out of range.
    EXPECT_FALSE(view.DeleteLoop(5).ok());
    while (view.LoopCount() > 1) ASSERT_TRUE(view.DeleteLoop(0).ok());
    // The last remaining loop cannot be deleted.
    EXPECT_FALSE(view.DeleteLoop(0).ok());

    while (view.LoopCount() < kMaxViewLoops) ASSERT_TRUE(view.InsertLoop(0, true).ok());
    EXPECT_FALSE(view.InsertLoop(0, true).ok());
    EXPECT_EQ(view.LoopCount(), kMaxViewLoops);
}

TEST(ViewResource, SetMirrorFlipsCelsAndRefusesWhatCannotBeStored) {
    ViewResource view = ViewWithLoops(3);
    // -128 is the lowest x the placement test accepts, and it is chosen so that negating it
    // overflows.
    view.loops[0].cels[0].x = -128;
    view.loops[0].cels[0].y = 7;
    ASSERT_TRUE(view.SetMirror(1, 0).ok());
    const Cel& source = *view.CelAt({0, 0});
    const Cel& mirror = *view.CelAt({1, 0});
    // A mirror's x is the source's x negated (SetPlacement below puts 10 on the mirror and -10 on
    // the source). -(-128) = 128 does not fit in a signed 8-bit value and comes back as -128.
    EXPECT_EQ(mirror.x, -128);  // 8-bit wrap
    EXPECT_EQ(mirror.y, 7);
    EXPECT_EQ(mirror.width, source.width);
    // Each mirror row is the source row reversed: for width 3, mirror pixel x is source pixel 2 -
    // x.
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            EXPECT_EQ(mirror.At(x, y), source.At(source.width - 1 - x, y));
        }
    }
    EXPECT_FALSE(view.SetMirror(2, 2).ok());  // itself
    EXPECT_FALSE(view.SetMirror(0, 1).ok());  // 1 mirrors 0 already: a cycle
    EXPECT_FALSE(view.SetMirror(0, 3).ok());  // no loop 3
    // A source of -1 turns loop 1 back into an ordinary loop, and its cels stay the flipped
    // copies.
    ASSERT_TRUE(view.SetMirror(1, -1).ok());  // ordinary again, cels kept
    EXPECT_EQ(view.MirrorOf(1), -1);
    EXPECT_EQ(*view.CelAt({1, 0}), MirroredCel(source));

    // The limit applies only to the loop that mirrors: loop kMirrorMaskBits cannot become a
    // mirror, yet loop 0 may mirror it.
    ViewResource wide = ViewWithLoops(kMirrorMaskBits + 1);
    EXPECT_FALSE(wide.SetMirror(kMirrorMaskBits, 0).ok());
    EXPECT_TRUE(wide.SetMirror(0, kMirrorMaskBits).ok());
}

TEST(ViewResource, EditsKeepMirroredLoopsInStep) {
    // Loops 1 and 2 mirror loop 0; edits through any of the three reach the others.
    ViewResource view = ViewWithLoops(3, 2);
    ASSERT_TRUE(view.SetMirror(1, 0).ok());
    ASSERT_TRUE(view.SetMirror(2, 0).ok());
    // The lambda checks that each mirror has as many cels as loop 0 and that each of its cels is
    // the flipped source cel, so an edit that reaches only one loop fails here.
    auto inStep = [&](const char* what) {
        for (int l : {1, 2}) {
            ASSERT_EQ(view.CelCount(l), view.CelCount(0)) << what;
            for (int c = 0; c < view.CelCount(0); ++c) {
                EXPECT_EQ(*view.CelAt({l, c}), MirroredCel(*view.CelAt({0, c}))) << what;
            }
        }
    };
    // The full replacement written through mirror 1 is colour 9 everywhere except the first pixel.
    Bytes pixels(view.CelAt({1, 0})->pixels.size(), 9);
    pixels[0] = 4;
    ASSERT_TRUE(view.SetPixels({1, 0}, pixels).ok());
    EXPECT_EQ(view.CelAt({0, 0})->pixels[2], 4);  // 3 wide: pixel 0 of the mirror is pixel 2
    inStep("pixels");
    // The placement set on mirror 2's second cel reaches the source negated, and from the source
    // reaches mirror 1.
    ASSERT_TRUE(view.SetPlacement({2, 1}, 10, 20).ok());
    EXPECT_EQ(view.CelAt({0, 1})->x, -10);
    inStep("placement");
    ASSERT_TRUE(view.SetTransparentColour({0, 0}, 6).ok());
    inStep("transparent");
    ASSERT_TRUE(view.SetSize({1, 1}, 7, 5, SizeRule::KeepTopLeft, 2).ok());
    inStep("size");
    // Inserts and deletes through either mirror change the cel lists of all three loops.
    ASSERT_TRUE(view.InsertCel(2, 0, true).ok());
    inStep("insert");
    ASSERT_TRUE(view.DeleteCel(1, 2).ok());
    inStep("delete");
    // Mirror links must also survive storing, so the round trip is compared with the edited view.
    EXPECT_EQ(RoundTrip(view), view);
}

TEST(ViewResource, PixelAndPlacementSettersCheckTheirValues) {
    ViewResource view = ViewWithLoops(1);
    // A pixel buffer must hold exactly width times height bytes.
    EXPECT_FALSE(view.SetPixels({0, 0}, Bytes(5, 1)).ok());   // 3 x 2 needs 6
    EXPECT_FALSE(view.SetPixels({0, 0}, Bytes(6, 16)).ok());  // colours end at 15
    // Loop 0 has only one cel, so {0, 1} names no cel.
    EXPECT_FALSE(view.SetPixels({0, 1}, Bytes(6, 1)).ok());
    EXPECT_FALSE(view.SetTransparentColour({0, 0}, 16).ok());

    struct Placement {
        int x, y;
        bool ok;
    };
    // The table accepts x from -128 to 127 and y from 0 to 127, and every refusal carries a
    // message.
    for (const auto& p : std::vector<Placement>{{0, 0, true},
                                                {-128, 127, true},
                                                {127, 0, true},
                                                {0, 128, false},
                                                {0, -1, false},
                                                {-129, 0, false},
                                                {128, 0, false}}) {
        const Result r = view.SetPlacement({0, 0}, p.x, p.y);
        EXPECT_EQ(r.ok(), p.ok) << p.x << "," << p.y;
        if (!p.ok) {
            EXPECT_FALSE(r.message.empty());
        }
    }
    // A negative y read from a file can stay while x changes.
    view.loops[0].cels[0].y = -5;
    // Passing the y the cel already has is accepted even though it is negative, while x moves to
    // 3.
    EXPECT_TRUE(view.SetPlacement({0, 0}, 3, -5).ok());
    EXPECT_EQ(view.CelAt({0, 0})->x, 3);
}

TEST(ViewResource, SetSizeClampsAndKeepsPixelsByRule) {
    // 3 x 2 numbered 0..5 grown to 4 x 3 with fill 9, and shrunk to 2 x 1.
    struct Case {
        SizeRule rule;
        int w, h;
        Bytes expected;
    };
    // Stretch traced: destination column x takes source column x * 3 / 4 (0, 0, 1, 2) and row y
    // takes y * 2 / 3 (0, 0, 1), giving 0 0 1 2 / 0 0 1 2 / 3 3 4 5. KeepBottomRight lines up the
    // bottom-right corners, so the grown grid starts with a fill row and a fill column, and the
    // shrunk one keeps 4 and 5 from the last row.
    const std::vector<Case> cases = {
        {SizeRule::Drop, 4, 3, Bytes(12, 9)},
        {SizeRule::KeepTopLeft, 4, 3, {0, 1, 2, 9, 3, 4, 5, 9, 9, 9, 9, 9}},
        {SizeRule::KeepBottomRight, 4, 3, {9, 9, 9, 9, 9, 0, 1, 2, 9, 3, 4, 5}},
        {SizeRule::Stretch, 4, 3, {0, 0, 1, 2, 0, 0, 1, 2, 3, 3, 4, 5}},
        {SizeRule::KeepTopLeft, 2, 1, {0, 1}},
        {SizeRule::KeepBottomRight, 2, 1, {4, 5}},
        {SizeRule::Stretch, 2, 1, {0, 1}},
    };
    for (const auto& c : cases) {
        ViewResource view = ViewWithLoops(1);
        ASSERT_TRUE(view.SetSize({0, 0}, c.w, c.h, c.rule, 9).ok());
        const Cel& cel = *view.CelAt({0, 0});
        EXPECT_EQ(cel.width, c.w);
        EXPECT_EQ(cel.pixels, c.expected) << static_cast<int>(c.rule) << " " << c.w;
    }
    ViewResource view = ViewWithLoops(1);
    // Resizing to the current size with Drop leaves the pixels as they were, unless the extra true
    // argument asks for a fresh buffer in the fill colour.
    ASSERT_TRUE(view.SetSize({0, 0}, 3, 2, SizeRule::Drop, 9).ok());  // unchanged: nothing
    EXPECT_EQ(view.CelAt({0, 0})->pixels, Numbered(3, 2).pixels);
    ASSERT_TRUE(view.SetSize({0, 0}, 3, 2, SizeRule::Drop, 9, true).ok());  // fresh buffer
    EXPECT_EQ(view.CelAt({0, 0})->pixels, Bytes(6, 9));
    // Out-of-range sizes are clamped: width 1000 to kMaxCelWidth, and height -4 to 1.
    ASSERT_TRUE(view.SetSize({0, 0}, 1000, -4, SizeRule::Drop).ok());
    EXPECT_EQ(view.CelAt({0, 0})->width, kMaxCelWidth);
    EXPECT_EQ(view.CelAt({0, 0})->height, 1);
}

TEST(ViewResource, ChangedViewsSurviveWriteAndLoad) {
    ViewResource view = ViewWithLoops(4, 3);
    // keptHeader and the loop's kept value get non-default values so that the round trip compares
    // them too.
    view.keptHeader = {1, 2, 3, 4};
    view.loops[2].kept = 0xBEEF;
    ASSERT_TRUE(view.SetMirror(1, 0).ok());
    ASSERT_TRUE(view.SetMirror(3, 2).ok());
    ASSERT_TRUE(view.SetPlacement({2, 1}, -7, 100).ok());
    ASSERT_TRUE(view.SetSize({0, 0}, 33, 12, SizeRule::Stretch).ok());
    // A loop is added after loop 3, at index 4, and the next line edits its cel.
    ASSERT_TRUE(view.InsertLoop(3, true).ok());
    ASSERT_TRUE(view.SetTransparentColour({4, 0}, 15).ok());
    ViewResource back = RoundTrip(view);
    EXPECT_EQ(back, view);
    // Loaded again and written again, the bytes are the same.
    ByteStream first, second;
    ASSERT_TRUE(WriteView(view, first).ok());
    ASSERT_TRUE(WriteView(back, second).ok());
    EXPECT_EQ(first.Bytes(), second.Bytes());
}

TEST(ViewResource, MovingCelsAndLoopsKeepsMirrorLinks) {
    ViewResource view = ViewWithLoops(4, 3);
    ASSERT_TRUE(view.SetMirror(1, 0).ok());
    const Cel first = *view.CelAt({0, 0});
    // Moving cel 0 to index 2 shifts cels 1 and 2 down one place.
    ASSERT_TRUE(view.MoveCel(0, 0, 2).ok());
    EXPECT_EQ(*view.CelAt({0, 2}), first);
    EXPECT_EQ(*view.CelAt({1, 2}), MirroredCel(first));  // the mirror follows
    // Index 3 is one past the last of three cels, so it is refused.
    EXPECT_FALSE(view.MoveCel(0, 0, 3).ok());

    // Loop 0 moved to the end: loop 1 (now 0) still mirrors it (now 3).
    ASSERT_TRUE(view.MoveLoop(0, 3).ok());
    // After MoveLoop(0, 3), old loops 1, 2 and 3 sit at 0, 1 and 2, and old loop 0 sits at 3. The
    // link 1 -> 0 therefore becomes 0 -> 3, and cel 2 of loop 3 is still the moved cel.
    EXPECT_EQ(view.MirrorOf(0), 3);
    EXPECT_EQ(*view.CelAt({3, 2}), first);
    // With four loops, 3 is the last index.
    EXPECT_FALSE(view.MoveLoop(0, 4).ok());

    // A mirror cannot move past the 16 loops the mirror mask covers.
    ViewResource wide = ViewWithLoops(18, 1);
    ASSERT_TRUE(wide.SetMirror(1, 0).ok());
    // The copy shows that the refused move changes nothing.
    const ViewResource before = wide;
    EXPECT_FALSE(wide.MoveLoop(1, 17).ok());
    EXPECT_EQ(wide, before);
}

}  // namespace
}  // namespace wf
