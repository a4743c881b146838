#include <array>

#include "commands/Commands.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
    CliCommand{"encode-bmp", kEncodeBmpUsage, "hide a resource file in an 8-bit bitmap",
               RunEncodeBmp},
    CliCommand{"decode-bmp", kDecodeBmpUsage, "take the resource hidden in a bitmap out as a file",
               RunDecodeBmp},
};
}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

}  // namespace wf::cli
