/*
 * Checks loading and writing the fixed 16 x 16 cursor format. Its data holds four header bytes,
 * then sixteen mask words and sixteen colour words, one of each per row, stored low byte first.
 * CursorFile sets only header bytes 2 and 3 and row 0's two words; Write returns what WriteCursor
 * produced. The tests fix that only byte 3 equal to 1 means a centred hot spot, how mask and
 * colour bits give black, white and transparent, and which edits and short data are refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/raster/CursorResource.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A cursor file: the 4 header bytes, then row 0's mask and colour words, other rows 0.
Bytes CursorFile(std::uint8_t b2, std::uint8_t b3, std::uint16_t mask0, std::uint16_t colour0) {
    // The mask words fill bytes 4 to 35, so row 0's colour word starts at 36.
    Bytes b(kCursorBytes, 0);
    b[2] = b2;
    b[3] = b3;
    b[4] = static_cast<std::uint8_t>(mask0);
    b[5] = static_cast<std::uint8_t>(mask0 >> 8);
    b[36] = static_cast<std::uint8_t>(colour0);
    b[37] = static_cast<std::uint8_t>(colour0 >> 8);
    return b;
}

Bytes Write(const CursorResource& cursor) {
    ByteStream out;
    EXPECT_TRUE(WriteCursor(cursor, out).ok());
    return out.Take();
}

TEST(CursorResource, HotSpotIsByteThree) {
    struct Case {
        std::uint8_t b2, b3;
        bool centred;
    };
    // Only byte 2 = 0 with byte 3 = 1 is centred; any other byte 2, or byte 3 = 2, reads as not
    // centred. Writing always puts 0 in byte 2.
    for (const auto& c : std::vector<Case>{
             {0x00, 0x01, true}, {0xFF, 0x00, false}, {0x01, 0x00, false}, {0x00, 0x02, false}}) {
        CursorResource cursor;
        ASSERT_TRUE(LoadCursor(CursorFile(c.b2, c.b3, 0, 0), cursor).ok());
        EXPECT_EQ(cursor.HotSpotCentred(), c.centred) << int(c.b2) << " " << int(c.b3);
        const Bytes written = Write(cursor);
        EXPECT_EQ(written[2], 0);
        EXPECT_EQ(written[3], c.centred ? 1 : 0);
    }
    // Setting the placement: the centre when either coordinate is above 3.
    struct Spot {
        int x, y;
        bool centred;
    };
    for (const auto& s :
         std::vector<Spot>{{2, 9, true}, {3, 3, false}, {4, 0, true}, {0, 0, false}}) {
        CursorResource cursor = CursorResource::New();
        ASSERT_TRUE(cursor.SetPlacement({0, 0}, s.x, s.y).ok());
        EXPECT_EQ(cursor.HotSpotCentred(), s.centred) << s.x << "," << s.y;
        // A centred hot spot puts the cel's x at 8, otherwise at 0.
        EXPECT_EQ(cursor.cel.x, s.centred ? 8 : 0);
    }
}

TEST(CursorResource, PixelsFollowTheMaskAndColourBits) {
    // Row 0, leftmost four pixels: (mask, colour) = (0,0), (0,1), (1,0), (1,1).
    CursorResource cursor;
    // Bit 15 is the leftmost pixel. Mask 0x3000 sets pixels 2 and 3, and colour 0x5000 sets pixels
    // 1 and 3.
    ASSERT_TRUE(LoadCursor(CursorFile(0, 0, 0x3000, 0x5000), cursor).ok());
    EXPECT_EQ(cursor.cel.At(0, 0), kCursorBlack);
    EXPECT_EQ(cursor.cel.At(1, 0), kCursorWhite);
    EXPECT_EQ(cursor.cel.At(2, 0), kCursorTransparent);
    EXPECT_EQ(cursor.cel.At(3, 0), kCursorWhite);
    // Both bits set is never written: white goes out as (mask 0, colour 1).
    const Bytes written = Write(cursor);
    // Pixel 3 is written as white with mask 0, so mask bit 12 drops out: 0x3000 becomes 0x2000.
    EXPECT_EQ(written[4] | (written[5] << 8), 0x2000);
    EXPECT_EQ(written[36] | (written[37] << 8), 0x5000);

    // Values other than black, white and transparent are stored as transparent.
    Bytes pixels(256, kCursorWhite);
    pixels[0] = 7;
    pixels[1] = kCursorBlack;
    // Pixel 0 (value 7) is stored as transparent, while pixel 1 stays black.
    ASSERT_TRUE(cursor.SetPixels({0, 0}, pixels).ok());
    EXPECT_EQ(cursor.cel.At(0, 0), kCursorTransparent);
    CursorResource back;
    ASSERT_TRUE(LoadCursor(Write(cursor), back).ok());
    // Reading the written bytes gives back an equal cursor.
    EXPECT_EQ(back, cursor);
    EXPECT_EQ(back.cel.At(1, 0), kCursorBlack);
}

TEST(CursorResource, NewCursorAndFixedShape) {
    const CursorResource fresh = CursorResource::New();
    EXPECT_EQ(fresh.cel, Cel::Filled(16, 16, 3, 3));
    EXPECT_FALSE(fresh.HotSpotCentred());
    CursorResource back;
    ASSERT_TRUE(LoadCursor(Write(fresh), back).ok());
    EXPECT_EQ(back, fresh);

    CursorResource cursor;
    // Width 17 is refused; the size must stay 16 x 16.
    EXPECT_FALSE(cursor.SetSize({0, 0}, 17, 16, SizeRule::Drop).ok());
    EXPECT_TRUE(cursor.SetSize({0, 0}, 16, 16, SizeRule::Drop, 0, true).ok());
    EXPECT_EQ(cursor.cel.pixels, Bytes(256, kCursorBlack));
    EXPECT_FALSE(cursor.SetTransparentColour({0, 0}, 4).ok());
    // 255 values are one short of the 256 a 16 x 16 cursor needs.
    EXPECT_FALSE(cursor.SetPixels({0, 0}, Bytes(255, 0)).ok());
    // One byte short of the 68 is refused as invalid data, with both counts in the message.
    const Result cut = LoadCursor(Bytes(67, 0), cursor);
    EXPECT_EQ(cut.code, kInvalidData);
    EXPECT_EQ(cut.Text(), "A cursor needs 68 bytes; the data holds 67.");
}

}  // namespace
}  // namespace wf
