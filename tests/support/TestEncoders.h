#pragma once
// Encoders for the two compressed formats the system only ever reads, for tests, benchmarks
// and test-game fixtures. They follow the decoders' table rules exactly, so a round trip
// checks both sides.

#include <cstdint>
#include <span>
#include <vector>

namespace wf::test {

/// Options of the LZW test encoder.
struct LzwEncodeOptions {
    /// Emit the reset code once the table is full (otherwise keep coding with the full table).
    bool resetWhenFull = true;
    /// Also emit the reset code after this many data codes since the last reset (0: never).
    std::size_t resetEveryCodes = 0;
};

/// LSB-first 9-12-bit LZW with reset code 0x100 and end code 0x101.
std::vector<std::uint8_t> EncodeLzw(std::span<const std::uint8_t> data,
                                    const LzwEncodeOptions& options = {});

/// Options of the Huffman test encoder.
struct HuffmanEncodeOptions {
    /// Depth 1..3 of each block of the tree: every block holds 2^depth - 1 leaves and leads to
    /// the next block; the last block ends in the literal escape. Depth 1 gives a unary code.
    int blockDepth = 3;
    /// The terminator byte T; the stream ends with the escaped T.
    std::uint8_t terminator = 0;
    /// Largest number of symbols given leaves (the rest are escaped as literals); a data byte
    /// equal to the terminator always gets a leaf, since its literal would end the stream.
    int maxLeaves = 255;
};

/// A node count, terminator, tree and MSB-first bit stream in the Huffman format.
std::vector<std::uint8_t> EncodeHuffman(std::span<const std::uint8_t> data,
                                        const HuffmanEncodeOptions& options = {});

/// MSB-first 9-12-bit Comp3 LZW ending in 0x101; with `resetEveryCodes` non-zero the reset
/// code 0x100 follows every that many data codes.
std::vector<std::uint8_t> EncodeComp3(std::span<const std::uint8_t> data,
                                      std::size_t resetEveryCodes = 0);

/// Deterministic test data: `size` bytes from a small PRNG; `alphabet` limits the values
/// (1..256) and `runChance` (0..100) is the percent chance of repeating a recent run.
std::vector<std::uint8_t> MakeTestData(std::size_t size, std::uint32_t seed, int alphabet = 256,
                                       int runChance = 0);

}  // namespace wf::test
