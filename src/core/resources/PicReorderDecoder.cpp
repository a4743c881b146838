#include "core/resources/PicReorderDecoder.h"

#include <array>

#include "core/resources/Comp3Decoder.h"

namespace wf {
namespace {

constexpr long kPaletteMapSize = 256;
constexpr long kPaletteStart = 262;   // after 0xFE 0x02, the map and four zero bytes
constexpr long kPaletteBytes = 1024;  // 256 entries of 4 bytes
constexpr long kCommandsStart = kPaletteStart + kPaletteBytes;  // 1286

/// The output with every access checked: positions outside it are dropped or read as 0.
class Output {
  public:
    Output(std::span<std::uint8_t> out, Comp3Decoder& stream) : out_(out), stream_(stream) {}

    long Size() const { return static_cast<long>(out_.size()); }
    bool Inside(long at) const { return at >= 0 && at < Size(); }
    void Put(long at, std::uint8_t byte) {
        if (Inside(at)) out_[static_cast<std::size_t>(at)] = byte;
    }
    std::uint8_t Get(long at) const { return Inside(at) ? out_[static_cast<std::size_t>(at)] : 0; }

    /// Reads `count` stream bytes to out[at..]; a negative count reads nothing. Bytes that
    /// fall outside the output are still consumed, so the stream stays in step.
    void ReadTo(long at, long count) {
        if (count <= 0) return;
        if (at >= 0 && at + count <= Size()) {
            stream_.Read(
                out_.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(count)));
            return;
        }
        std::array<std::uint8_t, 256> chunk;
        while (count > 0) {
            const long piece = count < 256 ? count : 256;
            const std::size_t got =
                stream_.Read(std::span(chunk).first(static_cast<std::size_t>(piece)));
            for (std::size_t k = 0; k < got; ++k) Put(at + static_cast<long>(k), chunk[k]);
            if (got < static_cast<std::size_t>(piece)) return;
            at += piece;
            count -= piece;
        }
    }
    /// The next single stream byte (0 once the stream has ended).
    std::uint8_t NextByte() {
        std::uint8_t b = 0;
        stream_.Read(std::span(&b, 1));
        return b;
    }

  private:
    std::span<std::uint8_t> out_;
    Comp3Decoder& stream_;
};

}  // namespace

void PicReorderDecoder::Decode(std::span<const std::uint8_t> input,
                               std::span<std::uint8_t> output) {
    Comp3Decoder stream;
    stream.Reset(input);
    Output out(output, stream);
    const long size = out.Size();

    std::array<std::uint8_t, 6> header{};
    stream.Read(header);
    for (long k = 0; k < 6; ++k) out.Put(k, header[static_cast<std::size_t>(k)]);
    const long viewSize = header[0] | (header[1] << 8);
    const long viewStart = header[2] | (header[3] << 8);
    const long cdataSize = header[4] | (header[5] << 8);

    // The embedded cel command: 0xFE 0x01, three zero bytes, the cel size + 8, its header.
    const std::array<std::uint8_t, 5> celCommand = {0xFE, 0x01, 0, 0, 0};
    for (long k = 0; k < 5; ++k) out.Put(viewStart + k, celCommand[static_cast<std::size_t>(k)]);
    const long celLength = viewSize + 8;
    out.Put(viewStart + 5, static_cast<std::uint8_t>(celLength & 0xFF));
    out.Put(viewStart + 6, static_cast<std::uint8_t>((celLength >> 8) & 0xFF));
    out.ReadTo(viewStart + 7, 7);
    out.Put(viewStart + 14, 0);
    const long celStart = viewStart + 15;
    const long celEnd = celStart + viewSize;

    // The palette command with an identity palette map.
    out.Put(0, 0xFE);
    out.Put(1, 0x02);
    for (long j = 0; j < kPaletteMapSize; ++j) out.Put(2 + j, static_cast<std::uint8_t>(j));
    for (long k = 258; k < kPaletteStart; ++k) out.Put(k, 0);
    out.ReadTo(kPaletteStart, kPaletteBytes);

    if (viewStart != kCommandsStart) out.ReadTo(kCommandsStart, viewStart - kCommandsStart);
    if (celEnd != size) out.ReadTo(celEnd, size - celEnd);
    out.ReadTo(celEnd - cdataSize, cdataSize);

    // Expand the cel: run bytes come from the stream, their pixels from the colour data.
    long r = celEnd - cdataSize;
    long w = celStart;
    const long stop = celEnd < size ? celEnd : size;
    while (w < stop) {
        const std::uint8_t c = out.NextByte();
        out.Put(w++, c);
        long copy = 0;
        if (c <= 0x80) {
            copy = c;
        } else if (c <= 0xC0) {
            copy = 1;
        }
        for (; copy > 0 && w < size; --copy) out.Put(w++, out.Get(r++));
    }
}

}  // namespace wf
