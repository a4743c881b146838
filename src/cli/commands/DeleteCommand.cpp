/*
 * Implements the delete command: it reads GAME TYPE NUMBER and an optional --package, opens the
 * game, finds the current copy of that resource and deletes it through the game's resource map.
 * The map's result becomes the exit status.
 */
#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"

namespace wf::cli {

int RunDelete(CliContext& ctx) {
    ArgList args(ctx.args, {"--package"});
    args.Allow({"--package"});
    if (!args.Ok() || args.Positional().size() != 3) {
        return UsageError(ctx, "delete", kDeleteUsage, args.Error());
    }
    auto type = ParseTypeArg(ctx, args.Positional()[1]);
    // When the type does not parse, the number is never parsed and stays empty, so the one check
    // below covers both arguments.
    auto number = type ? ParseNumberArg(ctx, args.Positional()[2]) : std::nullopt;
    if (!number) return UsageError(ctx, "delete", kDeleteUsage);
    std::optional<int> package;
    if (auto text = args.Value("--package")) {
        package = ParsePackageArg(ctx, *text);
        if (!package) return UsageError(ctx, "delete", kDeleteUsage);
    }

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    auto blob = FindCurrent(ctx, game, *type, *number, package);
    if (!blob) return kExitFailure;
    return ExitWith(ctx, game.map.Delete(*blob));
}

}  // namespace wf::cli
