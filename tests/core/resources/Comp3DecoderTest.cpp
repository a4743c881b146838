#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/resources/Comp3Decoder.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Decodes `input` in pieces of the given sizes (repeated) until `total` bytes are read.
Bytes ReadInPieces(const Bytes& input, std::size_t total, const std::vector<std::size_t>& sizes) {
    auto decoder = std::make_unique<Comp3Decoder>();
    decoder->Reset(input);
    Bytes out(total, 0);
    std::size_t at = 0;
    for (std::size_t k = 0; at < total; ++k) {
        const std::size_t piece = std::min(sizes[k % sizes.size()], total - at);
        const std::size_t got = decoder->Read(std::span(out).subspan(at, piece));
        at += piece;
        if (got < piece) break;
    }
    return out;
}

TEST(Comp3Decoder, RoundTripsEncodedData) {
    struct Case {
        const char* what;
        Bytes data;
        std::size_t resetEvery;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"one byte", {9}, 0},
        {"repeats its newest entry", Bytes(3000, 'a'), 0},
        {"random, table fills to 12 bits", test::MakeTestData(65535, 1), 0},
        {"runs", test::MakeTestData(50000, 2, 6, 50), 0},
        {"resets", test::MakeTestData(30000, 3, 50, 20), 700},
        {"reset at the width change", test::MakeTestData(10000, 4, 256, 0), 0x1FF - 0x102 + 1},
    };
    for (const auto& c : cases) {
        const Bytes packed = test::EncodeComp3(c.data, c.resetEvery);
        EXPECT_EQ(ReadInPieces(packed, c.data.size(), {c.data.size() + 1}), c.data) << c.what;
    }
}

TEST(Comp3Decoder, ReadsResumeWhereTheLastStopped) {
    const Bytes data = test::MakeTestData(20000, 7, 5, 60);
    const Bytes packed = test::EncodeComp3(data);
    const std::vector<std::vector<std::size_t>> splits = {{3, 4}, {1}, {7, 1, 250}, {4096}};
    for (const auto& sizes : splits) {
        EXPECT_EQ(ReadInPieces(packed, data.size(), sizes), data) << sizes.front();
    }
}

TEST(Comp3Decoder, EndCodeEmptyReadsAndExhaustedInput) {
    const Bytes packed = test::EncodeComp3(Bytes{1, 2, 3});
    auto decoder = std::make_unique<Comp3Decoder>();
    decoder->Reset(packed);
    Bytes out(2, 0);
    EXPECT_EQ(decoder->Read(std::span(out).first(0)), 0u);  // an empty read changes nothing
    EXPECT_EQ(decoder->Read(out), 2u);
    EXPECT_EQ(decoder->Skip(10), 1u);  // the end code stops the stream short
    EXPECT_TRUE(decoder->Ended());
    EXPECT_EQ(decoder->Read(out), 0u);
    EXPECT_EQ(out, (Bytes{1, 2}));

    // Input that runs out reads as zero bits: zero-valued literals, never a stop.
    decoder->Reset({});
    Bytes zeros(100, 0xFF);
    EXPECT_EQ(decoder->Read(zeros), zeros.size());
    EXPECT_EQ(zeros, Bytes(100, 0));
}

TEST(Comp3Decoder, DamagedStreamsStayInBounds) {
    // Codes past the table and looping prefix chains must not overrun the byte stack.
    auto decoder = std::make_unique<Comp3Decoder>();
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const Bytes noise = test::MakeTestData(3000, seed);
        decoder->Reset(noise);
        Bytes out(20000, 0);
        // Damaged input ends the stream or decodes to garbage, but never past the buffer, and a
        // read never claims more bytes than it was given or than the stream had.
        const std::size_t got = decoder->Read(out);
        EXPECT_LE(got, out.size());
        if (got < out.size()) {
            EXPECT_TRUE(decoder->Ended()) << "seed " << seed;
        }
        // Nothing of the damaged run leaks into the next: the same input decodes the same way.
        decoder->Reset(noise);
        Bytes again(20000, 0);
        EXPECT_EQ(decoder->Read(again), got) << "seed " << seed;
        EXPECT_EQ(again, out) << "seed " << seed;
    }
}

}  // namespace
}  // namespace wf
