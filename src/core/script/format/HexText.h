#pragma once
// Number formatting shared by the script listings: lower-case hexadecimal with a minimum
// number of digits, appended to a text without going through a stream.

#include <cstdint>
#include <string>

namespace wf {

/// Appends `value` in lower-case hexadecimal with at least `minDigits` digits.
inline void AppendHex(std::string& out, std::uint32_t value, int minDigits = 1) {
    char buf[8];
    int n = 0;
    do {
        buf[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 8);
    for (int i = n; i < minDigits; ++i) out.push_back('0');
    while (n > 0) out.push_back(buf[--n]);
}

/// `value` in lower-case hexadecimal with at least `minDigits` digits.
inline std::string Hex(std::uint32_t value, int minDigits = 1) {
    std::string s;
    AppendHex(s, value, minDigits);
    return s;
}

}  // namespace wf
