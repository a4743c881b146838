#pragma once
// Creating a new game: the template game beside the program is copied into a new folder and
// given its name in game.ini. The copy is made in a staging folder beside the target and
// renamed into place, so a failed copy leaves no half-made game.
//
// The original interpreter is a DOS program, so outside Windows a new game is given ScummVM
// as its interpreter (game.ini's Executable) when ScummVM is installed.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace wf {

/// Longest folder path and game name a new game takes.
inline constexpr std::size_t kMaxNewGamePathLength = 259;

/// The question asked before creating a game in a folder that already exists.
std::string FolderExistsQuestion(const std::filesystem::path& folder);

/// True when `folder` exists and holds anything.
bool FolderHasContent(const std::filesystem::path& folder);

/// The Executable a new game is given: "scummvm" when a program of that name is in one of
/// `searchPath`'s folders (outside Windows), else empty (the game keeps the default).
std::string NewGameExecutable(const std::vector<std::filesystem::path>& searchPath);

/// Copies the template folder's whole contents into `folder` and writes `name` as the game's
/// Name in its game.ini, and, unless the template names one, NewGameExecutable of the program
/// search path as its Executable. A missing or empty `folder` receives the copy whole; a folder
/// with contents is only written into when `intoExisting` is set (the user agreed), and then the
/// template's files replace those of the same name.
Result CreateNewGame(const std::filesystem::path& templateFolder,
                     const std::filesystem::path& folder, std::string_view name,
                     bool intoExisting = false);

}  // namespace wf
