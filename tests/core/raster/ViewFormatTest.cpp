#include <gtest/gtest.h>

#include <vector>

#include "core/raster/ViewFormat.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Write(const ViewResource& view) {
    ByteStream out;
    const Result r = WriteView(view, out);
    EXPECT_TRUE(r.ok()) << r.message;
    return out.Take();
}

ViewResource Load(const Bytes& bytes) {
    ViewResource view;
    const Result r = LoadView(bytes, view);
    EXPECT_TRUE(r.ok()) << r.Text();
    return view;
}

// A view of one loop holding one cel, with the cel's bytes after the header given as is.
Bytes OneCelView(std::uint16_t width, std::uint16_t height, const Bytes& celTail) {
    Bytes b = {1,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               10,
               0,  // one loop at 10, no mirrors
               1,
               0,
               0,
               0,
               16,
               0,  // one cel at 16
               static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8)};
    for (std::uint8_t t : celTail) b.push_back(t);
    return b;
}

Cel SolidCel(int w, int h, std::uint8_t colour, std::uint8_t transparent = 0) {
    return Cel::Filled(w, h, colour, transparent);
}

ViewResource ViewOf(std::vector<std::vector<Cel>> loops) {
    ViewResource view;
    for (auto& cels : loops) view.loops.push_back(Loop{std::move(cels)});
    return view;
}

TEST(ViewFormat, CelRunsAreReadAcrossRowsAndWrittenPerRow) {
    // 5 x 2 of colour 7: written as one run per row; one run of ten reads the same.
    ViewResource view = ViewOf({{SolidCel(5, 2, 7)}});
    const Bytes written = Write(view);
    const Bytes expectedCel = {5, 0, 2, 0, 0, 0, 0, 0x00, 0x57, 0x57};
    ASSERT_GE(written.size(), 16 + expectedCel.size());
    EXPECT_EQ(Bytes(written.begin() + 16, written.end()), expectedCel);
    EXPECT_EQ(Load(OneCelView(5, 2, {0, 0, 0, 0xA7})).loops[0].cels[0].pixels, Bytes(10, 7));

    // Width 10: row 0 gets six 1s, then a run of fifteen 3s covers its last 4 pixels and the
    // next 11; the data ends there and the rest keeps the transparent colour 9.
    const Cel cel = Load(OneCelView(10, 3, {0, 0, 9, 0x61, 0xF3})).loops[0].cels[0];
    Bytes expected(6, 1);
    expected.insert(expected.end(), 15, 3);
    expected.insert(expected.end(), 9, 9);
    EXPECT_EQ(cel.pixels, expected);

    // Runs longer than 15 and colour changes split.
    Cel mixed = SolidCel(20, 1, 2);
    mixed.pixels[19] = 4;
    const Bytes mixedBytes = Write(ViewOf({{mixed}}));
    EXPECT_EQ(Bytes(mixedBytes.end() - 3, mixedBytes.end()), (Bytes{0xF2, 0x42, 0x14}));
}

TEST(ViewFormat, CelHeaderIsClampedAndKept) {
    const Cel wide = Load(OneCelView(400, 0, {0xFE, 0x05, 12, 0xF1})).loops[0].cels[0];
    EXPECT_EQ(wide.width, 320);
    EXPECT_EQ(wide.height, 1);
    EXPECT_EQ(wide.x, -2);
    EXPECT_EQ(wide.y, 5);
    EXPECT_EQ(wide.transparent, 12);

    // A negative y read from a file is kept and written back as the same byte.
    const Bytes negativeY = OneCelView(1, 1, {0x03, 0xF6, 0, 0x11});
    const ViewResource view = Load(negativeY);
    EXPECT_EQ(view.loops[0].cels[0].y, -10);
    const Bytes again = Write(view);
    EXPECT_EQ(again[16 + 5], 0xF6);
    EXPECT_EQ(again[16 + 4], 0x03);
}

TEST(ViewFormat, MirroredLoopSharingAnOffsetIsReadAsMirrorAndStoredOnce) {
    Cel cel = SolidCel(3, 1, 1, 0);
    cel.pixels = {1, 2, 3};
    cel.x = 5;
    // Loops 0 and 1 point at the same loop header; bit 1 marks loop 1 as the mirror.
    Bytes bytes = {2,    0,    2,  0, 0xAA, 0xBB, 0xCC, 0xDD, 12, 0, 12, 0,    1,    0,
                   0x34, 0x12, 18, 0, 3,    0,    1,    0,    5,  0, 0,  0x11, 0x12, 0x13};
    const ViewResource view = Load(bytes);
    ASSERT_EQ(view.LoopCount(), 2);
    EXPECT_EQ(view.loops[0].mirrorOf, -1);
    EXPECT_EQ(view.loops[1].mirrorOf, 0);
    EXPECT_EQ(view.loops[1].cels[0].pixels, (Bytes{3, 2, 1}));
    EXPECT_EQ(view.loops[1].cels[0].x, -5);
    EXPECT_EQ(view.loops[0].kept, 0x1234);
    EXPECT_EQ(view.keptHeader, (std::array<std::uint8_t, 4>{0xAA, 0xBB, 0xCC, 0xDD}));

    const Bytes written = Write(view);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 12),
              Bytes(bytes.begin(), bytes.begin() + 12));
    EXPECT_EQ(written.size(), 12 + 6 + 7 + 4u);  // one loop header, one cel (0x00 + 3 runs)
    EXPECT_EQ(Load(written), view);
}

TEST(ViewFormat, MirrorBitWithoutOrdinaryPartnerKeepsTheFlippedCels) {
    // Loop 0 is marked as a mirror, but no ordinary loop shares its offset: the interpreter
    // draws its own cels flipped, so it reads as an ordinary loop holding that image.
    const Bytes bytes = {1, 0,  1, 0, 0, 0, 0, 0, 10, 0, 1,    0,   0,
                         0, 16, 0, 2, 0, 1, 0, 3, 0,  0, 0x11, 0x12};
    const ViewResource view = Load(bytes);
    ASSERT_EQ(view.LoopCount(), 1);
    EXPECT_FALSE(view.loops[0].IsMirror());
    EXPECT_EQ(view.loops[0].cels[0].pixels, (Bytes{2, 1}));
    EXPECT_EQ(view.loops[0].cels[0].x, -3);
}

TEST(ViewFormat, DamagedDataIsReadAsFarAsItGoes) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* failure;  // the message, or nullptr when the view loads
    };
    const std::vector<Case> cases = {
        {"empty", {}, "The view's header needs 8 bytes; the data holds 0."},
        {"no mirror mask", {1, 0, 0}, "The view's header needs 8 bytes; the data holds 3."},
        {"no kept bytes",
         {1, 0, 0, 0, 0, 0, 0},
         "The view's header needs 8 bytes; the data holds 7."},
        {"loop table cut",
         {2, 0, 0, 0, 0, 0, 0, 0, 10, 0},
         "The view's table of 2 loops runs past the end of the data."},
        {"no loops", {0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"loop past the end", {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, nullptr},
        {"zero cels", {1, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}, nullptr},
        {"cel table cut", {1, 0, 0, 0, 0, 0, 0, 0, 10, 0, 5, 0, 0, 0, 16}, nullptr},
        {"cel header cut", OneCelView(4, 4, {}), nullptr},
    };
    for (const auto& c : cases) {
        ViewResource view;
        const Result r = LoadView(c.bytes, view);
        EXPECT_EQ(r.ok(), c.failure == nullptr) << c.name;
        if (c.failure) {
            EXPECT_EQ(r.code, kInvalidData) << c.name;
            EXPECT_EQ(r.Text(), c.failure) << c.name;
        }
        for (const Loop& loop : view.loops) {
            // Every loop keeps at least one cel whose pixels match its size.
            ASSERT_FALSE(loop.cels.empty()) << c.name;
            for (const Cel& cel : loop.cels) {
                EXPECT_EQ(cel.pixels.size(), static_cast<std::size_t>(cel.width * cel.height))
                    << c.name;
            }
        }
    }
    const ViewResource placeholder = Load({1, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0});
    EXPECT_EQ(placeholder.loops[0].cels[0], Cel::Filled(1, 1, 3, 3));
}

TEST(ViewFormat, SharedOffsetsCannotExpandWithoutBound) {
    // 300 loops share one loop of 100 cels that share one 320 x 190 cel: under 1 KB of data
    // that would expand to over a gigabyte of pixels.
    const std::uint16_t loops = 300, cels = 100;
    const std::uint16_t loopAt = 8 + 2 * loops;
    const std::uint16_t celAt = loopAt + 4 + 2 * cels;
    Bytes b = {
        static_cast<std::uint8_t>(loops), static_cast<std::uint8_t>(loops >> 8), 0, 0, 0, 0, 0, 0};
    auto word = [&](std::uint16_t w) {
        b.push_back(static_cast<std::uint8_t>(w));
        b.push_back(static_cast<std::uint8_t>(w >> 8));
    };
    for (int i = 0; i < loops; ++i) word(loopAt);
    word(cels);
    word(0);
    for (int i = 0; i < cels; ++i) word(celAt);
    word(320);
    word(190);
    b.insert(b.end(), {0, 0, 0});
    ViewResource view;
    const Result r = LoadView(b, view);
    EXPECT_EQ(r.code, kInvalidData);
    EXPECT_EQ(r.Text(), "The view's cels would take more than 16 MB to decode.");
}

TEST(ViewFormat, BlobKeepsNumberAndPackage) {
    ResourceBlob blob =
        ResourceBlob::FromBytes(wf::ResourceType::View, 42, Write(ViewResource::New()), 3);
    ViewResource view;
    ASSERT_TRUE(LoadView(blob, view).ok());
    EXPECT_EQ(view.number, 42);
    EXPECT_EQ(view.package, 3);
    blob.number = kNoNumber;
    ASSERT_TRUE(view.Load(blob).ok());
    EXPECT_EQ(view.number, -1);
    // A failed load names the view and leaves the view as it was.
    blob.data.resize(3);
    blob.number = 12;
    EXPECT_EQ(view.Load(blob).Text(),
              "View 12: The view's header needs 8 bytes; the data holds 3.");
    EXPECT_EQ(view.package, 3);
    EXPECT_EQ(view.LoopCount(), 1);
}

TEST(ViewFormat, WriterNeverMakesAViewTheInterpreterTakesForAmiga) {
    // The interpreter's guess walks the first cel's bytes as Amiga runs (a run's length is its
    // low three bits, or the byte / 8 when those are 0) and calls the game Amiga when every row
    // adds up exactly to the width.
    EXPECT_TRUE(ViewReadsAsAmiga(OneCelView(3, 10, Bytes(3 + 1 + 10, 0x33))));
    EXPECT_FALSE(ViewReadsAsAmiga(OneCelView(3, 9, Bytes(3 + 1 + 9, 0x33))));  // under 10 rows
    Bytes paletteWord = OneCelView(3, 10, Bytes(3 + 1 + 10, 0x33));
    paletteWord[6] = 1;  // the walk only happens when the word at 6 is 0
    EXPECT_FALSE(ViewReadsAsAmiga(paletteWord));

    struct Case {
        const char* name;
        Cel cel;
    };
    Cel blank = SolidCel(3, 20, 3, 3);
    Cel solid = SolidCel(5, 10, 13, 0);  // 13 & 7 == 5
    Cel oneWide = SolidCel(1, 40, 9, 0);
    const std::vector<Case> cases = {
        {"blank 3 wide", blank}, {"solid 5 wide", solid}, {"solid 1 wide", oneWide}};
    for (const auto& c : cases) {
        ViewResource view = ViewOf({{c.cel}});
        // Without the guard the plain encoding is taken for Amiga.
        Bytes plain =
            OneCelView(static_cast<std::uint16_t>(c.cel.width),
                       static_cast<std::uint16_t>(c.cel.height), {0, 0, c.cel.transparent, 0});
        for (int y = 0; y < c.cel.height; ++y) {
            for (int x = c.cel.width; x > 0; x -= 15) {
                plain.push_back(static_cast<std::uint8_t>(std::min(x, 15) * 16 + c.cel.pixels[0]));
            }
        }
        EXPECT_TRUE(ViewReadsAsAmiga(plain)) << c.name;
        const Bytes written = Write(view);
        EXPECT_FALSE(ViewReadsAsAmiga(written)) << c.name;
        EXPECT_EQ(Load(written), view) << c.name;
    }
    // The guard also works when loop 0 is a mirror of a later loop.
    ViewResource mirrored = ViewOf({{SolidCel(1, 1, 0)}, {solid}});
    ASSERT_TRUE(mirrored.SetMirror(0, 1).ok());
    const Bytes written = Write(mirrored);
    EXPECT_FALSE(ViewReadsAsAmiga(written));
    EXPECT_EQ(Load(written), mirrored);
}

TEST(ViewFormat, LoopsTheMaskCannotMarkAreWrittenWithTheirOwnCels) {
    Cel a = SolidCel(2, 1, 1);
    a.pixels = {1, 2};
    // Loop 2 mirrors loop 1, which mirrors loop 0: two flips show loop 0 unflipped, so the
    // file cannot point loop 2 at loop 0's cels with the mirror bit.
    ViewResource chain = ViewOf({{a}, {MirroredCel(a)}, {a}});
    chain.loops[1].mirrorOf = 0;
    chain.loops[2].mirrorOf = 1;
    ViewResource back = Load(Write(chain));
    EXPECT_EQ(back.loops[1].mirrorOf, 0);
    EXPECT_FALSE(back.loops[2].IsMirror());
    EXPECT_EQ(back.loops[2].cels, chain.loops[2].cels);

    // A three-step chain shows loop 0 flipped: stored as a mirror of loop 0.
    ViewResource odd = ViewOf({{a}, {MirroredCel(a)}, {a}, {MirroredCel(a)}});
    for (int i = 1; i < 4; ++i) odd.loops[static_cast<std::size_t>(i)].mirrorOf = i - 1;
    back = Load(Write(odd));
    EXPECT_EQ(back.loops[3].mirrorOf, 0);
    EXPECT_EQ(back.loops[3].cels, odd.loops[3].cels);

    // Loops that mirror themselves, form a cycle, or lie beyond the 16 mask bits.
    ViewResource odd2 = ViewOf({{a}, {a}, {MirroredCel(a)}});
    odd2.loops[0].mirrorOf = 0;
    odd2.loops[1].mirrorOf = 2;
    odd2.loops[2].mirrorOf = 1;
    back = Load(Write(odd2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(back.loops[static_cast<std::size_t>(i)].IsMirror()) << i;
        EXPECT_EQ(back.loops[static_cast<std::size_t>(i)].cels,
                  odd2.loops[static_cast<std::size_t>(i)].cels)
            << i;
    }
    ViewResource wide;
    for (int i = 0; i < 18; ++i) wide.loops.push_back(Loop{{a}});
    wide.loops[17].mirrorOf = 0;
    wide.loops[17].cels = {MirroredCel(a)};
    back = Load(Write(wide));
    EXPECT_FALSE(back.loops[17].IsMirror());
    EXPECT_EQ(back.loops[17].cels, wide.loops[17].cels);
}

TEST(ViewFormat, WriteRefusesWhatTheInterpreterCannotRead) {
    ByteStream out;
    ViewResource tooMany;
    tooMany.loops.assign(256, Loop{{SolidCel(1, 1, 0)}});
    EXPECT_FALSE(WriteView(tooMany, out).ok());
    tooMany.loops.resize(255);
    EXPECT_TRUE(WriteView(tooMany, out).ok());

    ViewResource noCels = ViewOf({{SolidCel(1, 1, 0)}, {}});
    EXPECT_FALSE(WriteView(noCels, out).ok());

    // 16 cels of 320 x 190 in 15-pixel runs is far beyond 65519 bytes.
    ViewResource huge;
    huge.loops.assign(4, Loop{std::vector<Cel>(4, SolidCel(320, 190, 1))});
    ByteStream hugeOut;
    const Result r = WriteView(huge, hugeOut);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("Resources can't be bigger than 65519 bytes.  This resource is "),
              std::string::npos);
    EXPECT_EQ(hugeOut.Size(), 0u);
}

}  // namespace
}  // namespace wf
