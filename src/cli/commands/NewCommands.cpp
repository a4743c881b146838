// new-game, new-room and new-script: the command-line forms of "Create new game", "New room"
// and "New empty script". They write the same files and game.ini entries as the window does.
#include <filesystem>
#include <ostream>
#include <sstream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/GameFolder.h"
#include "core/tools/NewGame.h"
#include "core/tools/RoomPicture.h"
#include "core/tools/ScriptTemplates.h"

namespace wf::cli {
namespace {

// The game name used when new-game is given no --name.
constexpr const char* kDefaultGameName = "New Game";

// Splits on commas and drops empty items, so "a,,b," gives {"a", "b"}.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Saves the script only when making it succeeded. Otherwise it reports the maker's failure. The
// script's path is printed only on success.
int Finish(CliContext& ctx, GameFolder& game, const Valued<NewScript>& made) {
    Result r = made.ok() ? SaveNewScript(game, made.value) : made.result;
    if (!r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }
    ctx.out << made.value.path.string() << "\n";
    return kExitOk;
}

}  // namespace

// Creates a game in FOLDER from the program's template folder. Nothing is printed on success.
int RunNewGame(CliContext& ctx) {
    ArgList args(ctx.args, {"--name"});
    args.Allow({"--name"});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "new-game", kNewGameUsage, args.Error());
    }
    const std::filesystem::path folder = args.Positional()[0];
    const std::string name = args.Value("--name").value_or(kDefaultGameName);
    // There is nobody to ask whether to write into a folder with files in it: refuse.
    if (FolderHasContent(folder)) {
        ctx.err << folder.string() << "\nThis folder already exists and is not empty.\n";
        return kExitFailure;
    }
    GameFolder program;
    // The GameFolder is default-constructed only to reach the template folder.
    Result r = CreateNewGame(program.TemplateFolder(), folder, name);
    if (!r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

int RunNewRoom(CliContext& ctx) {
    ArgList args(ctx.args, {"--pic", "--uses"});
    args.Allow({"--pic", "--uses"});
    if (!args.Ok() || args.Positional().size() != 2) {
        return UsageError(ctx, "new-room", kNewRoomUsage, args.Error());
    }
    auto room = ParseNumberArg(ctx, args.Positional()[1]);
    // The picture number defaults to the room number. --pic is parsed only once the room parsed,
    // so one check covers both.
    std::optional<int> pic = room;
    if (room && args.Value("--pic")) pic = ParseNumberArg(ctx, *args.Value("--pic"));
    if (!room || !pic) return UsageError(ctx, "new-room", kNewRoomUsage);
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    GameFolder& folder = game.map.Game();
    const auto table = ScriptNumberTable::FromGame(folder);
    // A --uses list replaces the table's default uses entirely.
    const auto uses = args.Value("--uses") ? SplitList(*args.Value("--uses")) : table.DefaultUses();
    // The room script is saved first, and the room picture is made only when that succeeded.
    if (int status = Finish(ctx, folder, MakeNewRoom(folder, table, *room, *pic, uses));
        status != kExitOk) {
        return status;
    }
    const Valued<bool> picture = MakeRoomPictureIfMissing(game.map, *pic);
    if (!picture) {
        ctx.err << picture.result.Text() << "\n";
        return kExitFailure;
    }
    // The message is printed only when value is true. A false value with success prints nothing
    // more.
    if (picture.value) ctx.out << RoomPictureMadeMessage(*room, *pic) << "\n";
    return kExitOk;
}

// Creates an empty script. Positional 1 is its number and positional 2 is the text handed to
// MakeEmptyScript.
int RunNewScript(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({});
    if (!args.Ok() || args.Positional().size() != 3) {
        return UsageError(ctx, "new-script", kNewScriptUsage, args.Error());
    }
    auto number = ParseNumberArg(ctx, args.Positional()[1]);
    if (!number) return UsageError(ctx, "new-script", kNewScriptUsage);
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    GameFolder& folder = game.map.Game();
    const auto table = ScriptNumberTable::FromGame(folder);
    return Finish(ctx, folder, MakeEmptyScript(folder, table, *number, args.Positional()[2]));
}

}  // namespace wf::cli
