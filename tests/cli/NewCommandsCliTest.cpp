/*
 * Runs the command-line tool end to end on one freshly created game folder, where each step
 * depends on the earlier ones having succeeded. new-game copies the template and records the name
 * in game.ini. The read-only commands then show that the copied resources load. new-room and
 * new-script add source files and register them under the Script section of game.ini. Refusals are
 * checked for exit status 1 and bad arguments for status 2.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "core/base/IniFile.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so the "\r\n" line endings the later searches look for reach
// the string unchanged.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed load is only a non-fatal test failure; the lookup still runs and yields "(none)" for a
// missing key, so the following comparison shows what was absent.
std::string IniValue(const fs::path& game, const char* section, const char* key) {
    IniFile ini;
    if (const Result loaded = IniFile::Load(game / "game.ini", ini); !loaded)
        ADD_FAILURE() << loaded.Text();
    return ini.GetOr(section, key, "(none)");
}

// The template game of the build tree, copied, then given a new room and a new script.
TEST(NewCommandsCli, NewGameThenRoomAndScript) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    CliRun made = Cli({"new-game", game.string(), "--name", "Quest"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(IniValue(game, "Game", "Name"), "Quest");
    EXPECT_TRUE(fs::exists(game / "src" / "game.sh"));

    // The template's resources: what the interpreter needs before any script runs.
    CliRun list = Cli({"list", game.string()});
    ASSERT_EQ(list.status, 0) << list.err;
    CliRun selectors = Cli({"tables", game.string(), "--selectors"});
    EXPECT_NE(selectors.out.find("0\tspecies\n1\tsuperClass\n2\t-info-\n"), std::string::npos);
    // The leading and trailing newlines anchor the match to a whole "number\tname" line, so for
    // example 123 cannot match 23.
    EXPECT_NE(selectors.out.find("\n23\tname\n"), std::string::npos);
    CliRun kernels = Cli({"tables", game.string(), "--kernels"});
    EXPECT_NE(kernels.out.find("\n8\tDrawPic\n"), std::string::npos);
    EXPECT_NE(kernels.out.find("\n41\tFOpen\n"), std::string::npos);
    EXPECT_NE(kernels.out.find("\n85\tDoAvoider\n"), std::string::npos);
    EXPECT_NE(kernels.out.find("\n113\tJoystick\n"), std::string::npos);
    for (const char* args : {"view 0 --info", "font 0 --info", "cursor 999 --info",
                             "pic 1 --commands", "pic 2 --commands"}) {
        // Each string becomes an argument list with the command first, the game path second and
        // the remaining words after it, so "pic 1 --commands" becomes {"pic", game, "1",
        // "--commands"}.
        std::vector<std::string> command = {"", game.string()};
        std::istringstream words(args);
        words >> command[0];
        for (std::string w; words >> w;) command.push_back(w);
        CliRun r = Cli(command);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    }
    CliRun vocab = Cli({"vocab", game.string(), "--lookup", "look"});
    EXPECT_EQ(vocab.status, 0) << vocab.err;

    // The folder already exists from the first new-game, so the second one must refuse with status
    // 1 instead of overwriting it.
    CliRun again = Cli({"new-game", game.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);

    // The file name pads the room number to three digits, and --uses yields one (use ...) line per
    // name in the order given.
    CliRun room = Cli({"new-room", game.string(), "3", "--pic", "1", "--uses", "Main,Game"});
    ASSERT_EQ(room.status, 0) << room.err;
    EXPECT_EQ(room.out, (game / "src" / "rm003.sc").string() + "\n");
    const std::string text = ReadText(game / "src" / "rm003.sc");
    EXPECT_NE(text.find("(use \"Main\")\r\n(use \"Game\")\r\n/*"), std::string::npos);
    EXPECT_NE(text.find("\t\tpicture 1\r\n"), std::string::npos);
    EXPECT_EQ(IniValue(game, "Script", "n003"), "rm003");

    // Number 1 already belongs to the template game, so this is a refusal with status 1 and the
    // exact message, not a usage error.
    CliRun taken = Cli({"new-room", game.string(), "1"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err, "Script 001 already exists.  Please use another number.\n");

    CliRun script = Cli({"new-script", game.string(), "500", "Helpers"});
    ASSERT_EQ(script.status, 0) << script.err;
    EXPECT_EQ(IniValue(game, "Script", "n500"), "Helpers");
    EXPECT_NE(ReadText(game / "src" / "Helpers.sc").find("(script 500)\r\n"), std::string::npos);

    // Both are usage errors with status 2: new-script without a name, and a room number of 1000,
    // which is above the 0 to 999 range other commands report.
    EXPECT_EQ(Cli({"new-script", game.string(), "501"}).status, 2);
    EXPECT_EQ(Cli({"new-room", game.string(), "1000"}).status, 2);
}

}  // namespace
}  // namespace wf::cli
