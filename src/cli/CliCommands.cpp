#include <array>

#include "commands/Commands.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
    CliCommand{"pic",
               "GAME NUMBER (--commands | --png FILE [--screen visual|priority|control] "
               "[--upto N] [--scale K] | --serialize FILE)",
               "list a pic's commands, render a screen as PNG, or write the pic back", RunPic},
};
}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

}  // namespace wf::cli
