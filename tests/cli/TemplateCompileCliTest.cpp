#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "core/base/IniFile.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

// A new game made from the build tree's template compiles whole, with neither errors nor
// warnings, and every compiled script reads back through the script reader.
TEST(TemplateCompileCli, EveryScriptCompilesCleanAndReadsBack) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    CliRun made = Cli({"new-game", game.string()});
    ASSERT_EQ(made.status, 0) << made.err;

    CliRun compiled = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    EXPECT_EQ(compiled.out.find("[Error]"), std::string::npos) << compiled.out;
    EXPECT_EQ(compiled.out.find("[Warning]"), std::string::npos) << compiled.out;

    IniFile ini;
    ASSERT_EQ(IniFile::Load(game / "game.ini", ini), kOk);
    const auto scripts = ini.Entries("Script");
    ASSERT_GE(scripts.size(), 3u);
    for (const auto& [key, name] : scripts) {
        EXPECT_TRUE(fs::exists(game / "src" / (name + ".sco"))) << name;
        CliRun summary = Cli({"script", game.string(), key.substr(1), "--summary"});
        EXPECT_EQ(summary.status, 0) << name << ": " << summary.err;
        CliRun listing = Cli({"script", game.string(), key.substr(1), "--disasm"});
        EXPECT_EQ(listing.status, 0) << name << ": " << listing.err;
    }
}

}  // namespace
}  // namespace wf::cli
