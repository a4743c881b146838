/*
 * Checks the rooms command on a game made by new-game plus one new-room, with exit properties
 * edited directly in the room sources before listing, and checks its exit status on bad arguments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "cli/CliRun.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

// Reads the whole script and replaces only the first run of two tabs, the name, a space and a word
// with the name and the new value, then rewrites the file. For example, two tabs then "east 0"
// becomes two tabs then "east 2"; a name the text lacks leaves the file as it was.
void SetProperty(const fs::path& script, const std::string& name, int value) {
    std::ifstream in(script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::ofstream(script, std::ios::binary) << std::regex_replace(
        text.str(), std::regex("(\t\t" + name + ") \\w+"), "$1 " + std::to_string(value),
        std::regex_constants::format_first_only);
}

// A new game with three rooms: 1 east to 2, 2 south to 3 (and back), 3's picture 7.
TEST(RoomsCli, PrintsEachRoomsPictureExitsGroupAndCell) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    ASSERT_EQ(Cli({"new-room", game.string(), "3", "--pic", "7"}).status, 0);
    const fs::path src = game / "src";
    SetProperty(src / "rm001.sc", "east", 2);
    SetProperty(src / "rm002.sc", "west", 1);
    SetProperty(src / "rm002.sc", "south", 3);
    SetProperty(src / "rm003.sc", "north", 2);

    const CliRun run = Cli({"rooms", game.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Columns three to six hold the exits in north, east, south, west order, as the values set
    // above show: room 2 has south 3 and west 1.
    EXPECT_EQ(run.out,
              "1\t1\t0\t2\t0\t0\t0\t0\t0\n"
              "2\t2\t0\t0\t3\t1\t0\t1\t0\n"
              "3\t7\t2\t0\t0\t0\t0\t1\t1\n");

    // A missing folder argument is a usage error (2); a folder that does not exist is a failure
    // (1).
    EXPECT_EQ(Cli({"rooms"}).status, 2);
    EXPECT_EQ(Cli({"rooms", (dir.Folder() / "none").string()}).status, 1);
}

}  // namespace
}  // namespace wf::cli
