#include <gtest/gtest.h>

#include "core/base/IniFile.h"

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

}  // namespace
}  // namespace wf
