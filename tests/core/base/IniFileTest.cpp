#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

TEST(IniFile, SetKeepsEverythingElseInPlace) {
    auto ini = IniFile::Parse(
        "; made by hand\r\n[Game]\r\nName = Quest \r\nOther=1\r\n\r\n[Custom]\r\nkeep=me\r\n");
    EXPECT_EQ(ini.Get("game", "NAME"), "Quest");
    EXPECT_FALSE(ini.Get("Game", "Missing").has_value());
    ini.Set("GAME", "name", "New");
    ini.Set("Game", "Executable", "sciv.exe");
    ini.Set("View", "n001", "Ego");
    EXPECT_EQ(ini.Text(),
              "; made by hand\r\n[Game]\r\nname=New\r\nOther=1\r\nExecutable=sciv.exe\r\n\r\n"
              "[Custom]\r\nkeep=me\r\n[View]\r\nn001=Ego\r\n");
    EXPECT_TRUE(ini.Remove("custom", "KEEP"));
    EXPECT_EQ(ini.Entries("Custom").size(), 0u);
}

// Stray carriage returns belong to their line: a file keeps its line endings through a
// save, and values are read without them.
TEST(IniFile, LineEndingsSurviveASaveUnchanged) {
    for (const char* text :
         {"[Game]\nName=Quest\r\n", "[Game]\nName=Quest\r\r\n\r\n", "[Game]\r\nName=Quest\r\r\n",
          "[Game]\r\nName=Quest\n", "[Game]\r\nName=Quest\r\n"}) {
        const IniFile ini = IniFile::Parse(text);
        EXPECT_EQ(ini.Text(), text);
        EXPECT_EQ(ini.Get("Game", "Name"), "Quest") << text;
        EXPECT_EQ(IniFile::Parse(ini.Text()).Text(), text);
    }
    IniFile lf = IniFile::Parse("[Game]\nName=Quest\r\n");
    lf.Set("Game", "Version", "2");
    EXPECT_EQ(lf.Text(), "[Game]\nName=Quest\r\nVersion=2\n");
}

// A folder where a file is expected is refused in words, never read as a file of any size.
TEST(IniFile, AFolderInPlaceOfTheFileIsRefused) {
    test::GameBuilder game;
    const auto folder = game.Folder() / "game.ini";
    std::filesystem::create_directory(folder);
    IniFile ini;
    const Result loaded = IniFile::Load(folder, ini);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.Text(), "Unable to read game.ini: Is a directory");
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(folder, bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace wf
