#include <gtest/gtest.h>

#include "core/base/CommandLine.h"

namespace wf {
namespace {

TEST(CommandLine, LogFileAndGameArgument) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> log;
        std::optional<std::string> game;
    };
    const std::vector<Case> cases = {
        {{"/log", "out.txt"}, "out.txt", std::nullopt},
        {{"out.txt"}, std::nullopt, "out.txt"},
        {{"-LOG", "a", "b"}, "a", "b"},
        {{"-Log", "-x", "b"}, std::nullopt, "b"},                  // another option disarms
        {{"/log", "/tmp/out.txt"}, "/tmp/out.txt", std::nullopt},  // absolute paths are values
        {{"/home/me/Quest", "-log", "l.txt"}, "l.txt", "/home/me/Quest"},
        {{"-log"}, std::nullopt, std::nullopt},
        {{"log", "x"}, std::nullopt, "log"},                // no prefix: not the option
        {{"-log", "a", "-log", "b", "game"}, "b", "game"},  // the last log option wins
        {{}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(LogFileFromArgs(c.args), c.log) << joined;
        EXPECT_EQ(GameArgFromArgs(c.args), c.game) << joined;
    }
}

// The game and what to open in it, with the log option anywhere among them.
TEST(CommandLine, PlainArgumentsInOrder) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(PlainArgsFromArgs({"/games/quest", "-log", "l.txt", "pic.001"}),
              (Args{"/games/quest", "pic.001"}));
    EXPECT_EQ(PlainArgsFromArgs({"-x", "rm001.sc"}), (Args{"rm001.sc"}));
    EXPECT_TRUE(PlainArgsFromArgs({"-log", "l.txt"}).empty());
}

}  // namespace
}  // namespace wf
