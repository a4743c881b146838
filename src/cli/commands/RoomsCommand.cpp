/*
 * Lists the rooms of a game as tab-separated lines: room number, picture, every exit, layout group
 * and grid cell x and y. The game's scripts are first compiled into a browse snapshot. Its compile
 * errors go to the error stream, and the listing still follows.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/browse/ClassBrowser.h"
#include "core/rooms/RoomLayout.h"

namespace wf::cli {

int RunRooms(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({"--braces"});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "rooms", kRoomsUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    const auto snapshot = BuildSnapshot(GameBrowseInputs(game.map, args.Flag("--braces")));
    for (const CompileResult& e : snapshot->Errors()) {
        ctx.err << e.file << ": " << FormatCompileResult(e) << "\n";
    }
    RoomMap rooms = GatherRooms(*snapshot);
    const RoomLayout layout = LayOutRooms(rooms);
    // One line per entry of the room map, in the map's iteration order; the group comes from the
    // layout computed over that same map.
    for (const auto& [number, room] : rooms) {
        ctx.out << number << "\t" << room.picture;
        for (int exit : room.exits) ctx.out << "\t" << exit;
        ctx.out << "\t" << layout.GroupOf(number) << "\t" << room.cell.x << "\t" << room.cell.y
                << "\n";
    }
    return kExitOk;
}

}  // namespace wf::cli
