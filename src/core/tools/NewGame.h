#pragma once
// Creating a new game: the template game beside the program is copied into a new folder and
// given its name in game.ini. The copy is made in a staging folder beside the target and
// renamed into place, so a failed copy leaves no half-made game.

#include <filesystem>
#include <string_view>

#include "core/base/Result.h"

namespace wf {

/// Longest folder path and game name a new game takes.
inline constexpr std::size_t kMaxNewGamePathLength = 259;

/// The question asked before creating a game in a folder that already exists.
std::string FolderExistsQuestion(const std::filesystem::path& folder);

/// True when `folder` exists and holds anything.
bool FolderHasContent(const std::filesystem::path& folder);

/// Copies the template folder's whole contents into `folder` and writes `name` as the game's
/// Name in its game.ini. A missing or empty `folder` receives the copy whole; a folder with
/// contents is only written into when `intoExisting` is set (the user agreed), and then the
/// template's files replace those of the same name.
Result CreateNewGame(const std::filesystem::path& templateFolder,
                     const std::filesystem::path& folder, std::string_view name,
                     bool intoExisting = false);

/// Turns a new game into one written in the C++ syntax: every script of its list is converted
/// into a ".scp" file beside its source and recorded as C++ syntax, and the game's language is
/// set to it. Fails with the first script that does not convert (the ones before it stay
/// converted).
Result ConvertNewGameToCpp(const std::filesystem::path& folder);

}  // namespace wf
