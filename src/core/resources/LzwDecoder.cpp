#include "core/resources/LzwDecoder.h"

#include <cstring>

namespace wf {
namespace {
constexpr std::uint32_t kResetCode = 0x100;
constexpr std::uint32_t kEndCode = 0x101;
constexpr std::uint32_t kFirstEntry = 0x102;
constexpr unsigned kMinWidth = 9;
constexpr unsigned kMaxWidth = 12;
}  // namespace

void LzwDecoder::Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    const std::uint8_t* in = input.data();
    const std::size_t n = input.size();
    std::uint8_t* out = output.data();
    const std::size_t outSize = output.size();

    std::size_t i = 0;  // byte index of the next code
    unsigned b = 0;     // bit offset inside input[i]
    unsigned width = kMinWidth;
    std::uint32_t mask = 0x1FF;
    std::uint32_t limit = 0x200;
    std::uint32_t next = kFirstEntry;
    std::uint32_t lastLength = 0;
    std::size_t o = 0;

    while (i < n) {
        std::uint32_t v;
        if (i + 2 < n) {
            v = (in[i] | (std::uint32_t{in[i + 1]} << 8) | (std::uint32_t{in[i + 2]} << 16)) >> b;
        } else {
            v = in[i] >> b;
            if (i + 1 < n) v |= std::uint32_t{in[i + 1]} << (8 - b);
        }
        const std::uint32_t code = v & mask;
        b += width;
        i += b >> 3;
        b &= 7;

        if (code == kEndCode) break;
        if (code == kResetCode) {
            width = kMinWidth;
            mask = 0x1FF;
            limit = 0x200;
            next = kFirstEntry;
            continue;
        }
        if (code < kResetCode) {
            lastLength = 1;
            if (o < outSize) out[o++] = static_cast<std::uint8_t>(code);
        } else if (code < next) {
            const std::uint32_t len = std::uint32_t{length_[code]} + 1;
            lastLength = len;
            const std::size_t room = outSize - o;
            const std::size_t count = len < room ? len : room;
            const std::size_t from = start_[code];
            // An entry always starts before the current position, so the source stays inside
            // the bytes already written. Overlapping copies must go forward a byte at a time:
            // that is what lets the newest entry repeat its own first byte.
            if (count != 0 && from + count <= o) {
                std::memcpy(out + o, out + from, count);
            } else {
                for (std::size_t k = 0; k < count; ++k) out[o + k] = out[from + k];
            }
            o += count;
        }
        // Table step, also for codes that name no entry yet.
        if (next == limit) {
            if (width == kMaxWidth) continue;
            ++width;
            mask = mask * 2 + 1;
            limit *= 2;
        }
        // A copy cut short at the end of the output can leave lastLength above o; nothing is
        // written after that, so the entry only needs to stay inside the buffer.
        start_[next] = o >= lastLength ? static_cast<std::uint32_t>(o - lastLength) : 0;
        length_[next] = static_cast<std::uint16_t>(lastLength);
        ++next;
    }
}

}  // namespace wf
