#pragma once
// The folders of data the program ships: `include` (the system headers every game script
// includes), `Template` (the game "Create new game" copies) and `Samples`. They sit together
// in one program data folder, found beside the program, in an installed tree's
// share/wrenfield, or, for a program run from its build tree, in the build tree's `data`.

#include <filesystem>

namespace wf {

/// Name of the folder of system headers inside the program data folder.
inline constexpr const char* kIncludeFolderName = "include";
/// Name of the new-game template's folder inside the program data folder.
inline constexpr const char* kTemplateFolderName = "Template";
/// Name of the samples folder inside the program data folder.
inline constexpr const char* kSamplesFolderName = "Samples";
/// The header every game script includes; its presence marks a program data folder.
inline constexpr const char* kSystemHeaderName = "sci.sh";

/// The folder of the running program.
std::filesystem::path ExecutableFolder();

/// The program data folder for a program in `programFolder`: the first of the program folder
/// itself, programFolder/../share/wrenfield, and a `data` folder in the program folder or one
/// of its three nearest parents, that holds include/sci.sh. Empty when none does.
std::filesystem::path FindProgramDataFolder(const std::filesystem::path& programFolder);

/// The program data folder of the running program, or its own folder when none is found.
std::filesystem::path ProgramDataFolder();

}  // namespace wf
