#pragma once
// Interim copy of core's command-line rules, used only until core provides base/CommandLine.h.

#include <optional>
#include <string>
#include <vector>

namespace wf {

/// The log file named by "/log FILE" or "-log FILE" (option compared without case).
std::optional<std::string> LogFileFromArgs(const std::vector<std::string>& args);
/// The first argument that is neither the log option nor its file.
std::optional<std::string> GameArgFromArgs(const std::vector<std::string>& args);

}  // namespace wf
