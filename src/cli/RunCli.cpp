/*
 * Runs one call of the command-line tool. Global options come first, the next word must name a
 * command from CliCommands, and every later word becomes that command's argument. The return value
 * is the exit status, with kExitUsage for usage problems. A --log file is opened only once the
 * command and any --help are settled, and it is closed after the command returns.
 */
#include <ostream>

#include "cli/CliCommand.h"
#include "core/base/Log.h"

namespace wf::cli {
namespace {

void PrintUsage(std::ostream& os) {
    os << "usage: wrenfield-cli [--log FILE] [--sci01] COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : CliCommands()) {
        // A command with an empty usage string gets no space before it.
        os << "  " << c.name << (c.usage[0] ? " " : "") << c.usage << "\n      " << c.summary
           << "\n";
    }
    os << "\n'wrenfield-cli COMMAND --help' shows one command's usage.\n";
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GlobalOptions global;
    std::size_t i = 0;
    // Global options end at the first word that is not one, so an option written after the command
    // belongs to the command.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--log") {
            if (i + 1 >= args.size()) {
                err << "wrenfield-cli: --log needs a file name\n";
                return kExitUsage;
            }
            global.logFile = args[++i];
        } else if (a == "--sci01") {
            global.sci01 = true;
        } else if (a == "--help" || a == "-h") {
            // Asked-for help goes to stdout with status ok, whereas a missing command prints the
            // same text on stderr with the usage status.
            PrintUsage(out);
            return kExitOk;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        PrintUsage(err);
        return kExitUsage;
    }
    const CliCommand* command = nullptr;
    for (const auto& c : CliCommands()) {
        // There is no break, so when two commands share a name the last one wins.
        if (args[i] == c.name) command = &c;
    }
    if (!command) {
        err << "wrenfield-cli: unknown command '" << args[i] << "'\n";
        PrintUsage(err);
        return kExitUsage;
    }
    CliContext ctx{global, {args.begin() + static_cast<long>(i) + 1, args.end()}, out, err};
    for (const auto& a : ctx.args) {
        // --help anywhere in the command's words, even as another option's value, prints the usage
        // before anything is opened.
        if (a == "--help" || a == "-h") {
            out << "usage: wrenfield-cli " << command->name << " " << command->usage << "\n  "
                << command->summary << "\n";
            return kExitOk;
        }
    }
    if (!global.logFile.empty()) {
        // A log file that cannot be opened is only reported, and the command still runs.
        if (Result r = OpenLogFile(global.logFile); !r) {
            err << "wrenfield-cli: Couldn't open log file: " << r.Text() << "\n";
        }
    }
    int status = command->run(ctx);
    CloseLogFile();
    return status;
}

}  // namespace wf::cli
