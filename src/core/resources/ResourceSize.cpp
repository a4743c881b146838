/*
 * Formats a byte count as kilobytes with two decimals, rounding on the third: 1536 bytes gives
 * "1.50KB".
 */
#include "core/resources/ResourceSize.h"

#include <cstdio>

namespace wf {

std::string FormatResourceSize(std::uint32_t bytes) {
    std::uint32_t whole = bytes / 1024;
    std::uint32_t rest = bytes % 1024;
    std::uint32_t hundredths = rest * 100 / 1024;
    std::uint32_t thousandths = rest * 1000 / 1024;
    if (thousandths > 10 * hundredths + 5) ++hundredths;  // round the third decimal
    // With 1023 bytes, hundredths 99 rounds up to 100, which becomes "1.00KB".
    if (hundredths == 100) {
        hundredths = 0;
        ++whole;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%u.%02uKB", whole, hundredths);
    return text;
}

}  // namespace wf
