#pragma once
// The order "Compile all" takes a game's scripts in: a script must be compiled after the
// scripts it uses, since it learns their classes from what they stored when they compiled.

#include <filesystem>
#include <vector>

#include "core/resources/GameFolder.h"

namespace wf {

/// `sources` reordered so that each script comes after the scripts it uses that are among
/// them; scripts that need no moving keep their order. A source that cannot be read or parsed
/// keeps its place (compiling it reports why), and scripts that use each other round a circle
/// keep their given order among themselves.
std::vector<std::filesystem::path> InCompileOrder(
    const GameFolder& game, const std::vector<std::filesystem::path>& sources);

}  // namespace wf
