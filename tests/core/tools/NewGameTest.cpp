#include <gtest/gtest.h>

#include <fstream>

#include "core/base/IniFile.h"
#include "core/tools/NewGame.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A small template: game.ini, a resource file and a source in src.
void MakeTemplate(const fs::path& folder) {
    fs::create_directories(folder / "src");
    WriteFile(folder / "game.ini", "[Game]\nName=Template\n[Script]\nn001=rm001\n");
    WriteFile(folder / "resource.map", "map");
    WriteFile(folder / "src" / "rm001.sc", "(script 1)\n");
}

std::string NameIn(const fs::path& game) {
    IniFile ini;
    if (!IniFile::Load(game / "game.ini", ini)) return "(no game.ini)";
    return ini.GetOr("Game", "Name", "?");
}

TEST(NewGame, CopiesTheTemplateAndNamesIt) {
    test::GameBuilder dir;
    MakeTemplate(dir.Folder() / "Template");
    const fs::path game = dir.Folder() / "games" / "My Game";
    ASSERT_TRUE(CreateNewGame(dir.Folder() / "Template", game, "My Game").ok());
    EXPECT_TRUE(fs::exists(game / "resource.map"));
    EXPECT_TRUE(fs::exists(game / "src" / "rm001.sc"));
    EXPECT_EQ(NameIn(game), "My Game");
    EXPECT_EQ(NameIn(dir.Folder() / "Template"), "Template");  // the template is untouched
    // No staging folder is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(game.parent_path()), {}), 1);

    // An empty folder takes the copy too.
    fs::create_directories(dir.Folder() / "empty");
    EXPECT_TRUE(CreateNewGame(dir.Folder() / "Template", dir.Folder() / "empty", "").ok());
    EXPECT_EQ(NameIn(dir.Folder() / "empty"), "");
}

TEST(NewGame, ExistingFolderNeedsConsentAndMissingTemplateFails) {
    test::GameBuilder dir;
    MakeTemplate(dir.Folder() / "Template");
    const fs::path game = dir.Folder() / "old";
    fs::create_directories(game);
    WriteFile(game / "notes.txt", "mine");

    Result refused = CreateNewGame(dir.Folder() / "Template", game, "X");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.Text(), game.string() +
                                  "\nThis folder already exists.  Are you sure you "
                                  "want to continue?");
    EXPECT_FALSE(fs::exists(game / "game.ini"));  // nothing changed

    ASSERT_TRUE(CreateNewGame(dir.Folder() / "Template", game, "X", true).ok());
    EXPECT_TRUE(fs::exists(game / "notes.txt"));
    EXPECT_EQ(NameIn(game), "X");

    EXPECT_FALSE(CreateNewGame(dir.Folder() / "nothing", dir.Folder() / "g2", "X").ok());
    EXPECT_FALSE(fs::exists(dir.Folder() / "g2"));
    EXPECT_FALSE(CreateNewGame(dir.Folder() / "Template", dir.Folder() / "g3", "two\nlines").ok());
}

}  // namespace
}  // namespace wf
