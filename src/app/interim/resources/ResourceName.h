#pragma once
// Interim copy of part of core's module, used by the app build only while core lacks it.
// Names the user gives resources may hold only letters, digits, spaces, '-' and '_'.

#include <string>
#include <string_view>

namespace wf {

/// The game.ini key and default name of a number: "n%03d" (n005).
std::string DefaultResourceName(int number);
/// True when a name consists only of letters, digits, spaces, '-' and '_'.
bool IsValidResourceName(std::string_view name);
/// The warning shown for a name that is not valid.
std::string InvalidResourceNameMessage(std::string_view name);

}  // namespace wf
