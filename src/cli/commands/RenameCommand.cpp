#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceName.h"

namespace wf::cli {

// Renames one resource: GAME TYPE NUMBER NAME. The rename goes through the game folder's
// RenameResource, and its result becomes the exit status.
int RunRename(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({});
    if (!args.Ok() || args.Positional().size() != 4) {
        return UsageError(ctx, "rename", kRenameUsage, args.Error());
    }
    auto type = ParseTypeArg(ctx, args.Positional()[1]);
    auto number = type ? ParseNumberArg(ctx, args.Positional()[2]) : std::nullopt;
    if (!number) return UsageError(ctx, "rename", kRenameUsage);
    const std::string& name = args.Positional()[3];
    // The type and the name are both checked before the game is opened, so bad input fails without
    // opening it.
    if (!IsNamedType(*type)) {
        ctx.err << "wrenfield-cli: resources of type " << TypeIndex(*type) << " have no names\n";
        return kExitFailure;
    }
    if (!IsValidResourceName(name)) {
        ctx.err << InvalidResourceNameMessage(name) << "\n";
        return kExitFailure;
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    return ExitWith(ctx, game.map.Game().RenameResource(*type, *number, name));
}

}  // namespace wf::cli
