#pragma once
// Case folding for names in game files: ASCII letters only, independent of the C locale, so a
// name compares the same way on every machine (RESOURCE.MAP, game.ini keys, type names).

#include <string>
#include <string_view>

namespace wf {

/// The lower-case form of an ASCII letter; any other byte unchanged.
inline constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// A copy of `text` with its ASCII letters in lower case.
inline std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

/// True when two names are equal without regard to ASCII case.
inline constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace wf
