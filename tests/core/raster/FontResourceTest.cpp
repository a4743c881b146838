#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/raster/FontGenerator.h"
#include "core/raster/FontResource.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A font file of `count` characters that all share one glyph of the given bytes.
Bytes FontFile(std::uint16_t count, std::uint16_t lineHeight, const Bytes& glyph) {
    Bytes b = {0,
               0,
               static_cast<std::uint8_t>(count),
               static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(lineHeight),
               static_cast<std::uint8_t>(lineHeight >> 8)};
    const std::size_t at = 6 + 2u * count;
    for (int i = 0; i < count; ++i) {
        b.push_back(static_cast<std::uint8_t>(at));
        b.push_back(static_cast<std::uint8_t>(at >> 8));
    }
    for (std::uint8_t g : glyph) b.push_back(g);
    return b;
}

Bytes Write(const FontResource& font) {
    ByteStream out;
    const Result r = WriteFont(font, out);
    EXPECT_TRUE(r.ok()) << r.message;
    return out.Take();
}

TEST(FontResource, GlyphBitsAreReadLeftmostFirst) {
    // Width 9: two bytes per row; only bit 7 of the second byte counts.
    FontResource font;
    ASSERT_TRUE(LoadFont(FontFile(1, 2, {9, 2, 0x81, 0xFF, 0x00, 0x80}), font).ok());
    const Cel& g = font.glyphs[0];
    ASSERT_EQ(g.width, 9);
    ASSERT_EQ(g.height, 2);
    const Bytes expected = {0,  15, 15, 15, 15, 15, 15, 0,  0,  //
                            15, 15, 15, 15, 15, 15, 15, 15, 0};
    EXPECT_EQ(g.pixels, expected);
    // Written back, the unused low bits of the second byte are clear.
    const Bytes written = Write(font);
    EXPECT_EQ(Bytes(written.end() - 6, written.end()), (Bytes{9, 2, 0x81, 0x80, 0x00, 0x80}));
}

TEST(FontResource, HeaderLimitsAndDamage) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* failure;  // the message, or nullptr when the font loads
        int characters;
        int lineHeight;
    };
    const std::vector<Case> cases = {
        {"200 characters are all kept", FontFile(200, 10, {1, 1, 0x80}), nullptr, 200, 10},
        {"line height 0 becomes 1", FontFile(1, 0, {1, 1, 0x80}), nullptr, 1, 1},
        {"line height 300 becomes 128", FontFile(1, 300, {1, 1, 0x80}), nullptr, 1, 128},
        {"empty glyph", FontFile(1, 8, {0, 0}), nullptr, 1, 8},
        {"no characters", FontFile(0, 8, {}), nullptr, 0, 8},
        {"header cut", {0, 0, 1, 0, 8}, "The font's header needs 6 bytes; the data holds 5.", 0, 0},
        {"offset table cut",
         {0, 0, 2, 0, 8, 0, 8, 0},
         "The font's table of 2 characters runs past the end of the data.",
         0,
         0},
        {"glyph rows cut", FontFile(1, 8, {9, 2, 0, 0, 0}),
         "Character 0 runs past the end of the data.", 0, 0},
        {"glyph header cut", FontFile(1, 8, {9}), "Character 0 runs past the end of the data.", 0,
         0},
    };
    for (const auto& c : cases) {
        FontResource font;
        const Result r = LoadFont(c.bytes, font);
        EXPECT_EQ(r.ok(), c.failure == nullptr) << c.name;
        if (c.failure) {
            EXPECT_EQ(r.code, kInvalidData) << c.name;
            EXPECT_EQ(r.Text(), c.failure) << c.name;
            continue;
        }
        EXPECT_EQ(font.LoopCount(), c.characters) << c.name;
        EXPECT_EQ(font.lineHeight, c.lineHeight) << c.name;
        FontResource back;
        ASSERT_TRUE(LoadFont(Write(font), back).ok()) << c.name;
        EXPECT_EQ(back, font) << c.name;
    }
    // Read from a game, the failure names the font; the font is left as it was.
    FontResource font = FontResource::New();
    const Result r =
        LoadFont(ResourceBlob::FromBytes(ResourceType::Font, 4, FontFile(2, 8, {}), 1), font);
    EXPECT_EQ(r.Text(), "Font 4: Character 0 runs past the end of the data.");
    EXPECT_EQ(font, FontResource::New());
}

TEST(FontResource, NewFontAndEditsSurviveWriteAndLoad) {
    FontResource font = FontResource::New();
    ASSERT_EQ(font.LoopCount(), 128);
    EXPECT_EQ(font.lineHeight, 8);
    for (const Cel& g : font.glyphs) EXPECT_EQ(g, FontResource::BlankGlyph(6, 8));

    // Any value but ink is background.
    Bytes pixels(48, 7);
    pixels[0] = 0;
    ASSERT_TRUE(font.SetPixels({65, 0}, pixels).ok());
    EXPECT_EQ(font.glyphs[65].pixels[1], kGlyphBackground);
    ASSERT_TRUE(font.SetSize({66, 0}, 300, 0, SizeRule::KeepTopLeft, 15).ok());
    EXPECT_EQ(font.glyphs[66].width, kMaxGlyphSize);
    EXPECT_EQ(font.glyphs[66].height, 1);
    EXPECT_FALSE(font.SetPixels({128, 0}, pixels).ok());
    EXPECT_FALSE(font.SetPixels({65, 1}, pixels).ok());
    EXPECT_FALSE(font.SetPlacement({65, 0}, 1, 1).ok());
    font.SetLineHeight(0);
    EXPECT_EQ(font.lineHeight, 1);

    FontResource back;
    ASSERT_TRUE(LoadFont(Write(font), back).ok());
    EXPECT_EQ(back, font);
}

// Draws characters from a table of boxes; characters not in it cannot be measured.
class TableGlyphs : public GlyphSource {
  public:
    std::map<int, GlyphBitmap> boxes;
    bool Render(int character, GlyphBitmap& out) override {
        auto it = boxes.find(character);
        if (it == boxes.end()) return false;
        out = it->second;
        return true;
    }
};

// A box of the given size with ink on the listed rows (whole rows).
GlyphBitmap Box(int w, int h, std::vector<int> inkRows) {
    GlyphBitmap g{w, h, Bytes(static_cast<std::size_t>(w * h), 0)};
    for (int y : inkRows) std::fill_n(g.ink.begin() + y * w, w, 1);
    return g;
}

TEST(FontGenerator, TrimsSharedBlankRowsAndSizesTheLine) {
    TableGlyphs source;
    source.boxes[65] = Box(5, 12, {3, 8});  // 3 blank at top, 3 at bottom
    source.boxes[66] = Box(4, 12, {2, 7});  // 2 at top, 4 at bottom
    source.boxes[32] = Box(3, 12, {});      // blank: never the smallest
    source.boxes[67] = Box(128, 12, {5});   // too wide: placeholder
    source.boxes[68] = Box(2, 14, {4});     // tallest box
    const FontResource font = CreateFontFromGlyphs(source);
    ASSERT_EQ(font.LoopCount(), 128);
    // Top 2 (from 66), bottom 3 (from 65); tallest 14.
    EXPECT_EQ(font.lineHeight, 14 - 2 - 3);
    const Cel& a = font.glyphs[65];
    EXPECT_EQ(a.width, 5);
    EXPECT_EQ(a.height, 12 - 5);
    EXPECT_EQ(a.At(0, 1), kGlyphInk);  // row 3 of the box
    EXPECT_EQ(a.At(0, 0), kGlyphBackground);
    EXPECT_EQ(font.glyphs[32].height, 7);
    const Cel placeholder = Cel::Filled(1, 1, kGlyphInk, kGlyphBackground);
    EXPECT_EQ(font.glyphs[67], placeholder);
    EXPECT_EQ(font.glyphs[0], placeholder);  // not measurable

    // A character with no rows left after trimming becomes the placeholder too.
    TableGlyphs small;
    small.boxes[65] = Box(3, 10, {2, 7});
    small.boxes[66] = Box(3, 3, {});  // 3 rows less 2 + 2 trimmed
    const FontResource trimmed = CreateFontFromGlyphs(small);
    EXPECT_EQ(trimmed.lineHeight, 6);
    EXPECT_EQ(trimmed.glyphs[65].height, 6);
    EXPECT_EQ(trimmed.glyphs[66], placeholder);
    TableGlyphs none;
    EXPECT_EQ(CreateFontFromGlyphs(none).lineHeight, 1);
}

}  // namespace
}  // namespace wf
