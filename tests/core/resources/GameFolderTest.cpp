/*
 * Checks GameFolder's reading and writing of game.ini and the paths it builds from it. Script
 * numbers map to names through [Script], and a name's source extension comes from [Language], with
 * the default giving .sc. Names and include files are looked up under the game's src folder or the
 * program's data folder. Any name that would lead outside those folders yields an empty path or a
 * failed write.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

using test::GameBuilder;

TEST(GameFolder, ScriptPathsFollowTheScriptAndLanguageSections) {
    GameBuilder game;
    game.WriteIni("[Script]\nn012=Rm12\nn000=Main\n[Language]\nRm12=scp\n");
    GameFolder folder(game.Folder());
    auto src = game.Folder() / "src";
    EXPECT_EQ(folder.ScriptName(12), "Rm12");
    EXPECT_EQ(folder.ScriptName(13), "n013");
    EXPECT_EQ(folder.ScriptSourcePath("Rm12"), src / "Rm12.scp");
    EXPECT_EQ(folder.ScriptSourcePath("Main"), src / "Main.sc");
    EXPECT_EQ(folder.ObjectFilePath("Rm12"), src / "Rm12.sco");
    EXPECT_EQ(folder.ObjectFilePath(12), src / "Rm12.sco");
    EXPECT_TRUE(folder.ObjectFilePath(13).empty());
    // Sources come back in the order they appear in the section, not sorted by number.
    EXPECT_EQ(folder.AllScriptSources(),
              (std::vector<std::filesystem::path>{src / "Rm12.scp", src / "Main.sc"}));
}

TEST(GameFolder, ScriptNumberTakesTheLastMatchIgnoringCase) {
    GameBuilder game;
    // Both n012 and n014 match "rm12" when case is ignored, and the later line, n014, wins.
    game.WriteIni("[Script]\nn012=Rm12\nn020=Other\nn014=RM12\n");
    GameFolder folder(game.Folder());
    EXPECT_EQ(folder.ScriptNumber("rm12"), 14);
    EXPECT_EQ(folder.ScriptNumber("nothing"), std::nullopt);

    // A section that does not fit the lookup's buffer finds nothing at all.
    std::string text = "[Script]\nn012=Rm12\n";
    for (int i = 100; i < 400; ++i)
        text += "n" + std::to_string(i) + "=Script" + std::to_string(i) + "\n";
    // The same folder object sees the rewritten file, so the lookup reads game.ini when called.
    // Rm12 is the first entry, yet it is not found once 300 more lines overflow the buffer.
    game.WriteIni(text);
    EXPECT_EQ(folder.ScriptNumber("Rm12"), std::nullopt);
}

TEST(GameFolder, NamesFromGameIniNeverLeaveTheGameFolder) {
    GameBuilder game;
    // Parent steps, an absolute path, a bare "..", and a backslash are all refused, and only "ok"
    // is left to form a path.
    game.WriteIni("[Script]\nn001=../../etc/x\nn002=/etc/passwd\nn003=..\nn004=a\\b\nn005=ok\n");
    GameFolder folder(game.Folder());
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto name = folder.ScriptName(n);
        EXPECT_TRUE(folder.ScriptSourcePath(name).empty());
        EXPECT_TRUE(folder.ObjectFilePath(n).empty());
    }
    EXPECT_EQ(folder.AllScriptSources(),
              std::vector<std::filesystem::path>{game.Folder() / "src" / "ok.sc"});
    EXPECT_EQ(folder.SetScriptLanguage("../x", ScriptLanguage::Cpp).code, kInvalidArg);
    EXPECT_TRUE(folder.IncludeFile("../../etc/passwd").empty());
    EXPECT_TRUE(folder.IncludeFile("/etc/passwd").empty());
}

TEST(GameFolder, IncludeFilePrefersTheProgramFolder) {
    GameBuilder game;
    GameBuilder program;
    std::filesystem::create_directories(game.Folder() / "src");
    std::filesystem::create_directories(program.Folder() / "include");
    std::ofstream(game.Folder() / "src" / "sci.sh") << "game";
    std::ofstream(game.Folder() / "src" / "game.sh") << "game";
    GameFolder folder(game.Folder());
    folder.SetProgramFolder(program.Folder());
    EXPECT_EQ(folder.IncludeFile("sci.sh"), game.Folder() / "src" / "sci.sh");
    std::ofstream(program.Folder() / "include" / "sci.sh") << "program";
    EXPECT_EQ(folder.IncludeFile("sci.sh"), program.Folder() / "include" / "sci.sh");
    EXPECT_EQ(folder.IncludeFile("game.sh"), game.Folder() / "src" / "game.sh");
    EXPECT_TRUE(folder.IncludeFile("none.sh").empty());
    // The template folder is derived from the program folder alone, whether or not it exists.
    EXPECT_EQ(folder.TemplateFolder(), program.Folder() / "Template");
}

TEST(GameFolder, ValuesAndNamesAreWrittenAndReadBack) {
    GameBuilder game;
    game.WriteIni("[Game]\nName=Quest\n[Mine]\nx=1\n");
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    GameFolder& folder = map.Game();
    EXPECT_EQ(folder.ReadGameValue("Executable", "sciv.exe"), "sciv.exe");
    EXPECT_TRUE(folder.WriteGameValue("Executable", "run.sh"));
    EXPECT_EQ(folder.ReadGameValue("executable"), "run.sh");

    EXPECT_EQ(folder.GameLanguage(), ScriptLanguage::Lisp);
    EXPECT_TRUE(folder.SetGameLanguage(ScriptLanguage::Cpp));
    EXPECT_EQ(folder.GameLanguage(), ScriptLanguage::Cpp);
    // A fresh GameFolder on the same folder reads Cpp, so SetGameLanguage persists to game.ini
    // rather than only in memory.
    EXPECT_EQ(GameFolder(game.Folder()).GameLanguage(), ScriptLanguage::Cpp);

    EXPECT_EQ(folder.ResourceName(wf::ResourceType::View, 5), "n005");
    EXPECT_TRUE(folder.RenameResource(wf::ResourceType::View, 5, "Ego walk"));
    EXPECT_EQ(folder.ResourceName(wf::ResourceType::View, 5), "Ego walk");
    // The slash and newline renames both fail and leave "Ego walk" in place. Type index 10 has no
    // name at all.
    EXPECT_EQ(folder.RenameResource(wf::ResourceType::View, 5, "bad/name").Text(),
              InvalidResourceNameMessage("bad/name"));
    EXPECT_EQ(folder.RenameResource(wf::ResourceType::View, 5, "two\nlines").code, kInvalidArg);
    EXPECT_EQ(folder.ResourceName(wf::ResourceType::View, 5), "Ego walk");
    EXPECT_EQ(folder.ResourceName(wf::TypeOfIndex(10), 5), "");

    // The default name is not written.
    auto blob = ResourceBlob::FromBytes(wf::ResourceType::Pic, 7, {1});
    // "N007" equals the default name apart from case, so nothing is written. The unrelated [Mine]
    // section also survives the save.
    blob.name = "N007";
    EXPECT_TRUE(folder.SetResourceName(blob));
    EXPECT_FALSE(folder.Ini()->Get("Pic", "n007").has_value());
    EXPECT_EQ(folder.Ini()->Get("Mine", "x"), "1");
}

TEST(GameFolder, NoGameGivesEmptyPathsAndFailedWrites) {
    // With no folder set, every path is empty, writes fail, and reads fall back to the default.
    GameFolder folder;
    EXPECT_TRUE(folder.GameIniPath().empty());
    EXPECT_TRUE(folder.SourceFolder().empty());
    EXPECT_TRUE(folder.ScriptSourcePath("main").empty());
    EXPECT_FALSE(folder.WriteGameValue("Name", "x"));
    EXPECT_EQ(folder.ReadGameValue("Name", "none"), "none");
}

}  // namespace
}  // namespace wf
