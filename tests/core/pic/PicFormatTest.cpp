/*
 * Tests the pic byte format by feeding byte strings through ReadPic, which loads them into a
 * PicResource, and command lists through WritePic, which serialises them and returns empty bytes
 * on failure. Read cases compare decoded command lists, and write cases compare exact bytes and
 * then read those bytes back to the same commands. Other tests cover truncated input, which yields
 * kPicUnexpectedData but keeps the commands read so far, and the 256-colour form that FE 02 opens
 * at the start. They also cover refusal to write invalid or 256-colour-only commands, the new-pic
 * template, circle expansion into lines, description strings and pen-style index conversion.
 */
#include <gtest/gtest.h>

#include "core/pic/PicCommandKinds.h"
#include "core/pic/PicPalette.h"
#include "core/pic/PicResource.h"
#include "core/pic/PicTestUtil.h"

namespace wf {
namespace {

using test::Bytes;
using test::ReadPic;
using test::WritePic;
using C = PicCommand;

// Size 0, neither rectangular nor textured, described as "Sld-Circ(0)"; the medium-pattern read
// case shows it is the style in force before any F9.
const PenStyle kSolidCircle0{0, false, false};

// One decoding case: the name labels failures, the bytes are read, and expected is the exact
// command list.
struct ReadCase {
    const char* name;
    Bytes bytes;
    std::vector<PicCommand> expected;
};

TEST(PicFormat, ReadsEachOpcode) {
    // F9 0x22 gives this style and F9 0x13 gives rect3: the low bits hold the size, 0x10 marks a
    // rectangle and 0x20 a texture, matching Pattern() == 0x35 for {5, true, true}.
    const PenStyle textured2{2, false, true};
    const PenStyle rect3{3, true, false};
    // Worked steps: a short step byte 0x15 is dx 1, dy 5 in sign-magnitude nibbles, so 0xC0 is dx
    // -4 and takes x from 2 to -2. A prefix byte 0x10 adds 256 to x, so 0x10 0x03 gives 259. A
    // medium step reads y as sign bit plus magnitude (0x8A is -10) and x as a signed byte (0xF6 is
    // -10). Visual code 0x2A (42) is palette 1, entry 2.
    const std::vector<ReadCase> cases = {
        {"short lines", {0xF7, 0x00, 0x10, 0x20, 0x15, 0xFF}, {C::MakeLine(16, 32, 17, 37)}},
        {"medium lines, signed x byte",
         {0xF5, 0x00, 0x64, 0x64, 0x8A, 0xF6, 0xFF},
         {C::MakeLine(100, 100, 90, 90)}},
        {"long lines chain",
         {0xF6, 0x00, 0x01, 0x02, 0x10, 0x03, 0x04, 0x00, 0x05, 0x06, 0xFF},
         {C::MakeLine(1, 2, 259, 4), C::MakeLine(259, 4, 5, 6)}},
        {"line with a single point creates nothing", {0xF6, 0x00, 0x01, 0x02, 0xFF}, {}},
        {"relative step going negative",
         {0xF0, 0x00, 0xF7, 0x00, 0x02, 0x0A, 0xC0, 0xFF},
         {C::MakeSetVisual(0, 0), C::MakeLine(2, 10, -2, 10)}},
        {"fills",
         {0xF8, 0x00, 0x0A, 0x0B, 0x10, 0x40, 0xB0, 0xFF},
         {C::MakeFill(10, 11), C::MakeFill(320, 176)}},
        {"visual codes: palette by fortieths, 160 and above ignored",
         {0xF0, 0x05, 0xF0, 0x2A, 0xF0, 0x9F, 0xF0, 0xA0, 0xFF},
         {C::MakeSetVisual(0, 5), C::MakeSetVisual(1, 2), C::MakeSetVisual(3, 39)}},
        {"priority low nibble, control as read, disables",
         {0xF2, 0x35, 0xFB, 0x1F, 0xF1, 0xF3, 0xFC, 0xFF},
         {C::MakeSetPriority(5), C::MakeSetControl(0x1F), C::MakeDisableVisual(),
          C::MakeDisablePriority(), C::MakeDisableControl()}},
        {"absolute patterns take the current pen style",
         {0xF9, 0x13, 0xFA, 0x00, 0x0A, 0x14, 0x00, 0x1E, 0x28, 0xFF},
         {C::MakePen(10, 20, rect3), C::MakePen(30, 40, rect3)}},
        {"textured short patterns carry a texture byte per point",
         {0xF9, 0x22, 0xF4, 0x0A, 0x00, 0x0A, 0x0A, 0x08, 0x21, 0xFF},
         {C::MakePen(10, 10, textured2, 5), C::MakePen(12, 11, textured2, 4)}},
        {"medium patterns",
         {0xFD, 0x00, 0x0A, 0x0A, 0x8A, 0x14, 0xFF},
         {C::MakePen(10, 10, kSolidCircle0), C::MakePen(30, 0, kSolidCircle0)}},
        {"palette entries: palette p / 40, high palettes dropped, lone byte consumed",
         {0xFE, 0x00, 0x55, 0x12, 0xC8, 0x33, 0x01, 0xF2, 0xFF},
         {C::MakeSetPaletteEntry(2, 5, 0x12), C::MakeSetPaletteEntry(0, 1, 0xF2)}},
        {"FE 02 in the 16-colour form skips 41 bytes",
         [] {
             // FE 02 follows F1 here, and the expected list shows that the 41 F3 bytes after it
             // are skipped rather than read as DisablePriority.
             Bytes b = {0xF1, 0xFE, 0x02};
             b.insert(b.end(), 41, 0xF3);
             b.push_back(0xFC);
             b.push_back(0xFF);
             return b;
         }(),
         {C::MakeDisableVisual(), C::MakeDisableControl()}},
        {"FE 04 and FE 06 take no operand, 03 and 05 take one",
         {0xFE, 0x04, 0xF1, 0xFE, 0x06, 0xF3, 0xFE, 0x03, 0xF1, 0xFE, 0x05, 0xF3, 0xFC, 0xFF},
         {C::MakeDisableVisual(), C::MakeDisablePriority(), C::MakeDisableControl()}},
        {"bytes below F0 where an opcode is due are skipped",
         {0x12, 0x34, 0xF1, 0x00, 0xFF},
         {C::MakeDisableVisual()}},
    };
    // Every case must end with kOk and stay in the 16-colour form; the case name is printed with
    // any mismatch.
    for (const ReadCase& c : cases) {
        ResultCode rc;
        PicResource pic = ReadPic(c.bytes, &rc);
        EXPECT_EQ(rc, kOk) << c.name;
        EXPECT_EQ(pic.commands, c.expected) << c.name;
        EXPECT_FALSE(pic.is256Colour) << c.name;
    }
}

TEST(PicFormat, SetPaletteReadsFortyBytesAndToleratesShortData) {
    Bytes b = {0xFE, 0x01, 0x02};
    // The colour bytes cycle through F0 to FF, so they are taken as operands and not as opcodes;
    // byte 39 is F0 + (39 & 15) = F7.
    for (int i = 0; i < 40; ++i) b.push_back(static_cast<std::uint8_t>(0xF0 + (i & 0xF)));
    b.push_back(0xFF);
    PicResource pic = ReadPic(b);
    ASSERT_EQ(pic.commands.size(), 1u);
    EXPECT_EQ(pic.commands[0].palette, 2);
    EXPECT_EQ(pic.commands[0].payload[39], 0xF7);  // colour bytes may be F0 or more

    b[2] = 0x04;  // palettes above 3 are dropped (their 40 bytes are still consumed)
    EXPECT_TRUE(ReadPic(b).commands.empty());

    ResultCode rc;
    // Only two of the forty colour bytes are present: the read fails, yet the command is kept, and
    // its third payload byte is 0.
    pic = ReadPic({0xFE, 0x01, 0x01, 0x11, 0x22}, &rc);
    EXPECT_EQ(rc, kPicUnexpectedData);  // no terminator
    ASSERT_EQ(pic.commands.size(), 1u);
    EXPECT_EQ(pic.commands[0].payload[0], 0x11);
    EXPECT_EQ(pic.commands[0].payload[2], 0x00);
}

TEST(PicFormat, TruncatedDataFailsAndKeepsWhatWasRead) {
    // Each input stops before a terminator or inside an operand list, including the empty input,
    // F4 with only its texture byte, and a palette entry with no colour.
    const std::vector<Bytes> failing = {
        {},
        {0xF1},
        {0xF0},
        {0xF2},
        {0xFB},
        {0xF9},
        {0xFE},
        {0xFE, 0x01},
        {0xF6, 0x00, 0x01},
        {0xF4},
        {0xF9, 0x20, 0xF4, 0x02},
        {0xFE, 0x00, 0x03},
    };
    for (const Bytes& b : failing) {
        ResultCode rc;
        ReadPic(b, &rc);
        EXPECT_EQ(rc, kPicUnexpectedData) << b.size();
    }
    ResultCode rc;
    // F1 reads completely; the long-line run then breaks off inside its second point, so no line
    // is kept and only DisableVisual survives.
    PicResource pic = ReadPic({0xF1, 0xF6, 0x00, 0x01, 0x02, 0x00, 0x05}, &rc);
    EXPECT_EQ(rc, kPicUnexpectedData);
    EXPECT_EQ(pic.commands, std::vector<PicCommand>{C::MakeDisableVisual()});
}

TEST(PicFormat, ReadsThe256ColourForm) {
    Bytes b = {0xFE, 0x02};  // a full palette: 260 skipped bytes, then 256 entries
    b.insert(b.end(), 260, 0);
    for (int i = 0; i < 256; ++i) {
        b.insert(b.end(), {1, static_cast<std::uint8_t>(i), 2, 3});
    }
    // In this form F0 takes its operand as a whole colour byte, and the F6 run gives one line from
    // 0,0 to 5,5.
    b.insert(b.end(), {0xF0, 0x37, 0xF4, 0x01, 0xF6, 0x00, 0x00, 0x00, 0x00, 0x05, 0x05});
    // FE 04 here takes the next 14 bytes as its payload.
    b.insert(b.end(), {0xFE, 0x04});
    for (int i = 0; i < 14; ++i) b.push_back(static_cast<std::uint8_t>(i));
    // A 4 x 2 bitmap: header, then runs (2 copies of 9, 2 transparent, 4 literal bytes).
    b.insert(b.end(), {0xFE, 0x01, 0, 7, 8, 16, 0, 4, 0, 2, 0, 0, 0, 0xEE, 0});
    // 0x82 repeats the next byte twice, 0xC2 gives two pixels of the header colour 0xEE, and 0x04
    // copies four literal bytes; 2 + 2 + 4 = 8 = 4 x 2 pixels.
    b.insert(b.end(), {0x82, 9, 0xC2, 0x04, 0, 1, 2, 3});
    b.push_back(0xFF);
    ResultCode rc;
    PicResource pic = ReadPic(b, &rc);
    ASSERT_EQ(rc, kOk);
    EXPECT_TRUE(pic.is256Colour);
    ASSERT_EQ(pic.commands.size(), 5u);
    EXPECT_EQ(pic.commands[0].kind, PicCommandKind::SetFullPalette);
    // Entry 7 was written as 1, 7, 2, 3: the payload holds its fourth byte at offset 0 and its
    // second byte at offset 2.
    EXPECT_EQ(pic.commands[0].payload[4 * 7 + 0], 3);  // blue
    EXPECT_EQ(pic.commands[0].payload[4 * 7 + 2], 7);  // red
    EXPECT_EQ(pic.commands[1], C::MakeSetVisualByte(0x37));
    EXPECT_EQ(pic.commands[2], C::MakeLine(0, 0, 5, 5));  // F4 and its operand were skipped
    EXPECT_EQ(pic.commands[3].kind, PicCommandKind::SetPriorityBars);
    EXPECT_EQ(pic.commands[3].payload.size(), 14u);
    const PicCommand& bmp = pic.commands[4];
    EXPECT_EQ(bmp.kind, PicCommandKind::Bitmap);
    EXPECT_EQ(bmp.x, 7);
    EXPECT_EQ(bmp.y, 8);
    EXPECT_EQ(bmp.width, 4);
    EXPECT_EQ(bmp.height, 2);
    EXPECT_EQ(bmp.colour, 0xEE);
    EXPECT_EQ(bmp.payload, (Bytes{9, 9, 0xEE, 0xEE, 0, 1, 2, 3}));
    EXPECT_EQ(Describe(bmp), "Bitmap (4x2)");
    EXPECT_TRUE(test::WritePic({bmp}).empty());  // the 256-colour kinds are never written
    EXPECT_TRUE(test::WritePic({C::MakeSetVisualByte(1)}).empty());

    // Too-short fixed operands of the 256-colour sub-opcodes are failures.
    for (const Bytes& bad : {Bytes{0xFE, 0x02, 0xFE, 0x02, 0x00}, Bytes{0xFE, 0x02, 0xFE, 0x04, 1},
                             Bytes{0xFE, 0x02, 0xFE, 0x01, 0, 1}}) {
        ReadPic(bad, &rc);
        EXPECT_EQ(rc, kPicUnexpectedData);
    }
}

// The 1024 zero bytes after the 260 skipped ones are the 256 four-byte palette entries, so the
// bitmap header follows directly.
TEST(PicFormat, OversizedBitmapIsKeptWithoutPixels) {
    Bytes b = {0xFE, 0x02};
    b.insert(b.end(), 260 + 1024, 0);
    // Width bytes 0x41, 0x01, low byte first, give 321. The command is kept with an empty payload,
    // and its run bytes are consumed without adding commands.
    b.insert(b.end(), {0xFE, 0x01, 0, 0, 0, 10, 0, 0x41, 0x01, 2, 0, 0, 0, 5, 0});
    b.insert(b.end(), {0x82, 1, 0xFF});
    PicResource pic = ReadPic(b);
    ASSERT_EQ(pic.commands.size(), 2u);
    EXPECT_EQ(pic.commands[1].width, 321);
    EXPECT_TRUE(pic.commands[1].payload.empty());
}

struct WriteCase {
    const char* name;
    std::vector<PicCommand> commands;
    Bytes expected;
};

// Thresholds exercised: dx 6 with dy 7 stays short, dx 7 or dy 8 needs medium, and dx 128 or dy
// 112 needs long. Fill x 300 is written as prefix 0x10 and 44 (300 - 256). SetVisual(2, 3) becomes
// 83 = 2 * 40 + 3.
TEST(PicFormat, WritesCompactEncodings) {
    const PenStyle solid0 = kSolidCircle0;
    const PenStyle textured{1, false, true};
    const std::vector<WriteCase> cases = {
        {"short line", {C::MakeLine(16, 32, 17, 37)}, {0xF7, 0x00, 0x10, 0x20, 0x15, 0xFF}},
        {"dx 6 dy 7 is short", {C::MakeLine(0, 0, 6, 7)}, {0xF7, 0, 0, 0, 0x67, 0xFF}},
        {"dx 7 is medium", {C::MakeLine(0, 0, 7, 0)}, {0xF5, 0, 0, 0, 0x00, 0x07, 0xFF}},
        {"dy 8 is medium", {C::MakeLine(0, 0, 0, 8)}, {0xF5, 0, 0, 0, 0x08, 0x00, 0xFF}},
        {"dx 128 is long", {C::MakeLine(0, 0, 128, 0)}, {0xF6, 0, 0, 0, 0, 128, 0, 0xFF}},
        {"dy 112 is long", {C::MakeLine(0, 0, 0, 112)}, {0xF6, 0, 0, 0, 0, 0, 112, 0xFF}},
        {"a short run cannot take a long step",
         {C::MakeLine(10, 10, 12, 12), C::MakeLine(12, 12, 200, 12)},
         {0xF7, 0, 10, 10, 0x22, 0xF6, 0, 12, 12, 0, 200, 12, 0xFF}},
        {"a long run keeps taking short steps as absolute points",
         {C::MakeLine(0, 0, 200, 0), C::MakeLine(200, 0, 201, 1), C::MakeLine(5, 5, 6, 6)},
         {0xF6, 0, 0, 0, 0, 200, 0, 0, 201, 1, 0xF7, 0, 5, 5, 0x11, 0xFF}},
        {"three pens: short run by look-ahead, then an absolute run, one F9",
         {C::MakePen(10, 10, solid0), C::MakePen(12, 11, solid0), C::MakePen(100, 100, solid0)},
         {0xF9, 0x00, 0xF4, 0, 10, 10, 0x21, 0xFA, 0, 100, 100, 0xFF}},
        {"textured pen writes texture * 2",
         {C::MakePen(10, 10, textured, 5)},
         {0xF9, 0x21, 0xFA, 10, 0, 10, 10, 0xFF}},
        {"fills share one F8",
         {C::MakeFill(1, 2), C::MakeFill(300, 3)},
         {0xF8, 0, 1, 2, 0x10, 44, 3, 0xFF}},
        {"state commands",
         {C::MakeSetVisual(0, 5), C::MakeSetVisual(2, 3), C::MakeSetPriority(9),
          C::MakeSetControl(3), C::MakeDisableVisual(), C::MakeDisablePriority(),
          C::MakeDisableControl()},
         {0xF0, 5, 0xF0, 83, 0xF2, 9, 0xFB, 3, 0xF1, 0xF3, 0xFC, 0xFF}},
        {"palette entries share one FE 00",
         {C::MakeSetPaletteEntry(2, 5, 0x12), C::MakeSetPaletteEntry(0, 1, 0xF0)},
         {0xFE, 0x00, 85, 0x12, 1, 0xF0, 0xFF}},
    };
    // Every encoding must match byte for byte and also read back to the original commands.
    for (const WriteCase& c : cases) {
        EXPECT_EQ(WritePic(c.commands), c.expected) << c.name;
        EXPECT_EQ(ReadPic(c.expected).commands, c.commands) << c.name;
    }
}

TEST(PicFormat, WriterNeverProducesAnOpcodeInsideAnOperandList) {
    // A texture of 120 or more makes a texture byte of F0 or more: such a pen must open its
    // run. Off-picture points are brought back where the absolute form can hold them.
    const PenStyle textured{0, false, true};
    const std::vector<PicCommand> commands = {
        C::MakePen(10, 10, textured, 3),   C::MakePen(11, 10, textured, 125),
        C::MakePen(12, 10, textured, 127), C::MakePen(200, 10, textured, 126),
        C::MakeLine(2, 10, -2, 10),        C::MakeLine(-2, 10, -2, 50),
    };
    const Bytes bytes = WritePic(commands);
    ASSERT_FALSE(bytes.empty());
    PicResource pic = ReadPic(bytes);
    ASSERT_EQ(pic.commands.size(), commands.size());
    // The pens, including textures 125 to 127 whose bytes are F0 or more, read back unchanged.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pic.commands[i], commands[i]) << i;
    EXPECT_EQ(pic.commands[4], commands[4]);
    // The second line's start at x = -2 goes out in the absolute form, where it is brought back to
    // 0.
    EXPECT_EQ(pic.commands[5], C::MakeLine(0, 10, 0, 50));
}

// Palette 4, entry 40 and a default-constructed command each make Serialize fail, so WritePic
// returns empty bytes.
TEST(PicFormat, InvalidCommandsAreNotWritten) {
    EXPECT_TRUE(WritePic({C::MakeSetVisual(4, 0)}).empty());
    EXPECT_TRUE(WritePic({C::MakeSetVisual(0, 40)}).empty());
    EXPECT_TRUE(WritePic({C::MakeSetPaletteEntry(4, 0, 0)}).empty());
    PicCommand none;
    EXPECT_TRUE(WritePic({none}).empty());
}

// The template holds four SetPalette commands of FE 01, a palette number and 40 colours (4 x 43 =
// 172 bytes), then F1 F3 FC FF, which gives 176.
TEST(PicFormat, NewPicIs176BytesAndReadsBack) {
    PicResource pic;
    pic.InitNew();
    EXPECT_TRUE(pic.HasAllPalettes());
    ByteStream out;
    ASSERT_TRUE(pic.Serialize(out));
    ASSERT_EQ(out.Size(), 176u);
    EXPECT_EQ(out.Bytes()[0], 0xFE);
    EXPECT_EQ(out.Bytes()[3], DefaultPicPalette[0]);
    EXPECT_EQ(Bytes(out.Bytes().end() - 4, out.Bytes().end()), (Bytes{0xF1, 0xF3, 0xFC, 0xFF}));
    EXPECT_EQ(ReadPic(out.Bytes()).commands, pic.commands);
    // Removing the third palette command leaves palette 2 missing.
    pic.commands.erase(pic.commands.begin() + 2);
    EXPECT_FALSE(pic.HasAllPalettes());
}

TEST(PicFormat, CircleExpandsIntoLines) {
    // Equal corners: a zero-length first line and a closing line, both at the corner.
    EXPECT_EQ(WritePic({C::MakeCircle(10, 10, 10, 10)}),
              (Bytes{0xF7, 0, 10, 10, 0x00, 0x00, 0xFF}));
    // A trailing line is appended to check that the circle's lines are followed by ordinary
    // commands.
    const Bytes bytes = WritePic({C::MakeCircle(100, 50, 140, 80), C::MakeLine(0, 0, 1, 1)});
    const PicResource pic = ReadPic(bytes);
    ASSERT_GT(pic.commands.size(), 20u);
    // The outline starts and ends at the right edge, halfway down: x 140, y (50 + 80) / 2 = 65.
    EXPECT_EQ(pic.commands.front(), C::MakeLine(140, 65, 140, 65));
    EXPECT_EQ(pic.commands.back(), C::MakeLine(0, 0, 1, 1));
    // The loop stops before the appended line, which starts elsewhere.
    for (std::size_t i = 1; i + 1 < pic.commands.size(); ++i)
        EXPECT_EQ(pic.commands[i].x, pic.commands[i - 1].x2);  // a connected outline
}

TEST(PicFormat, DescribesEveryKind) {
    std::vector<std::pair<PicCommand, const char*>> cases = {
        {C::MakeLine(1, 2, 3, 4), "Line: 1x2 - 3x4"},
        {C::MakePen(5, 6, {3, true, true}, 9), "Pen: 5x6 Pat-Rect(3)"},
        {C::MakePen(5, 6, {0, false, false}), "Pen: 5x6 Sld-Circ(0)"},
        {C::MakeFill(7, 8), "Fill: 7x8"},
        {C::MakeSetVisual(1, 12), "Set Visual: 1,12"},
        {C::MakeSetPriority(14), "Set Priority: 14"},
        {C::MakeSetControl(3), "Set Control: 3"},
        {C::MakeDisableVisual(), "Disable Visual"},
        {C::MakeDisablePriority(), "Disable Priority"},
        {C::MakeDisableControl(), "Disable Control"},
        {C::MakeSetPalette(2, std::vector<std::uint8_t>(40)), "Set palette: 2"},
        {C::MakeSetPaletteEntry(3, 39, 0), "Set palette entry: 3,39"},
        {C::MakeSetVisualByte(0x0A), "Set visual: 0a"},
        {C::MakeCircle(1, 2, 30, 40), "Circle: 1x2 - 30x40"},
    };
    // These two kinds have no Make function here, so only their kind is set.
    PicCommand bars;
    bars.kind = PicCommandKind::SetPriorityBars;
    cases.push_back({bars, "Set priority bars"});
    PicCommand full;
    full.kind = PicCommandKind::SetFullPalette;
    cases.push_back({full, "Set 256 palette"});
    for (const auto& [command, text] : cases) EXPECT_EQ(Describe(command), text);

    // The table lists every kind once, in kind order.
    ASSERT_EQ(PicCommandKinds().size(), static_cast<std::size_t>(kPicCommandKindCount));
    // PicCommandKinds is indexed by kind value, so entry k must describe kind k.
    for (int k = 0; k < kPicCommandKindCount; ++k)
        EXPECT_EQ(static_cast<int>(PicCommandKinds()[k].kind), k);
}

TEST(PicFormat, PenStyleIndexAndPattern) {
    for (int i = 0; i < 32; ++i) EXPECT_EQ(PenStyle::FromIndex(i).Index(), i);
    // Index bits: 8 selects a rectangle, 16 a texture, and the low three bits the size.
    const PenStyle s = PenStyle::FromIndex(8 + 16 + 5);
    EXPECT_EQ(s, (PenStyle{5, true, true}));
    EXPECT_EQ(s.Pattern(), 0x35);
    // Every bit of 0xFF is set, which gives size 7, a rectangle and a texture.
    EXPECT_EQ(PenStyle::FromPattern(0xFF), (PenStyle{7, true, true}));
}

}  // namespace
}  // namespace wf
