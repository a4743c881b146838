#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/resources/LzwDecoder.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Packs (code, width) pairs least significant bit first.
Bytes PackCodes(const std::vector<std::pair<unsigned, unsigned>>& codes) {
    Bytes out;
    std::uint64_t acc = 0;
    unsigned bits = 0;
    for (auto [code, width] : codes) {
        acc |= std::uint64_t{code} << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits) out.push_back(static_cast<std::uint8_t>(acc));
    return out;
}

Bytes Decode(const Bytes& input, std::size_t size) {
    Bytes out(size, 0);
    LzwDecoder().Decode(input, out);
    return out;
}

TEST(LzwDecoder, HandWrittenCodeStreams) {
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> codes;
        std::size_t size;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        // The entry made after 0x41 is "A" plus the first byte of its own expansion.
        {"newest entry used at once", {{0x41, 9}, {0x102, 9}, {0x101, 9}}, 3, {0x41, 0x41, 0x41}},
        // 0x103 equals next: no output, but the table still grows, so 0x103 then names "AA".
        {"code equal to next",
         {{0x41, 9}, {0x103, 9}, {0x103, 9}, {0x101, 9}},
         4,
         {0x41, 0x41, 0x41, 0}},
        {"stops at the end code", {{0x42, 9}, {0x101, 9}, {0x43, 9}}, 3, {0x42, 0, 0}},
        {"reset, then literals",
         {{0x41, 9}, {0x100, 9}, {0x42, 9}, {0x102, 9}, {0x101, 9}},
         5,
         {0x41, 0x42, 0x42, 0x42, 0}},
        {"input runs out", {{0x41, 9}, {0x42, 9}}, 4, {0x41, 0x42, 0, 0}},
        {"copy cut at the end of the output",
         {{0x41, 9}, {0x42, 9}, {0x102, 9}, {0x102, 9}},
         3,
         {0x41, 0x42, 0x41}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(PackCodes(c.codes), c.size), c.expected) << c.what;
    }
}

TEST(LzwDecoder, RoundTripsEncodedData) {
    struct Case {
        const char* what;
        Bytes data;
        test::LzwEncodeOptions options;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one byte", {7}, {}},
        {"one repeated byte", Bytes(5000, 0xAA), {}},
        {"random, table fills and resets", test::MakeTestData(65535, 1), {}},
        {"random, full table kept", test::MakeTestData(65535, 2), {false, 0}},
        {"small alphabet with runs", test::MakeTestData(40000, 3, 4, 40), {}},
        {"text-like, frequent resets", test::MakeTestData(30000, 4, 30, 20), {true, 300}},
        {"reset right after width growth", test::MakeTestData(20000, 5, 16, 10), {true, 255}},
    };
    for (const auto& c : cases) {
        const Bytes packed = test::EncodeLzw(c.data, c.options);
        EXPECT_EQ(Decode(packed, c.data.size()), c.data) << c.what;
    }
}

TEST(LzwDecoder, WidthGoesBackToNineAfterReset) {
    // Enough distinct pairs to reach 12-bit codes, then a reset and a short tail: the tail
    // only decodes if its codes are read 9 bits wide again.
    Bytes data = test::MakeTestData(60000, 9);
    const Bytes tail = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    data.insert(data.end(), tail.begin(), tail.end());
    const Bytes packed = test::EncodeLzw(data, {true, 4000});
    EXPECT_EQ(Decode(packed, data.size()), data);
}

TEST(LzwDecoder, ShortOutputOrDamagedInputStaysInBounds) {
    const Bytes data = test::MakeTestData(20000, 11, 8, 50);
    const Bytes packed = test::EncodeLzw(data);
    // A smaller output keeps the prefix.
    const Bytes head = Decode(packed, 1000);
    EXPECT_EQ(head, Bytes(data.begin(), data.begin() + 1000));
    // A truncated stream decodes a correct prefix and leaves the rest zero.
    const Bytes cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    const Bytes partial = Decode(cut, data.size());
    std::size_t good = 0;
    while (good < data.size() && partial[good] == data[good]) ++good;
    EXPECT_GT(good, data.size() / 4);
    EXPECT_LT(good, data.size());
    for (std::size_t k = good + 1; k < partial.size(); ++k) ASSERT_EQ(partial[k], 0) << k;
    // Random bytes decode to something without touching memory outside the buffers.
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Decode(test::MakeTestData(2000, seed), 1 + seed * 37);
    }
}

}  // namespace
}  // namespace wf
