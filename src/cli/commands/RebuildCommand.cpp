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
    CliGame game(ctx);
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    // Rebuild reports its failures through the message sink.
    RebuildPlan done;
    if (!game.map.Rebuild(true, &done)) return kExitFailure;
    ctx.out << RebuildSummary(done) << "\n";
    return kExitOk;
}

}  // namespace wf::cli
