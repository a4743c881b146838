#pragma once
// The optional log file. Each message is printf output cut to 259 characters plus one line
// feed, with no time stamp or level. Nothing is written while no log file is open.

#include <filesystem>

#include "core/base/Result.h"

namespace wf {

/// Longest message text written to the log, before its line feed.
inline constexpr int kLogMessageMax = 259;

/// Creates (truncates) the log file; fails with the system's code.
Result OpenLogFile(const std::filesystem::path& path);
/// Closes the log file if one is open.
void CloseLogFile();
/// True while a log file is open.
bool LogIsOpen();
/// Formats a message printf-style and appends it to the log file as one line.
void LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace wf
