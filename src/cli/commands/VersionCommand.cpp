/*
 * Prints the program name and version and always succeeds.
 */
#include <ostream>

#include "cli/commands/Commands.h"

namespace wf::cli {

int RunVersion(CliContext& ctx) {
    ctx.out << "wrenfield-cli 0.1\n";
    return kExitOk;
}

}  // namespace wf::cli
