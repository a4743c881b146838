#pragma once
// Comp3Decoder: the SCI01 "Comp3" LZW format (method 2 of SCI01 games), read most significant
// bit first with codes of 9 to 12 bits. Reads are resumable: each Read continues the code
// stream where the previous one stopped, keeping any bytes of a half-delivered code for the
// next call. The pic reorder decoder reads one stream in several pieces this way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wf {

/// A resumable Comp3 stream over one input.
class Comp3Decoder {
  public:
    /// Starts decoding `input` from its first bit. The input must outlive the reads.
    void Reset(std::span<const std::uint8_t> input);

    /// Fills `dest` with the next bytes of the stream; returns how many were produced, which is
    /// less than dest.size() only once the end code has been read. Never fails: a stream that
    /// runs out reads as zero bits.
    std::size_t Read(std::span<std::uint8_t> dest) { return Produce(dest.data(), dest.size()); }
    /// Consumes `count` bytes of the stream without storing them; returns how many there were.
    std::size_t Skip(std::size_t count) { return Produce(nullptr, count); }

    /// True once the end code has been read.
    bool Ended() const { return mode_ == Mode::Ended; }

  private:
    enum class Mode { FirstCode, Normal, OutputPending, Ended };
    static constexpr std::size_t kDictionarySize = 4100;
    static constexpr std::size_t kStackSize = 4116;

    std::size_t Produce(std::uint8_t* dest, std::size_t count);
    unsigned ReadCode();

    std::span<const std::uint8_t> input_;
    std::size_t bitPos_ = 0;
    unsigned width_ = 9;
    unsigned limit_ = 0x1FF;
    unsigned next_ = 0x102;
    Mode mode_ = Mode::FirstCode;
    unsigned code_ = 0;  ///< the code being delivered, for the table step after its bytes
    unsigned previous_ = 0;
    std::uint8_t lastByte_ = 0;
    std::size_t stackTop_ = 0;
    std::array<std::uint8_t, kStackSize> stack_{};
    std::array<std::uint8_t, kDictionarySize> suffix_{};
    std::array<std::uint16_t, kDictionarySize> prefix_{};
};

}  // namespace wf
