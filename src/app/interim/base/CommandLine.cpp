#include "base/CommandLine.h"

#include <cctype>

namespace wf {

namespace {
// "-x" and "--x" are options; so is "/x", but only without a further '/', so that an absolute
// path such as /home/me/game stays a file argument.
bool IsOption(const std::string& arg) {
    if (arg.size() < 2) return false;
    if (arg[0] == '-') return true;
    return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}
bool IsLogOption(const std::string& arg) {
    if (!IsOption(arg)) return false;
    std::string name = arg.substr(arg.compare(0, 2, "--") == 0 ? 2 : 1);
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "log";
}
}  // namespace

std::optional<std::string> LogFileFromArgs(const std::vector<std::string>& args) {
    bool armed = false;
    for (const auto& arg : args) {
        if (IsOption(arg)) {
            armed = IsLogOption(arg);
        } else if (armed) {
            return arg;
        }
    }
    return std::nullopt;
}

std::optional<std::string> GameArgFromArgs(const std::vector<std::string>& args) {
    bool armed = false;
    for (const auto& arg : args) {
        if (IsOption(arg)) {
            armed = IsLogOption(arg);
            continue;
        }
        if (armed) {
            armed = false;
            continue;
        }
        return arg;
    }
    return std::nullopt;
}

}  // namespace wf
