#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/resources/HuffmanDecoder.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

Result Huffman(const Bytes& input, Bytes& out) {
    return std::make_unique<HuffmanDecoder>()->Decode(input, out);
}

TEST(HuffmanDecoder, RoundTripsEncodedData) {
    struct Case {
        const char* what;
        Bytes data;
        test::HuffmanEncodeOptions options;
    };
    Bytes withTerminatorLeaf = test::MakeTestData(5000, 3, 20, 10);
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"random bytes, mostly literals", test::MakeTestData(65535, 1), {}},
        {"text-like, 3-bit blocks", test::MakeTestData(40000, 2, 40, 20), {3, 0x0A, 255}},
        {"2-bit blocks", test::MakeTestData(20000, 4, 60), {2, 0xFF, 255}},
        {"unary chain", test::MakeTestData(3000, 5, 100), {1, 0x40, 255}},
        {"terminator value as an ordinary leaf", withTerminatorLeaf, {3, 5, 255}},
        {"only the terminator has a leaf", test::MakeTestData(4000, 6), {3, 9, 0}},
    };
    for (const auto& c : cases) {
        const Bytes packed = test::EncodeHuffman(c.data, c.options);
        Bytes out(c.data.size(), 0);
        EXPECT_TRUE(Huffman(packed, out).ok()) << c.what;
        EXPECT_EQ(out, c.data) << c.what;
    }
}

TEST(HuffmanDecoder, EndsAtTheEscapedTerminatorOnly) {
    // Escaped terminator before the output is full: success, the rest stays 0.
    const Bytes data = {1, 2, 3, 1, 2};
    const Bytes packed = test::EncodeHuffman(data, {3, 2, 255});
    Bytes out(8, 0);
    EXPECT_TRUE(Huffman(packed, out).ok());
    EXPECT_EQ(out, (Bytes{1, 2, 3, 1, 2, 0, 0, 0}));
    // One symbol too many for the output fails.
    Bytes small(4, 0);
    EXPECT_EQ(Huffman(packed, small).code, kInvalidData);
}

TEST(HuffmanDecoder, HandWrittenTreesAndFailures) {
    struct Case {
        const char* what;
        Bytes input;
        std::size_t size;
        const char* error;  // the failure's words; null for a success
        Bytes expected;
    };
    // Tree {node 0: left -> leaf 'x', right -> literal}: bit 0 is 'x', bit 1 escapes a byte.
    const Bytes tree = {2, 0xFE, 0x00, 0x10, 'x', 0x00};
    auto with = [&](Bytes stream) {
        Bytes in = tree;
        in.insert(in.end(), stream.begin(), stream.end());
        return in;
    };
    const char* noEnd = "The Huffman data ends before its terminator.";
    const std::vector<Case> cases = {
        // A leaf root reads no bits, so it fills the output and then fails.
        {"one leaf",
         {1, 0xFE, 'q', 0x00},
         3,
         "The Huffman data holds more bytes than the resource's size.",
         {'q', 'q', 'q'}},
        {"empty input", {}, 4, "The Huffman data is shorter than its header.", {0, 0, 0, 0}},
        {"tree without stream", tree, 4, noEnd, {0, 0, 0, 0}},
        {"literal then escaped terminator",
         with({0x3E, 0x7F, 0xE0}),
         4,
         nullptr,
         {'x', 'x', 0xF3, 0}},
        // The literal starts at bit 1 and its second byte is missing: the missing bits are 0,
        // so the literal is (0x7F << 1) = 0xFE, the terminator.
        {"literal short of its second byte", with({0xFF}), 2, nullptr, {0, 0}},
        {"literal whose first byte is missing",
         with({0x01}),
         8,
         noEnd,
         {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0}},
        {"bits run out", with({0x00}), 10, noEnd, Bytes(8, 'x')},
        {"node past the input",
         {1, 0, 0, 0xF0, 0x00},
         2,
         "The Huffman tree points past the end of the data.",
         {0, 0}},
    };
    for (const auto& c : cases) {
        Bytes out(c.size, 0);
        const Result r = Huffman(c.input, out);
        EXPECT_EQ(r.ok(), c.error == nullptr) << c.what;
        if (c.error) {
            EXPECT_EQ(r.Text(), c.error) << c.what;
        }
        Bytes expected = c.expected;
        expected.resize(c.size, 0);
        EXPECT_EQ(out, expected) << c.what;
    }
}

}  // namespace
}  // namespace wf
