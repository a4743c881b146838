/*
 * Formats printf-style into a std::string by measuring the output first and then writing it.
 */
#include "app/base/Text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace wf::app {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call consumes its list, so it gets a copy and the original stays for the
    // writing pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    return out;
}

}  // namespace wf::app
