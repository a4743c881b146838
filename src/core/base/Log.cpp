/*
 * Keeps one process-wide stdio handle for the log, guarded by a mutex so opening, closing and
 * writing never overlap.
 */
#include "core/base/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace wf {
namespace {
std::FILE* g_log = nullptr;
std::mutex g_logMutex;  // the log is written from the UI thread, but be safe with workers
}  // namespace

Result OpenLogFile(const std::filesystem::path& path) {
    std::lock_guard lock(g_logMutex);
    // Reopening closes the old log first.
    if (g_log) std::fclose(g_log);
    g_log = std::fopen(path.c_str(), "wb");
    if (g_log) return Result::Success();
    return Result::FromErrno(errno ? errno : EIO, "Unable to write " + path.string());
}

void CloseLogFile() {
    std::lock_guard lock(g_logMutex);
    if (g_log) std::fclose(g_log);
    g_log = nullptr;
}

bool LogIsOpen() {
    std::lock_guard lock(g_logMutex);
    return g_log != nullptr;
}

void LogMessage(const char* format, ...) {
    std::lock_guard lock(g_logMutex);
    if (!g_log) return;
    char buf[kLogMessageMax + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the full length, so a 300-character message gives n = 300 and only its
    // first 259 characters are written.
    std::size_t len = n > kLogMessageMax ? kLogMessageMax : static_cast<std::size_t>(n);
    std::fwrite(buf, 1, len, g_log);
    std::fputc('\n', g_log);
    // Flushed after each line, so the line reaches the system even if the program stops.
    std::fflush(g_log);
}

}  // namespace wf
