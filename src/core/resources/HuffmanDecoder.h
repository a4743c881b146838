#pragma once
// HuffmanDecoder: the SCI0 Huffman format (method 2 of SCI0 games, 1 of SCI01 games). The
// input carries its own tree: a node count, a terminator byte and two bytes per node (value,
// then left and right steps in the high and low nibble, counted forward from the node). The
// bit stream after the tree is read most significant bit first. A right step of 0 escapes a
// literal byte; the escaped terminator ends the stream.

#include <array>
#include <cstdint>
#include <span>

#include "core/base/Result.h"

namespace wf {

/// Decodes one Huffman-compressed resource. Holds lookup tables (about 256 KB): allocate it
/// rather than putting it on the stack.
class HuffmanDecoder {
  public:
    /// Expands `input` into `output`. Fails (kInvalidData, saying why) when the stream runs out
    /// before its terminator or holds more symbols than `output` has room for. Output bytes not
    /// produced keep their value.
    Result Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

    /// Bits looked up at once from a tree node.
    static constexpr unsigned kLookupBits = 8;

  private:
    /// What kLookupBits bits do from one node: reach a leaf, reach another node after all of
    /// them, or stop early at a node the bit-by-bit path must handle (a literal or a node
    /// outside the input).
    struct Step {
        std::uint16_t value;  ///< the leaf's symbol or the node reached
        std::uint8_t bits;    ///< bits used
        std::uint8_t kind;
    };
    static constexpr std::size_t kMaxTableNodes = 255;
    static constexpr std::size_t kEntries = std::size_t{1} << kLookupBits;

    void BuildTable(std::size_t node);

    const std::uint8_t* in_ = nullptr;
    std::size_t readableNodes_ = 0;
    std::array<bool, kMaxTableNodes> built_{};
    std::array<std::array<Step, kEntries>, kMaxTableNodes> table_;  // rows filled when first used
};

}  // namespace wf
