#include <array>

#include "commands/Commands.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
    CliCommand{"pic-from-image",
               "IMAGE -o FILE [--brightness N] [--contrast N] [--saturation N] "
               "[--palette half-tone|solid|smooth|palette0] [--colours 1..40] "
               "[--matching rgb|hsl|special|weighted|mix] [--no-scale] [--ignore-white-edges] "
               "[--preview PNG]",
               "convert an image (PNG, JPEG, BMP, GIF) into a pic resource file", RunPicFromImage},
};
}  // namespace

std::span<const CliCommand> CliCommands() { return kCommands; }

}  // namespace wf::cli
