/*
 * Checks how a resource's compression method number maps to a decoder and a name, a mapping that
 * differs between SCI0 and SCI01 games, and that Decompress follows it. Packed builds a
 * ResourceBlob from bytes made by the test encoders, so each case must decode back to known data.
 * The sci01 flag, not the data, picks the decoder. A decoding failure clears the decoded data,
 * while a method with no decoder keeps its packed bytes and still reports success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources/Decompression.h"
#include "support/TestEncoders.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Names follow the decoder for methods 0 to 2, but methods 3 and 4 stay "Unknown" even where SCI01
// gives them the Lzw and PicReorder decoders.
TEST(Decompression, MethodTable) {
    struct Case {
        std::uint16_t method;
        bool sci01;
        Decoder decoder;
        std::string name;
    };
    const std::vector<Case> cases = {
        {0, false, Decoder::None, "None"},
        {0, true, Decoder::None, "None"},
        {1, false, Decoder::Lzw, "LZW"},
        {1, true, Decoder::Huffman, "Huffman"},
        {2, false, Decoder::Huffman, "Huffman"},
        {2, true, Decoder::Comp3, "Comp3"},
        {3, false, Decoder::Unsupported, "Unknown"},
        {3, true, Decoder::Lzw, "Unknown"},
        {4, false, Decoder::Unsupported, "Unknown"},
        {4, true, Decoder::PicReorder, "Unknown"},
        {5, false, Decoder::Unsupported, "Unknown"},
        {5, true, Decoder::Unsupported, "Unknown"},
        {0xFFFF, true, Decoder::Unsupported, "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecoderFor(c.method, c.sci01), c.decoder) << c.method << " " << c.sci01;
        EXPECT_EQ(CompressionName(c.method, c.sci01), c.name) << c.method << " " << c.sci01;
    }
}

ResourceBlob Packed(std::uint16_t method, const Bytes& packed, std::size_t unpacked) {
    ResourceBlob blob;
    blob.type = wf::ResourceType::Text;
    blob.number = 1;
    blob.method = method;
    blob.packedData = packed;
    // The stored size field counts four bytes beyond the packed data.
    blob.storedSizePlus4 = static_cast<std::uint32_t>(packed.size() + 4);
    blob.unpackedSize = static_cast<std::uint32_t>(unpacked);
    return blob;
}

TEST(Decompression, DecompressChoosesTheDecoderBySetting) {
    const Bytes text = test::MakeTestData(3000, 1, 30, 30);
    struct Case {
        const char* what;
        std::uint16_t method;
        bool sci01;
        Bytes packed;
    };
    const std::vector<Case> cases = {
        {"SCI0 LZW", 1, false, test::EncodeLzw(text)},
        {"SCI0 Huffman", 2, false, test::EncodeHuffman(text)},
        {"SCI01 Huffman", 1, true, test::EncodeHuffman(text)},
        {"SCI01 Comp3", 2, true, test::EncodeComp3(text)},
        {"SCI01 LZW under method 3", 3, true, test::EncodeLzw(text)},
    };
    for (const auto& c : cases) {
        ResourceBlob blob = Packed(c.method, c.packed, text.size());
        EXPECT_TRUE(Decompress(blob, c.sci01).ok()) << c.what;
        EXPECT_EQ(blob.data, text) << c.what;
    }
    // The same method-2 bytes mean Comp3 in an SCI01 game: they decode, to other bytes.
    ResourceBlob huffmanAsComp3 = Packed(2, test::EncodeHuffman(text), text.size());
    // Decoding succeeds and gives the expected length, which shows that only the flag, not the
    // bytes, chose Comp3.
    EXPECT_TRUE(Decompress(huffmanAsComp3, true).ok());
    EXPECT_EQ(huffmanAsComp3.data.size(), text.size());
    EXPECT_NE(huffmanAsComp3.data, text);
}

TEST(Decompression, FailuresAndUnsupportedMethods) {
    // A Huffman failure fails the read and frees the data.
    ResourceBlob broken = Packed(2, {1, 0, 'q', 0}, 10);
    // The data is preset so the test can see that the failure clears it.
    broken.data = {1, 2, 3};
    EXPECT_EQ(Decompress(broken, false).code, kInvalidData);
    EXPECT_TRUE(broken.data.empty());
    // An unsupported method is listed with no data and is not an error.
    for (auto [method, sci01] : {std::pair{5, false}, std::pair{3, false}, std::pair{7, true}}) {
        // Methods 5 and 3 under SCI0 and 7 under SCI01 have no decoder; they leave the data empty
        // and keep their packed bytes.
        ResourceBlob blob = Packed(static_cast<std::uint16_t>(method), {1, 2, 3}, 10);
        EXPECT_TRUE(Decompress(blob, sci01).ok());
        EXPECT_TRUE(blob.data.empty());
        EXPECT_EQ(blob.packedData, (Bytes{1, 2, 3}));
    }
}

}  // namespace
}  // namespace wf
