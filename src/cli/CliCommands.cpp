#include <array>

#include "commands/Commands.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
    CliCommand{"text", "GAME NUMBER [--serialize FILE]",
               "print the strings of a text resource, one per line, numbered", RunText},
    CliCommand{"vocab", "GAME [--lookup WORD] [--serialize FILE]",
               "print every parser word with its group and classes, or look one word up", RunVocab},
};
}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

}  // namespace wf::cli
