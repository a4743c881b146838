/*
 * Creates games from a small template made on disk and checks the copy, the name written into its
 * game.ini, refusal of an existing folder without consent, failure on a missing template, and on
 * non-Windows systems the Executable chosen from what PATH holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/base/IniFile.h"
#include "core/tools/NewGame.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    // Writes in binary so the text reaches the file byte for byte, with no newline translation.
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
    // The two fallbacks tell a missing game.ini apart from one without a Name key.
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
    // An empty name is accepted and written as an empty Name value rather than leaving the
    // template's.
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
    // The refusal carries the folder path, a line break and the question, with two spaces after
    // the first sentence.
    EXPECT_EQ(refused.Text(), game.string() +
                                  "\nThis folder already exists.  Are you sure you "
                                  "want to continue?");
    EXPECT_FALSE(fs::exists(game / "game.ini"));  // nothing changed

    // The trailing true gives consent: the copy goes in beside the files already there, which are
    // kept, and the name is still set.
    ASSERT_TRUE(CreateNewGame(dir.Folder() / "Template", game, "X", true).ok());
    EXPECT_TRUE(fs::exists(game / "notes.txt"));
    EXPECT_EQ(NameIn(game), "X");

    // A missing template fails without leaving the target folder behind.
    EXPECT_FALSE(CreateNewGame(dir.Folder() / "nothing", dir.Folder() / "g2", "X").ok());
    EXPECT_FALSE(fs::exists(dir.Folder() / "g2"));
    // A name holding a line break is refused.
    EXPECT_FALSE(CreateNewGame(dir.Folder() / "Template", dir.Folder() / "g3", "two\nlines").ok());
}

#ifndef _WIN32
// A new game runs in ScummVM when it is installed, rather than in the DOS interpreter the
// default Executable names; an Executable the template names is kept.
TEST(NewGame, IsGivenScummvmWhenItIsInstalled) {
    test::GameBuilder dir;
    const fs::path bin = dir.Folder() / "bin", empty = dir.Folder() / "empty";
    fs::create_directories(empty);
    fs::create_directories(bin);
    std::ofstream(bin / "scummvm") << "#!/bin/sh\n";
    // owner_all makes the stub executable by its owner, as a program on PATH would be.
    fs::permissions(bin / "scummvm", fs::perms::owner_all);
    // The empty folder is passed over and the stub in bin is found; with only the empty folder the
    // result is an empty string.
    EXPECT_EQ(NewGameExecutable({empty, bin}), "scummvm");
    EXPECT_EQ(NewGameExecutable({empty}), "");

    MakeTemplate(dir.Folder() / "Template");
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    // PATH holds only bin while the games are made, and it is restored before any ASSERT can
    // return early and leave it changed.
    setenv("PATH", bin.c_str(), 1);
    const Result made = CreateNewGame(dir.Folder() / "Template", dir.Folder() / "g1", "G");
    // Between the two calls the template gains its own Executable, which g2 must keep even though
    // scummvm is on PATH.
    WriteFile(dir.Folder() / "Template" / "game.ini", "[Game]\nExecutable=dosbox sciv.exe\n");
    const Result kept = CreateNewGame(dir.Folder() / "Template", dir.Folder() / "g2", "G");
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(made.ok()) << made.Text();
    ASSERT_TRUE(kept.ok()) << kept.Text();
    IniFile ini;
    ASSERT_TRUE(IniFile::Load(dir.Folder() / "g1" / "game.ini", ini).ok());
    EXPECT_EQ(ini.GetOr("Game", "Executable", "(none)"), "scummvm");
    ASSERT_TRUE(IniFile::Load(dir.Folder() / "g2" / "game.ini", ini).ok());
    EXPECT_EQ(ini.GetOr("Game", "Executable", "(none)"), "dosbox sciv.exe");
}
#endif

}  // namespace
}  // namespace wf
