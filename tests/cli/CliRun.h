#pragma once
// Runs the command-line tool in-process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace wf::cli {

/// The exit status and the two streams of one run.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

/// Runs wrenfield-cli with the given arguments (without the program name).
inline CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace wf::cli
