/*
 * Test-side encoders that build compressed streams for the decoders: an LSB-first LZW with 9- to
 * 12-bit codes, a block-structured tree coder, and an MSB-first LZW variant, plus a deterministic
 * test data generator. Both LZW encoders keep a copy of the decoder's table counters so that each
 * code is written at the width the decoder will read it with, including reset and end codes. The
 * tree coder writes its node table first, then the bit stream after it.
 */
#include "support/TestEncoders.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace wf::test {
namespace {

/// Writes codes least significant bit first.
class LsbBitWriter {
  public:
    // The code goes above the pending bits in a 64-bit accumulator and whole bytes leave from the
    // low end: writing 0x101 at width 9 into an empty writer emits 0x01 and keeps one pending bit
    // of value 1.
    void Write(std::uint32_t code, unsigned width) {
        acc_ |= std::uint64_t{code} << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Pending bits are flushed as one last byte padded with zero high bits.
    std::vector<std::uint8_t> Finish() {
        if (bits_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFF));
        return std::move(out_);
    }

  private:
    std::vector<std::uint8_t> out_;
    std::uint64_t acc_ = 0;
    unsigned bits_ = 0;
};

/// Writes bits most significant bit first.
class MsbBitWriter {
  public:
    // Bits enter from the top of the current byte, high bit of the value first.
    void Write(std::uint32_t value, unsigned width) {
        for (unsigned k = width; k-- > 0;) {
            cur_ = static_cast<std::uint8_t>((cur_ << 1) | ((value >> k) & 1));
            if (++bits_ == 8) {
                out_.push_back(cur_);
                cur_ = 0;
                bits_ = 0;
            }
        }
    }
    // A partial byte is left-aligned: three pending bits 101 become 0xA0. Output is appended after
    // whatever `to` already holds, such as the tree coder's node table.
    void Finish(std::vector<std::uint8_t>& to) {
        to.insert(to.end(), out_.begin(), out_.end());
        if (bits_ > 0) to.push_back(static_cast<std::uint8_t>(cur_ << (8 - bits_)));
    }

  private:
    std::vector<std::uint8_t> out_;
    std::uint8_t cur_ = 0;
    unsigned bits_ = 0;
};

/// The encoder's copy of the decoder's table state.
struct LzwTable {
    // Codes 0x100 and 0x101 sit below next, so they are never assigned to entries; EncodeLzw
    // writes them as its reset and end codes.
    unsigned width = 9;
    std::uint32_t limit = 0x200;
    std::uint32_t next = 0x102;
    std::unordered_map<std::uint32_t, std::uint32_t> entries;  // prefix << 8 | byte -> code

    void Reset() {
        width = 9;
        limit = 0x200;
        next = 0x102;
        entries.clear();
    }
    bool Full() const { return next == limit && width == 12; }
    /// The decoder's step after each code; `key` is the entry it stands for.
    void Step(std::uint32_t key, bool haveKey) {
        if (next == limit) {
            if (width == 12) return;
            ++width;
            limit *= 2;
        }
        if (haveKey) entries[key] = next;
        ++next;
    }
};

}  // namespace

std::vector<std::uint8_t> EncodeLzw(std::span<const std::uint8_t> data,
                                    const LzwEncodeOptions& options) {
    LsbBitWriter bits;
    LzwTable table;
    // With no data the stream is only the end code at 9 bits, which packs to the bytes 0x01, 0x01.
    if (data.empty()) {
        bits.Write(0x101, table.width);
        return bits.Finish();
    }
    std::uint32_t w = data[0];
    std::size_t codesSinceReset = 0;
    // Greedy longest match: w is the code of the longest known string ending at the previous byte,
    // and it is emitted only when extending it by c finds no entry.
    for (std::size_t k = 1; k < data.size(); ++k) {
        const std::uint8_t c = data[k];
        const std::uint32_t key = (w << 8) | c;
        if (auto it = table.entries.find(key); it != table.entries.end()) {
            w = it->second;
            continue;
        }
        bits.Write(w, table.width);
        ++codesSinceReset;
        // Fullness is taken before Step, because Step on a full table changes nothing and a check
        // afterwards could not tell when the table filled.
        const bool wasFull = table.Full();
        table.Step(key, true);
        const bool reset =
            (options.resetWhenFull && wasFull) ||
            (options.resetEveryCodes != 0 && codesSinceReset >= options.resetEveryCodes);
        if (reset) {
            // The reset code uses the width in force after the step, and the table returns to 9
            // bits only after it is written.
            bits.Write(0x100, table.width);
            table.Reset();
            codesSinceReset = 0;
        }
        w = c;
    }
    bits.Write(w, table.width);
    // The final code still advances the counters, without an entry, so the end code is written at
    // the width the decoder reaches after it.
    table.Step(0, false);
    bits.Write(0x101, table.width);
    return bits.Finish();
}

std::vector<std::uint8_t> EncodeHuffman(std::span<const std::uint8_t> data,
                                        const HuffmanEncodeOptions& options) {
    // Per block, a heap of depth levels has (1 << depth) - 1 internal nodes and as many leaves;
    // one leaf slot is given up as the link onward, so depth 2 gives 3 leaves in 6 nodes.
    const int depth = std::clamp(options.blockDepth, 1, 3);
    const int leavesPerBlock = (1 << depth) - 1;
    const int nodesPerBlock = (1 << (depth + 1)) - 2;  // the last slot is the next block's root

    // Most frequent symbols first.
    std::array<std::size_t, 256> counts{};
    for (std::uint8_t b : data) ++counts[b];
    std::vector<int> symbols;
    for (int s = 0; s < 256; ++s) {
        if (counts[static_cast<std::size_t>(s)] > 0) symbols.push_back(s);
    }
    std::stable_sort(symbols.begin(), symbols.end(), [&](int a, int b) {
        return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
    });
    // The escaped terminator ends the stream, so a data byte equal to it needs a leaf.
    const int terminator = options.terminator;
    // Moving the terminator to the front keeps it inside the maxLeaves cut, so a data byte equal
    // to it gets a leaf code.
    if (counts[options.terminator] > 0) {
        symbols.erase(std::find(symbols.begin(), symbols.end(), terminator));
        symbols.insert(symbols.begin(), terminator);
    }
    // The node count must fit the header's byte, so depth 2 allows at most 255 / 6 = 42 blocks.
    const int maxBlocks = 255 / nodesPerBlock;
    const int minLeaves = counts[options.terminator] > 0 ? 1 : 0;
    const int wanted =
        std::min<int>(static_cast<int>(symbols.size()), std::max(minLeaves, options.maxLeaves));
    // Blocks round up: depth 2 and 7 wanted leaves give 3 blocks with 9 slots, and the 2 spare
    // leaves stay zero. Symbols cut here have no leaf and are sent as literals.
    const int blocks = std::clamp((wanted + leavesPerBlock - 1) / leavesPerBlock, 1, maxBlocks);
    symbols.resize(static_cast<std::size_t>(std::min(wanted, blocks * leavesPerBlock)));

    const int nodeCount = blocks * nodesPerBlock;
    std::vector<std::uint8_t> out(2 + 2 * static_cast<std::size_t>(nodeCount), 0);
    out[0] = static_cast<std::uint8_t>(nodeCount);
    out[1] = options.terminator;
    // The code of a leaf: `ones` one bits to reach its block, then `depth` bits of heap path.
    struct Code {
        int ones = -1;  // -1: no leaf, escaped
        std::uint32_t path = 0;
    };
    std::array<Code, 256> codes{};
    for (int b = 0; b < blocks; ++b) {
        const int base = b * nodesPerBlock;
        for (int i = 0; i < (1 << depth) - 1; ++i) {  // internal nodes: heap layout
            const bool escape = b == blocks - 1 && i == (1 << depth) - 2;
            // The nibbles are the distances to the heap children 2i+1 and 2i+2 from node i. The
            // last internal node's right child is the next block's root, and in the last block its
            // zero nibble marks the escape.
            out[2 + 2 * (base + i) + 1] =
                static_cast<std::uint8_t>(((i + 1) << 4) | (escape ? 0 : i + 2));
        }
        for (int s = 0; s < leavesPerBlock; ++s) {
            const int local = (1 << depth) - 1 + s;
            const auto index = static_cast<std::size_t>(b * leavesPerBlock + s);
            if (index >= symbols.size()) continue;  // an unused leaf (value 0)
            const auto value = static_cast<std::size_t>(symbols[index]);
            out[2 + 2 * static_cast<std::size_t>(base + local)] = static_cast<std::uint8_t>(value);
            // A leaf at heap index local has path local + 1 - 2^depth: at depth 2 leaves 3, 4, 5
            // get paths 00, 01, 10, while 11 leads onward. Reaching block b takes b * depth one
            // bits.
            codes[value] = {b * depth, static_cast<std::uint32_t>(local + 1) - (1u << depth)};
        }
    }

    MsbBitWriter bits;
    // Runs of one bits are written in pieces of at most 16.
    auto ones = [&](int count) {
        for (; count > 0; count -= 16)
            bits.Write(0xFFFF, static_cast<unsigned>(std::min(count, 16)));
    };
    // A literal walks right through every block to the escape node, then sends the raw byte in 8
    // bits.
    auto literal = [&](std::uint8_t byte) {
        ones(blocks * depth);
        bits.Write(byte, 8);
    };
    for (std::uint8_t byte : data) {
        if (codes[byte].ones >= 0) {
            ones(codes[byte].ones);
            bits.Write(codes[byte].path, static_cast<unsigned>(depth));
        } else {
            literal(byte);
        }
    }
    // The stream ends with the terminator sent as a literal even if it has a leaf.
    literal(options.terminator);
    bits.Finish(out);
    return out;
}

std::vector<std::uint8_t> EncodeComp3(std::span<const std::uint8_t> data,
                                      std::size_t resetEveryCodes) {
    MsbBitWriter bits;
    unsigned width = 9;
    // The limit is one below the next power of two, and width grows when the decoder's entry count
    // reaches it, so the switch comes one code earlier than in EncodeLzw.
    unsigned limit = 0x1FF;
    unsigned decoderNext = 0x102;  // entries the decoder has made
    unsigned encoderNext = 0x102;  // entries this side has made (one code ahead)
    bool first = true;
    std::size_t codesSinceReset = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> entries;
    // Every code is written before the decoder counters move, so each one uses the width the
    // decoder has when reading it; once decoderNext passes limit at 12 bits, counting stops.
    auto emit = [&](std::uint32_t code) {
        bits.Write(code, width);
        ++codesSinceReset;
        // The decoder makes an entry after every code but the first after a reset.
        if (!first && decoderNext <= limit) {
            ++decoderNext;
            if (decoderNext == limit && width < 12) {
                ++width;
                limit = limit * 2 + 1;
            }
        }
        first = false;
    };
    // Writes the reset code at the current width, then returns both sides to 9 bits with an empty
    // table; the next code is again a first code.
    auto reset = [&] {
        bits.Write(0x100, width);
        width = 9;
        limit = 0x1FF;
        decoderNext = encoderNext = 0x102;
        first = true;
        codesSinceReset = 0;
        entries.clear();
    };
    std::vector<std::uint8_t> out;
    if (!data.empty()) {
        std::uint32_t w = data[0];
        for (std::size_t k = 1; k < data.size(); ++k) {
            const std::uint8_t c = data[k];
            const std::uint32_t key = (w << 8) | c;
            if (auto it = entries.find(key); it != entries.end()) {
                w = it->second;
                continue;
            }
            emit(w);
            // Entries stop at 0xFFF; after that only existing matches are used, and codes keep
            // their 12-bit width.
            if (encoderNext <= 0xFFF) entries[key] = encoderNext++;
            if (resetEveryCodes != 0 && codesSinceReset >= resetEveryCodes) reset();
            w = c;
        }
        emit(w);
    }
    // With no data only the end code is written, 9 bits MSB first, giving 0x80, 0x80.
    bits.Write(0x101, width);
    bits.Finish(out);
    return out;
}

std::vector<std::uint8_t> MakeTestData(std::size_t size, std::uint32_t seed, int alphabet,
                                       int runChance) {
    // Same seed, size, alphabet and chance always give the same bytes, as the generator is a
    // 32-bit xorshift with no other input.
    std::uint32_t state = seed * 2654435761u + 1;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<std::uint8_t> out;
    out.reserve(size);
    while (out.size() < size) {
        // After the first 8 bytes, runChance percent of steps copy 1 to 24 earlier bytes from 1 to
        // 64 back; copying byte by byte lets a short distance repeat a pattern, so back 1 repeats
        // the last byte.
        if (runChance > 0 && out.size() > 8 && static_cast<int>(next() % 100) < runChance) {
            const std::size_t back = 1 + next() % std::min<std::size_t>(out.size(), 64);
            const std::size_t len = 1 + next() % 24;
            for (std::size_t k = 0; k < len && out.size() < size; ++k) {
                out.push_back(out[out.size() - back]);
            }
        } else {
            // Other bytes are drawn from 0 to alphabet - 1.
            out.push_back(static_cast<std::uint8_t>(next() % static_cast<std::uint32_t>(alphabet)));
        }
    }
    return out;
}

}  // namespace wf::test
