#pragma once
// The three coordinate forms of the pic byte stream, shared by the reader and the writer:
// absolute (3 bytes), short relative (1 byte) and medium relative (2 bytes).

#include <cstdint>
#include <cstdlib>

namespace wf {

/// The form a step between two points is written in; larger forms take any smaller step.
enum class EncodingKind : std::uint8_t { Short = 0, Medium = 1, Absolute = 2 };

/// The smallest form the writer uses for a step of (dx, dy).
inline EncodingKind EncodingFor(int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax <= 6 && ay <= 7) return EncodingKind::Short;
    if (ax >= 128 || ay >= 112) return EncodingKind::Absolute;
    return EncodingKind::Medium;
}

/// Largest values an absolute point can hold with its first byte below 0xF0.
inline constexpr int kAbsoluteMaxX = 0xEFF;
inline constexpr int kAbsoluteMaxY = 0xFFF;

/// The three bytes of an absolute point (x 0..0xEFF, y 0..0xFFF).
inline void EncodeAbsolute(int x, int y, std::uint8_t out[3]) {
    out[0] = static_cast<std::uint8_t>(((x >> 4) & 0xF0) | ((y >> 8) & 0x0F));
    out[1] = static_cast<std::uint8_t>(x & 0xFF);
    out[2] = static_cast<std::uint8_t>(y & 0xFF);
}
/// The point of three absolute-form bytes.
inline void DecodeAbsolute(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, int& x, int& y) {
    x = b1 | ((b0 & 0xF0) << 4);
    y = b2 | ((b0 & 0x0F) << 8);
}

/// The short-form byte of a step with |dx| <= 7 and |dy| <= 7.
inline std::uint8_t EncodeShort(int dx, int dy) {
    return static_cast<std::uint8_t>((dx < 0 ? 0x80 : 0) | ((std::abs(dx) & 7) << 4) |
                                     (dy < 0 ? 0x08 : 0) | (std::abs(dy) & 7));
}
/// The step of a short-form byte.
inline void DecodeShort(std::uint8_t b, int& dx, int& dy) {
    dx = (b >> 4) & 7;
    if (b & 0x80) dx = -dx;
    dy = b & 7;
    if (b & 0x08) dy = -dy;
}

/// The two medium-form bytes (y byte, then x byte) of a step with |dx| < 128, |dy| < 128.
inline void EncodeMedium(int dx, int dy, std::uint8_t out[2]) {
    out[0] = static_cast<std::uint8_t>((dy < 0 ? 0x80 : 0) | (std::abs(dy) & 0x7F));
    out[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(dx));
}
/// The step of the two medium-form bytes.
inline void DecodeMedium(std::uint8_t yb, std::uint8_t xb, int& dx, int& dy) {
    dy = yb & 0x7F;
    if (yb & 0x80) dy = -dy;
    dx = static_cast<std::int8_t>(xb);
}

}  // namespace wf
