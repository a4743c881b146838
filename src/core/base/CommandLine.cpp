/*
 * Splits the command line in one pass into the log file's name and the plain arguments; each
 * public function reruns that pass on its input.
 */
#include "core/base/CommandLine.h"

#include <string_view>

#include "core/base/FileIo.h"

namespace wf {
namespace {

bool IsLogOption(std::string_view arg) {
    return arg.size() == 4 && (arg[0] == '-' || arg[0] == '/') &&
           EqualsNoCase(arg.substr(1), "log");
}

// A lone "-" is not an option and so counts as a plain argument; "/log" is the only option that
// can start with a slash.
bool IsOption(std::string_view arg) {
    return (arg.size() > 1 && arg[0] == '-') || IsLogOption(arg);
}

/// The roles of the arguments: the log file's name and the plain arguments (the first is the
/// game).
struct ParsedArgs {
    std::optional<std::string> logFile;
    std::vector<std::string> plain;
};

ParsedArgs Parse(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    bool armed = false;
    for (const std::string& arg : args) {
        const bool option = IsOption(arg);
        if (armed && !option) {
            parsed.logFile = arg;
        } else if (!option) {
            parsed.plain.push_back(arg);
        }
        // armed holds only for the argument right after a log option. For example {"/log",
        // "out.txt", "game"} gives log file out.txt and plain {game}. With {"-log", "-x", "a"}, -x
        // disarms it, so there is no log file and a is plain.
        armed = IsLogOption(arg);
    }
    return parsed;
}

}  // namespace

std::optional<std::string> LogFileFromArgs(const std::vector<std::string>& args) {
    return Parse(args).logFile;
}

std::optional<std::string> GameArgFromArgs(const std::vector<std::string>& args) {
    std::vector<std::string> plain = Parse(args).plain;
    if (plain.empty()) return std::nullopt;
    return plain.front();
}

std::vector<std::string> PlainArgsFromArgs(const std::vector<std::string>& args) {
    return Parse(args).plain;
}

}  // namespace wf
