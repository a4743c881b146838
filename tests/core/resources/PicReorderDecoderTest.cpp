#include <gtest/gtest.h>

#include <vector>

#include "core/resources/PicReorderDecoder.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST(PicReorderDecoder, PutsTheStoredPartsBackInPicOrder) {
    // 4 command bytes, a 10-byte cel (6 run bytes, 4 colour bytes) and 3 trailing bytes.
    const int viewStart = 1286 + 4, viewSize = 10, cdataSize = 4;
    const int celEnd = viewStart + 15 + viewSize;
    const int size = celEnd + 3;
    const Bytes celHeader = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7};
    Bytes palette(1024);
    for (std::size_t k = 0; k < palette.size(); ++k) palette[k] = static_cast<std::uint8_t>(k * 7);
    const Bytes commands = {0xF0, 0x01, 0xF5, 0x02};
    const Bytes trailing = {0xAA, 0xBB, 0xFF};
    const Bytes colours = {0x11, 0x22, 0x33, 0x44};
    // Runs: copy 2, copy 1 (0x81), copy none (0xC1), copy 1, then two more without copies.
    const Bytes runs = {0x02, 0x81, 0xC1, 0x01, 0xD0, 0xD1};

    Bytes stored = {viewSize, 0, viewStart & 0xFF, viewStart >> 8, cdataSize, 0};
    for (const Bytes* part :
         std::vector<const Bytes*>{&celHeader, &palette, &commands, &trailing, &colours, &runs}) {
        Append(stored, *part);
    }

    Bytes expected = {0xFE, 0x02};
    for (int j = 0; j < 256; ++j) expected.push_back(static_cast<std::uint8_t>(j));
    Append(expected, {0, 0, 0, 0});
    Append(expected, palette);
    Append(expected, commands);
    Append(expected, {0xFE, 0x01, 0, 0, 0, viewSize + 8, 0});
    Append(expected, celHeader);
    expected.push_back(0);
    Append(expected, {0x02, 0x11, 0x22, 0x81, 0x33, 0xC1, 0x01, 0x44, 0xD0, 0xD1});
    Append(expected, trailing);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(size));

    Bytes out(static_cast<std::size_t>(size), 0);
    PicReorderDecoder().Decode(test::EncodeComp3(stored), out);
    EXPECT_EQ(out, expected);
}

TEST(PicReorderDecoder, OffsetsOutsideTheOutputAreDropped) {
    // Header fields that point before the commands or past the end: negative counts read
    // nothing and no write leaves the buffer.
    const std::vector<Bytes> headers = {
        {10, 0, 0x00, 0x01, 4, 0},             // view before the palette ends
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // everything far past the end
        {0, 0, 0x06, 0x05, 0xFF, 0x7F},        // colour data longer than the output
    };
    for (std::size_t size : {0u, 5u, 300u, 1400u, 5000u}) {
        for (const Bytes& header : headers) {
            Bytes stored = header;
            Append(stored, test::MakeTestData(3000, static_cast<std::uint32_t>(size)));
            Bytes out(size, 0);
            PicReorderDecoder().Decode(test::EncodeComp3(stored), out);
            if (size >= 2) {
                EXPECT_EQ(out[1], 0x02);
            }
        }
    }
}

}  // namespace
}  // namespace wf
