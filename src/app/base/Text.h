#pragma once
// printf-style formatting of the system's message texts.

#include <string>

namespace wf::app {

/// Formats a message printf-style (the system's texts are printf formats).
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace wf::app
