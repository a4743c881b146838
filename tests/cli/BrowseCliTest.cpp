/*
 * Checks the browsing commands of the command-line tool against a game that new-game makes fresh
 * for each test. `classes` lists the class table, or prints it as an indented tree with `--tree`,
 * and `symbol` names what sits at a line and column of a source file. Find looks up text in the
 * generated sources, so the tests depend on no fixed positions. Each check reads the exit status
 * and the captured streams that Cli returns: 0 is success, 1 a lookup that found nothing or a
 * missing file, and 2 a usage error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/CliRun.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

// The 1-based line holding `needle` in a file and the 0-based column where it starts.
std::pair<int, int> Find(const std::filesystem::path& file, const std::string& needle) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto at = line.find(needle); at != std::string::npos) return {n, static_cast<int>(at)};
    }
    ADD_FAILURE() << needle << " is not in " << file;
    return {0, 0};
}

class BrowseCli : public ::testing::Test {
  protected:
    // If new-game fails, ASSERT_EQ ends SetUp and gtest skips the test body.
    void SetUp() override {
        game = dir.Folder() / "game";
        ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    }
    test::GameBuilder dir;
    std::filesystem::path game;
};

TEST_F(BrowseCli, ListsTheClassesAndTheirTree) {
    CliRun list = Cli({"classes", game.string()});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");
    // One tab-separated row per class; find rather than equality, so the other classes' rows don't
    // matter.
    EXPECT_NE(list.out.find("Rm\tRgn\t0\tpicture number north east south west\tinit "),
              std::string::npos)
        << list.out;

    CliRun tree = Cli({"classes", game.string(), "--tree"});
    ASSERT_EQ(tree.status, 0) << tree.err;
    // rfind at position 0 checks that the tree starts with Obj; each deeper level below it is
    // indented two more spaces.
    EXPECT_EQ(tree.out.rfind("Obj  (script 999)", 0), 0u) << tree.out;
    EXPECT_NE(tree.out.find("\n  Feature  (script "), std::string::npos) << tree.out;
    EXPECT_NE(tree.out.find("\n    View  (script "), std::string::npos) << tree.out;
    EXPECT_NE(tree.out.find("\n      Prop  (script "), std::string::npos) << tree.out;

    EXPECT_EQ(Cli({"classes"}).status, 2);
    EXPECT_EQ(Cli({"classes", (dir.Folder() / "none").string()}).status, 1);
}

TEST_F(BrowseCli, TellsWhatAWordIsAndWhereItIsDefined) {
    const auto room = game / "src" / "rm001.sc";
    auto [line, column] = Find(room, "(super:init())");
    // "(super:" takes seven characters, so column + 8 lands on the second letter of init, inside
    // the word being asked about.
    CliRun super = Cli({"symbol", room.string(), std::to_string(line), std::to_string(column + 8)});
    ASSERT_EQ(super.status, 0) << super.err;
    EXPECT_EQ(super.out.substr(0, super.out.find('\n')), "Rm::init()");
    EXPECT_NE(super.out.find("Definition: Rm::init  "), std::string::npos) << super.out;
    EXPECT_NE(super.out.find("Main.sc:"), std::string::npos) << super.out;

    std::tie(line, column) = Find(room, "ROOM_RIVERBANK)");
    CliRun define = Cli({"symbol", room.string(), std::to_string(line), std::to_string(column)});
    ASSERT_EQ(define.status, 0) << define.err;
    EXPECT_EQ(define.out.substr(0, define.out.find('\n')), "(define ROOM_RIVERBANK 0002)");

    // A comment word is nothing; bad places are usage errors.
    std::tie(line, column) = Find(room, "riverbank lies");
    EXPECT_EQ(Cli({"symbol", room.string(), std::to_string(line), std::to_string(column)}).status,
              1);
    EXPECT_EQ(Cli({"symbol", room.string(), "0", "1"}).status, 2);
    EXPECT_EQ(Cli({"symbol", (dir.Folder() / "none.sc").string(), "1", "0"}).status, 1);
}

}  // namespace
}  // namespace wf::cli
