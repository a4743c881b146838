#pragma once
// Finding an installed program the way a shell does: the folders of PATH, in order, and then
// /usr/games, where Debian installs games such as ScummVM and which not every user has on PATH.

#include <filesystem>
#include <string_view>
#include <vector>

namespace wf {

/// The folders of PATH in order, then /usr/games.
std::vector<std::filesystem::path> ProgramSearchPath();

/// The path of the first file `name` in `folders` that may be executed; empty when none is.
std::filesystem::path FindProgram(std::string_view name,
                                  const std::vector<std::filesystem::path>& folders);

}  // namespace wf
