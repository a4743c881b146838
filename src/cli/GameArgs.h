#pragma once
// What the game commands share: opening the game a command names (a folder or a path to its
// resource.map), reading type and number arguments, and printing a failure on stderr.

#include <optional>
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "core/resources/ResourceMap.h"

namespace wf::cli {

/// A game opened for one command: the map with the command's settings.
struct CliGame {
    ResourceMap map;
};

/// Prints a failure's text on stderr; gives kExitOk for a success and kExitFailure otherwise.
int ExitWith(CliContext& ctx, const Result& result);

/// Opens GAME (a folder, or a path whose file name is resource.map in any case) in `game`;
/// prints the problem and returns false when it is neither.
bool OpenGameArg(CliContext& ctx, const std::string& arg, CliGame& game);

/// A resource type from a lower-case type name or a number 0..31; prints the problem.
std::optional<ResourceType> ParseTypeArg(CliContext& ctx, const std::string& arg);

/// A resource number 0..999; prints the problem.
std::optional<int> ParseNumberArg(CliContext& ctx, const std::string& arg);

/// Prints "usage: wrenfield-cli NAME USAGE" on stderr and returns the usage exit status.
int UsageError(CliContext& ctx, const char* name, const char* usage,
               const std::string& problem = "");

}  // namespace wf::cli

namespace wf::cli {

/// The current copy of a resource (the first map entry of the type and number, in `package`
/// when given); prints "Resource not found." when there is none, or why it cannot be read.
std::optional<ResourceBlob> FindCurrent(CliContext& ctx, CliGame& game, ResourceType type,
                                        int number, std::optional<int> package = std::nullopt);

/// A package number 1..63; prints the problem.
std::optional<int> ParsePackageArg(CliContext& ctx, const std::string& arg);

}  // namespace wf::cli
