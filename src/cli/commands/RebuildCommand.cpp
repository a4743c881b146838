/*
 * Rebuilds the game's resource map through the map's Rebuild and prints a summary of what the
 * RebuildPlan recorded. A failure exits through ExitWith.
 */
#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"

namespace wf::cli {

int RunRebuild(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "rebuild", kRebuildUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    RebuildPlan done;
    if (Result r = game.map.Rebuild(&done); !r) return ExitWith(ctx, r);
    ctx.out << RebuildSummary(done) << "\n";
    return kExitOk;
}

}  // namespace wf::cli
