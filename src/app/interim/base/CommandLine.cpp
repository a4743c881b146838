#include "base/CommandLine.h"

#include <cctype>

namespace wf {

namespace {
bool IsOption(const std::string& arg) { return !arg.empty() && (arg[0] == '/' || arg[0] == '-'); }
bool IsLogOption(const std::string& arg) {
    if (!IsOption(arg) || arg.size() != 4) return false;
    std::string rest;
    for (char c : arg.substr(1)) rest += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return rest == "log";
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
