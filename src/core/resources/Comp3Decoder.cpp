/*
 * Decodes Comp3 LZW codes into bytes on demand. ReadCode takes the next code of the current width
 * from the bit stream. Produce expands each code onto a stack through the prefix and suffix
 * tables, then pops the bytes into the caller's buffer. All progress lives in members: the bit
 * position, the width, how full the table is and the pending stack. Produce can therefore stop
 * partway through an expansion and resume on the next Read or Skip, and Reset must run before the
 * first call.
 */
#include "core/resources/Comp3Decoder.h"

namespace wf {
namespace {
constexpr unsigned kResetCode = 0x100;
constexpr unsigned kEndCode = 0x101;
constexpr unsigned kFirstEntry = 0x102;
constexpr unsigned kMaxWidth = 12;
constexpr unsigned kChainEnd = 0x1004;
}  // namespace

void Comp3Decoder::Reset(std::span<const std::uint8_t> input) {
    input_ = input;
    bitPos_ = 0;
    width_ = 9;
    limit_ = 0x1FF;
    next_ = kFirstEntry;
    mode_ = Mode::FirstCode;
    code_ = 0;
    previous_ = 0;
    lastByte_ = 0;
    stackTop_ = 0;
    // A damaged stream can reach entries it never defined; clearing them makes its bytes
    // depend on this input only, not on what the decoder read before.
    suffix_.fill(0);
    prefix_.fill(0);
}

unsigned Comp3Decoder::ReadCode() {
    const std::size_t at = bitPos_ >> 3;
    const std::size_t n = input_.size();
    // Bytes past the end of the input read as zero, so a truncated stream keeps yielding codes
    // until the caller's count stops it.
    const std::uint32_t v = (std::uint32_t{at < n ? input_[at] : std::uint8_t{0}} << 16) |
                            (std::uint32_t{at + 1 < n ? input_[at + 1] : std::uint8_t{0}} << 8) |
                            std::uint32_t{at + 2 < n ? input_[at + 2] : std::uint8_t{0}};
    // Three bytes always cover a code, because the bit offset is at most 7 and the width at most
    // 12. With bitPos_ 13 and width 9, for example, the code comes from byte 1, shifted by 24 - 5
    // - 9 = 10 and masked with 0x1FF.
    const unsigned code = (v >> (24 - (bitPos_ & 7) - width_)) & ((1u << width_) - 1);
    bitPos_ += width_;
    return code;
}

std::size_t Comp3Decoder::Produce(std::uint8_t* dest, std::size_t count) {
    std::size_t produced = 0;
    if (count == 0) return 0;
    for (;;) {
        if (mode_ == Mode::Ended) return produced;
        if (mode_ != Mode::OutputPending) {
            const unsigned c = ReadCode();
            if (c == kEndCode) {
                mode_ = Mode::Ended;
                return produced;
            }
            // The first code after a start or a reset is a literal byte and adds no table entry.
            if (mode_ == Mode::FirstCode) {
                const auto byte = static_cast<std::uint8_t>(c);
                if (dest) dest[produced] = byte;
                ++produced;
                previous_ = c;
                lastByte_ = byte;
                mode_ = Mode::Normal;
                if (produced == count) return produced;
                continue;
            }
            // A reset code restarts the table at 9 bits without moving the bit position.
            if (c == kResetCode) {
                width_ = 9;
                limit_ = 0x1FF;
                next_ = kFirstEntry;
                mode_ = Mode::FirstCode;
                continue;
            }
            code_ = c;
            unsigned x = c;
            // A code not yet in the table is the previous string plus its own first byte, so that
            // byte is pushed and the previous code is expanded.
            if (c >= next_) {
                stack_[stackTop_++] = lastByte_;
                x = previous_;
            }
            // Damaged streams can make the prefix chain loop; the stack bounds the walk.
            while (x > 0xFF && x < kChainEnd && stackTop_ < kStackSize - 1) {
                stack_[stackTop_++] = suffix_[x];
                x = prefix_[x];
            }
            // The walk ends on a literal, the string's first byte; it is pushed last so that it
            // comes out first.
            lastByte_ = static_cast<std::uint8_t>(x);
            stack_[stackTop_++] = lastByte_;
        }
        // Deliver the expansion; stop with it pending when the request is filled.
        while (stackTop_ > 0) {
            const std::uint8_t byte = stack_[--stackTop_];
            if (dest) dest[produced] = byte;
            if (++produced == count) {
                // This also fires on an expansion's last byte, which defers the table step to the
                // next call; code_ keeps the code for that step.
                mode_ = Mode::OutputPending;
                return produced;
            }
        }
        mode_ = Mode::Normal;
        // The new entry is the previous string plus the first byte of this one. Once next_ passes
        // 0xFFF at 12 bits, the table stops growing.
        if (next_ <= limit_) {
            suffix_[next_] = lastByte_;
            prefix_[next_] = static_cast<std::uint16_t>(previous_);
            ++next_;
            // The width grows one entry early. When next_ reaches 0x1FF, codes become 10 bits and
            // limit_ becomes 0x3FF.
            if (next_ == limit_ && width_ < kMaxWidth) {
                ++width_;
                limit_ = limit_ * 2 + 1;
            }
        }
        previous_ = code_;
    }
}

}  // namespace wf
