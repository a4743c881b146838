#pragma once
// The program's command line: the "log" option (written "/log" or "-log", any case) names the
// log file with the next argument that is not itself an option; any other argument disarms it.
// Arguments starting with "-" are options; one starting with "/" is an option only when it is
// "/log", because on this platform "/" also starts every absolute path.

#include <optional>
#include <string>
#include <vector>

namespace wf {

/// The log file the arguments name, if any ("/log out.txt" names out.txt; the last one wins).
std::optional<std::string> LogFileFromArgs(const std::vector<std::string>& args);

/// The first argument that is neither an option nor the log file's name: the game folder or
/// resource.map to open.
std::optional<std::string> GameArgFromArgs(const std::vector<std::string>& args);

/// Every argument that is neither an option nor the log file's name, in order: the game (or a
/// script source of it) and what to open in it.
std::vector<std::string> PlainArgsFromArgs(const std::vector<std::string>& args);

}  // namespace wf
