#pragma once
// The command table of wrenfield-cli. Each command lives in a file of its own under
// commands/ and is listed once in kCliCommands (CliCommands.cpp).

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wf::cli {

/// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// Options that come before the command name.
struct GlobalOptions {
    std::string logFile;  ///< --log FILE
    bool sci01 = false;   ///< --sci01
};

/// What a command runs with: its arguments (after the command name) and the streams.
struct CliContext {
    GlobalOptions global;
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
};

/// One command of the tool.
struct CliCommand {
    const char* name;
    const char* usage;    ///< the argument synopsis shown by --help
    const char* summary;  ///< one line for the command list
    int (*run)(CliContext& ctx);
};

/// Every command, in the order --help lists them.
std::span<const CliCommand> CliCommands();

/// Runs the tool on a full argument list (without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace wf::cli
