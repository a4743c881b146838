/*
 * Decodes a Huffman stream laid out as a node count byte, a terminator byte, then two bytes per
 * node (a value and a links byte), then the bits read from the most significant bit down. For each
 * start node, a table built on first use maps the next kLookupBits bits to a leaf symbol, a node
 * further down, or a point where the decoder must go bit by bit. Literals, the stream's last bits
 * and nodes beyond the table take the bit-by-bit path. Decoding ends at a literal equal to the
 * terminator.
 */
#include "core/resources/HuffmanDecoder.h"

namespace wf {
namespace {
constexpr std::size_t kTreeStart = 2;
// Setting this flag keeps literals apart from leaf values, so only a literal can equal the
// terminator.
constexpr unsigned kLiteralFlag = 0x100;
enum StepKind : std::uint8_t { kLeaf, kNode, kSlow };

constexpr const char* kShortHeader = "The Huffman data is shorter than its header.";
constexpr const char* kTreePastEnd = "The Huffman tree points past the end of the data.";
constexpr const char* kNoTerminator = "The Huffman data ends before its terminator.";
constexpr const char* kTooLong = "The Huffman data holds more bytes than the resource's size.";
}  // namespace

void HuffmanDecoder::BuildTable(std::size_t start) {
    for (unsigned v = 0; v < kEntries; ++v) {
        std::size_t node = start;
        unsigned used = 0;
        Step step{0, 0, kSlow};
        for (;;) {
            // A node beyond the data stops the table walk. The bit-by-bit path then reports the
            // failure.
            if (node >= readableNodes_) {
                step = {static_cast<std::uint16_t>(node), static_cast<std::uint8_t>(used), kSlow};
                break;
            }
            const unsigned links = in_[kTreeStart + 2 * node + 1];
            if (links == 0) {
                step = {in_[kTreeStart + 2 * node], static_cast<std::uint8_t>(used), kLeaf};
                break;
            }
            if (used == kLookupBits) {
                step = {static_cast<std::uint16_t>(node), static_cast<std::uint8_t>(used), kNode};
                break;
            }
            const unsigned bit = (v >> (kLookupBits - 1 - used)) & 1;
            if (bit == 1 && (links & 0x0F) == 0) {  // a literal: left to the bit-by-bit path
                step = {static_cast<std::uint16_t>(node), static_cast<std::uint8_t>(used), kSlow};
                break;
            }
            // Links are relative forward offsets: the high nibble is taken for a 0 bit and the low
            // nibble for a 1 bit.
            node += bit ? (links & 0x0F) : (links >> 4);
            ++used;
        }
        table_[start][v] = step;
    }
    built_[start] = true;
}

Result HuffmanDecoder::Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    const std::uint8_t* in = input.data();
    const std::size_t n = input.size();
    if (n < kTreeStart) return Result::Fail(kInvalidData, kShortHeader);
    const unsigned nodeCount = in[0];
    const unsigned terminator = kLiteralFlag | in[1];
    // Node k occupies in[2 + 2k] and in[3 + 2k]; nodes beyond the input cannot be read.
    in_ = in;
    readableNodes_ = (n - kTreeStart) / 2;
    // Tables are built only for nodes that are both counted and present in the input.
    const std::size_t tableNodes = nodeCount < readableNodes_ ? nodeCount : readableNodes_;
    built_.fill(false);
    const std::size_t totalBits = n * 8;
    // The bits start after all `nodeCount` nodes, even when the input holds fewer of them.
    std::size_t pos = (kTreeStart + 2 * std::size_t{nodeCount}) * 8;  // bit position

    std::uint8_t* out = output.data();
    const std::size_t outSize = output.size();
    std::size_t o = 0;

    for (;;) {
        // One symbol: walk the tree from node 0, several bits at a time while they exist.
        std::size_t node = 0;
        unsigned symbol;
        for (;;) {
            // The table is used only while kLookupBits unread bits remain, so it never reads past
            // the stream.
            if (node < tableNodes && pos + kLookupBits <= totalBits) {
                if (!built_[node]) BuildTable(node);
                const std::size_t at = pos >> 3;
                const unsigned window =
                    (unsigned{in[at]} << 8) | (at + 1 < n ? unsigned{in[at + 1]} : 0u);
                const unsigned v = (window >> (16 - kLookupBits - (pos & 7))) & (kEntries - 1);
                const Step step = table_[node][v];
                // For a kSlow step, `pos` moves past the bits already walked and `node` becomes
                // the node where the walk stopped. The bit-by-bit code below then carries on from
                // there.
                pos += step.bits;
                if (step.kind == kLeaf) {
                    symbol = step.value;
                    break;
                }
                node = step.value;
                if (step.kind == kNode) continue;
            }
            // One step bit by bit: literals, the stream's last bits, nodes past the table.
            if (node >= readableNodes_) return Result::Fail(kInvalidData, kTreePastEnd);
            const unsigned links = in[kTreeStart + 2 * node + 1];
            if (links == 0) {
                symbol = in[kTreeStart + 2 * node];
                break;
            }
            if (pos >= totalBits) return Result::Fail(kInvalidData, kNoTerminator);
            const unsigned bit = (in[pos >> 3] >> (7 - (pos & 7))) & 1;
            ++pos;
            if (bit == 0) {
                node += links >> 4;
            } else if ((links & 0x0F) != 0) {
                node += links & 0x0F;
            } else {
                // Literal: the next 8 bits. Its first byte must exist; missing bits of the
                // second byte read as 0.
                const std::size_t at = pos >> 3;
                if (at >= n) return Result::Fail(kInvalidData, kNoTerminator);
                const unsigned hi = in[at];
                const unsigned lo = at + 1 < n ? in[at + 1] : 0;
                // With pos & 7 = 3, the 16 bits hi:lo are shifted right by 5 and masked, which
                // keeps the 8 bits that start 3 bits into `hi`.
                symbol = kLiteralFlag | ((((hi << 8) | lo) >> (8 - (pos & 7))) & 0xFF);
                pos += 8;
                break;
            }
        }
        if (symbol == terminator) return Result::Success();
        // Every symbol but the terminator takes one output byte, so a stream longer than `output`
        // fails rather than writing past it.
        if (o >= outSize) return Result::Fail(kInvalidData, kTooLong);
        // The cast drops the literal flag, so a literal and a leaf with the same low byte write
        // the same byte.
        out[o++] = static_cast<std::uint8_t>(symbol);
    }
}

}  // namespace wf
