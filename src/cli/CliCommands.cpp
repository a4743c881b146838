#include <array>

#include "commands/Commands.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
};
}  // namespace

std::span<const CliCommand> CliCommands() { return kCommands; }

}  // namespace wf::cli
