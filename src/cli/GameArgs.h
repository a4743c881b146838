#pragma once
// What the game commands share: opening the game a command names (a folder or a path to its
// resource.map), reading type and number arguments, and printing the resource layer's user
// messages on stderr.

#include <optional>
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "core/base/MessageSink.h"
#include "core/resources/ResourceMap.h"

namespace wf::cli {

/// Prints each user message of the resource layer as a line on a stream.
class StreamSink : public MessageSink {
  public:
    explicit StreamSink(std::ostream& os) : os_(os) {}
    void Warning(const std::string& text) override { os_ << text << "\n"; }

  private:
    std::ostream& os_;
};

/// A game opened for one command: the map with the command's settings and message sink.
struct CliGame {
    explicit CliGame(CliContext& ctx) : sink(ctx.err) { map.SetMessageSink(&sink); }
    StreamSink sink;
    ResourceMap map;
};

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
/// when given); prints "Resource not found." when there is none.
std::optional<ResourceBlob> FindCurrent(CliContext& ctx, CliGame& game, ResourceType type,
                                        int number, std::optional<int> package = std::nullopt);

/// A package number 1..63; prints the problem.
std::optional<int> ParsePackageArg(CliContext& ctx, const std::string& arg);

}  // namespace wf::cli
