#pragma once
// Display names of resources: game.ini holds them in the section of the type's Name under the
// key "n%03d"; a resource without an entry is called by that key. Names the user gives may
// hold only letters, digits, spaces, '-' and '_'.

#include <string>
#include <string_view>

#include "core/resources/ResourceType.h"

namespace wf {

class IniFile;

/// Longest resource name read from game.ini.
inline constexpr std::size_t kMaxResourceNameLength = 200;

/// The game.ini key and default name of a number: "n%03d" (n005).
std::string DefaultResourceName(int number);
/// The name of a resource in a parsed game.ini (null: no game.ini); "" for unnamed types.
std::string ResourceNameIn(const IniFile* ini, ResourceType type, int number);
/// True when a name consists only of letters, digits, spaces, '-' and '_'.
bool IsValidResourceName(std::string_view name);
/// The warning shown for a name that is not valid.
std::string InvalidResourceNameMessage(std::string_view name);

}  // namespace wf
