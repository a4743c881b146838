/*
 * Hides a resource inside an 8-bit BMP and recovers it. EncodeBitmap spreads a 4-byte header plus
 * the data over the high nibbles of the pixel bytes, two pixels per byte, while the low nibbles
 * hold a 16-colour picture. ReadEncodedBitmap gets the type and data back. The palette repeats its
 * first 16 colours, so the carried nibbles do not change what the picture shows. Tests check the
 * exact layout, size limits, refusal of damaged files, and that WriteEncodedBitmap replaces a file
 * whole and writes nothing on failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/resources/EncodedBitmap.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t DwordAt(const Bytes& b, std::size_t at) {
    // Reads a little-endian 32-bit value. The top byte is widened to uint32 first, because a byte
    // promoted to int and shifted left by 24 overflows int when it is 128 or more.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Pixels count 0 to 15 repeatedly, so every low nibble is a valid colour.
DisplayImage Image(int width, int height) {
    DisplayImage image{width, height, {}};
    for (int k = 0; k < width * height; ++k)
        image.pixels.push_back(static_cast<std::uint8_t>(k % 16));
    return image;
}

TEST(EncodedBitmap, RoundTripsTypeAndBytes) {
    struct Case {
        wf::ResourceType type;
        Bytes bytes;
        DisplayImage image;
    };
    const std::vector<Case> cases = {
        {ResourceType::Text, test::MakeTestData(500, 1), MakeDefaultDisplayImage(500)},
        {ResourceType::View, {}, MakeDefaultDisplayImage(0)},
        {ResourceType::Patch, test::MakeTestData(65519, 2),
         MakeDefaultDisplayImage(65519)},  // the largest
        {TypeOfIndex(0x123),
         {1, 2, 3},
         Image(13, 3)},  // stride 16: 48 pixel bytes hold 20 stored bytes
    };
    for (const auto& c : cases) {
        // In the last case, rows of 13 pixels are padded to 16, so 3 rows give 48 pixel bytes. At
        // two pixels per byte these carry 24 bytes, and the header takes 4 of them.
        const auto file = EncodeBitmap(c.type, c.bytes, c.image);
        ASSERT_TRUE(file) << TypeIndex(c.type);
        const auto blob = ReadEncodedBitmap(file.value);
        ASSERT_TRUE(blob) << TypeIndex(c.type);
        EXPECT_EQ(blob.value.type, c.type);
        EXPECT_EQ(blob.value.data, c.bytes);
        EXPECT_EQ(blob.value.number, kNoNumber);
        EXPECT_EQ(blob.value.package, -1);
        EXPECT_EQ(blob.value.method, 0);
    }
}

TEST(EncodedBitmap, FileLayoutKeepsThePicture) {
    const DisplayImage image = Image(13, 40);
    const Bytes bytes = {0xAB, 0xCD};
    const auto file = EncodeBitmap(wf::ResourceType::Text, bytes, image);
    ASSERT_TRUE(file);
    const std::size_t stride = 16;
    // 1078 is the 14-byte file header, the 40-byte info header and a 256-entry palette of 4 bytes
    // each. Each of the 40 rows takes 16 bytes.
    ASSERT_EQ(file.value.size(), 1078 + stride * 40);
    EXPECT_EQ(file.value[0], 'B');
    EXPECT_EQ(file.value[1], 'M');
    // The field at offset 2 holds the file length less 14.
    EXPECT_EQ(DwordAt(file.value, 2), file.value.size() - 14);
    EXPECT_EQ(Bytes(file.value.begin() + 6, file.value.begin() + 10), (Bytes{'R', 'I', 'C', 'S'}));
    EXPECT_EQ(DwordAt(file.value, 10), 1078u);
    EXPECT_EQ(file.value[28], 8);  // bits per pixel
    // Low nibbles are the picture, bottom row first; high nibbles carry 2, 0, 0x83, 0, 0xAB,
    // 0xCD.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 13; ++x) {
            // Rows are stored bottom-up, so picture row y is file row 39 - y.
            const std::size_t at = 1078 + static_cast<std::size_t>(39 - y) * stride + x;
            ASSERT_EQ(file.value[at] & 0x0F, image.pixels[static_cast<std::size_t>(y * 13 + x)]);
        }
    }
    // The first two carried bytes are the data length, 2, in little-endian order. Byte k's high
    // nibble sits in pixel 2k's high nibble, and its low nibble in pixel 2k + 1's high nibble.
    const Bytes carried = {0x02, 0x00, 0x83, 0x00, 0xAB, 0xCD};
    for (std::size_t k = 0; k < carried.size(); ++k) {
        EXPECT_EQ(file.value[1078 + 2 * k] & 0xF0, carried[k] & 0xF0);
        EXPECT_EQ(file.value[1078 + 2 * k + 1] >> 4, carried[k] & 0x0F);
    }
    // Every high nibble shows the same colour as its low nibble alone.
    for (int k = 16; k < 256; ++k) {
        // Palette entries start at offset 54, and entry k must equal entry k & 15.
        EXPECT_EQ(DwordAt(file.value, 54 + 4 * k), DwordAt(file.value, 54 + 4 * (k & 15))) << k;
    }
}

TEST(EncodedBitmap, ResourceThatDoesNotFit) {
    // Ten data bytes plus the 4-byte header need (10 + 4) * 2 = 28 pixel bytes; a 4 x 6 image has
    // 24 and a 4 x 7 image has 28.
    EXPECT_FALSE(
        EncodeBitmap(wf::ResourceType::Text, Bytes(10), Image(4, 6)));  // 24 pixel bytes < 28
    EXPECT_TRUE(EncodeBitmap(wf::ResourceType::Text, Bytes(10), Image(4, 7)));
    // 65520 is one more than the largest size the encoder accepts.
    EXPECT_FALSE(
        EncodeBitmap(wf::ResourceType::Text, Bytes(65520), MakeDefaultDisplayImage(65520)));
    EXPECT_FALSE(EncodeBitmap(wf::ResourceType::Text, Bytes(1),
                              DisplayImage{4, 4, Bytes(3)}));  // malformed image

    const auto path = std::filesystem::temp_directory_path() / "wrenfield-toosmall.bmp";
    // The file is removed first so that the existence checks show the failed writes created
    // nothing.
    std::filesystem::remove(path);
    EXPECT_EQ(WriteEncodedBitmap(ResourceType::Text, Bytes(10), Image(4, 6), path).code,
              kInvalidArg);
    EXPECT_FALSE(std::filesystem::exists(path));
    const Result tooLarge =
        WriteEncodedBitmap(ResourceType::Text, Bytes(65520), MakeDefaultDisplayImage(65520), path);
    EXPECT_EQ(tooLarge.Text(),
              "Resources can't be bigger than 65519 bytes.  This resource is 65520 bytes.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EncodedBitmap, ReaderRejectsWhatDoesNotFit) {
    // A valid Sound file of 100 bytes, which each case damages in one place.
    const Bytes good =
        EncodeBitmap(wf::ResourceType::Sound, Bytes(100, 0x5A), MakeDefaultDisplayImage(100)).value;
    auto changed = [&](auto edit) {
        Bytes b = good;
        edit(b);
        return b;
    };
    auto setDword = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 14)},
        {"no marker", changed([](Bytes& b) { b[8] = 'X'; })},
        {"truncated pixels", Bytes(good.begin(), good.end() - 1)},
        {"size field past the file", changed([&](Bytes& b) { setDword(b, 2, 0xFFFFFFF0); })},
        {"size field below the offset", changed([&](Bytes& b) { setDword(b, 2, 100); })},
        {"offset past the file", changed([&](Bytes& b) { setDword(b, 10, 0x7FFFFFFF); })},
        // A stored size that passes "size <= pixel bytes - 4" but needs twice the bytes.
        {"stored size past the pixels", changed([&](Bytes& b) {
             // pixels counts the bytes after the 1078-byte header. size = pixels - 8 passes the
             // check that size is at most pixels - 4, yet it needs 2 * (size + 4) pixel bytes. The
             // four writes put the low byte of size into the high nibbles of pixels 0 and 1, and
             // the high byte into pixels 2 and 3, keeping the picture's low nibbles.
             const std::size_t pixels = b.size() - 1078;
             const std::size_t size = pixels - 8;
             b[1078] = (b[1078] & 0x0F) | (size & 0xF0);
             b[1079] = (b[1079] & 0x0F) | ((size & 0x0F) << 4);
             b[1080] = (b[1080] & 0x0F) | ((size >> 8) & 0xF0);
             b[1081] = (b[1081] & 0x0F) | (((size >> 8) & 0x0F) << 4);
         })},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadEncodedBitmap(c.file)) << c.what;
}

TEST(EncodedBitmap, WritesFilesWhole) {
    const auto dir = std::filesystem::temp_directory_path() / "wrenfield-encbmp";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The target first holds other text, so reading back the data shows the write replaced it.
    const auto path = dir / "text.bmp";
    { std::ofstream(path) << "old contents"; }
    const Bytes bytes = test::MakeTestData(3000, 5);
    ASSERT_EQ(
        WriteEncodedBitmap(ResourceType::Text, bytes, MakeDefaultDisplayImage(bytes.size()), path)
            .code,
        kOk);
    const auto blob = ReadEncodedBitmap(path);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob.value.data, bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
    // Writing into a directory that does not exist fails.
    EXPECT_TRUE(WriteEncodedBitmap(ResourceType::Text, bytes, MakeDefaultDisplayImage(bytes.size()),
                                   dir / "missing" / "x.bmp")
                    .failed());
    // Reading a file that does not exist fails too.
    EXPECT_FALSE(ReadEncodedBitmap(dir / "missing.bmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wf
