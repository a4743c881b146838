#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "CliCommand.h"

namespace wf::cli {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(PicCommand, UsageErrors) {
    const std::string game = std::filesystem::temp_directory_path().string();
    const std::vector<std::vector<std::string>> bad = {
        {"pic"},
        {"pic", game},
        {"pic", game, "x", "--commands"},
        {"pic", game, "1000", "--commands"},
        {"pic", game, "1"},
        {"pic", game, "1", "--commands", "--png", "a.png"},
        {"pic", game, "1", "--png", "a.png", "--screen", "aux"},
        {"pic", game, "1", "--png", "a.png", "--scale", "0"},
        {"pic", game, "1", "--png", "a.png", "--upto", "-3"},
        {"pic", game, "1", "--png"},
        {"pic", game, "1", "--commands", "--bogus"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitUsage) << args.size() << " " << args.back();
        EXPECT_FALSE(r.err.empty());
    }
    const CliRun help = Cli({"pic", "--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("--serialize FILE"), std::string::npos);
}

TEST(PicCommand, MissingPicFails) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "wrenfield-pic-cli-empty";
    std::filesystem::create_directories(empty);
    const CliRun r = Cli({"pic", empty.string(), "5", "--commands"});
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_EQ(r.err, "wrenfield-cli pic: pic 5 not found\n");
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace wf::cli
