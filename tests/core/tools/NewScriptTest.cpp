/*
 * Checks how game.ini's script list becomes a table of taken numbers with suggested free ones, and
 * how new room and empty scripts are made, refused, saved under src and entered in that list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/resources/GameFolder.h"
#include "core/tools/ScriptTemplates.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ScriptNumberTable, SuggestionsAndDefaultUses) {
    test::GameBuilder game;
    game.WriteIni("[Script]\nn000=Main\nn001=rm001\nn002=GAME\nn255=Sound\n");
    GameFolder folder(game.Folder());
    auto table = ScriptNumberTable::FromGame(folder);
    // Numbers 0, 1 and 2 are taken, so the lowest free is 3; 255 being taken does not change that.
    EXPECT_EQ(table.LowestFree(), 3);
    // A new script is not offered a number of the system's tables (999 kernel, 997
    // selectors, 996 classes) or of another vocabulary game.ini lists.
    EXPECT_EQ(table.HighestFree(), 998);
    game.WriteIni("[Script]\nn000=Main\nn001=rm001\nn002=GAME\nn255=Sound\n[Vocab]\nn998=Extra\n");
    table = ScriptNumberTable::FromGame(folder);
    // With 998 taken by the Vocab section and 997 and 996 reserved, the highest free number falls
    // to 995.
    EXPECT_EQ(table.HighestFree(), 995);
    EXPECT_TRUE(table.IsTaken(255));
    EXPECT_FALSE(table.IsTaken(1000));
    // Of the four listed scripts only Main and GAME are offered as default uses, in that order.
    EXPECT_EQ(table.DefaultUses(), (std::vector<std::string>{"Main", "GAME"}));

    // A list too long to read counts as empty.
    std::string ini = "[Script]\n";
    for (int n = 0; n < 400; ++n) ini += "n" + std::to_string(n) + "=LongScriptName\n";
    game.WriteIni(ini);
    table = ScriptNumberTable::FromGame(folder);
    // With the list counted as empty, number 0 is free again and no names are kept.
    EXPECT_EQ(table.LowestFree(), 0);
    EXPECT_TRUE(table.names.empty());
}

TEST(NewScripts, RoomAndEmptyScriptAreWrittenAndListed) {
    test::GameBuilder game;
    game.WriteIni("[Game]\nName=X\n[Script]\nn000=Main\nn001=rm001\n");
    GameFolder folder(game.Folder());
    auto table = ScriptNumberTable::FromGame(folder);

    auto taken = MakeNewRoom(folder, table, 1, 1, {});
    EXPECT_FALSE(taken.ok());
    // The number in the refusal is written with three digits, as 001.
    EXPECT_EQ(taken.result.Text(), "Script 001 already exists.  Please use another number.");

    auto room = MakeNewRoom(folder, table, 2, 2, table.DefaultUses());
    ASSERT_TRUE(room.ok()) << room.result.Text();
    EXPECT_EQ(room.value.name, "rm002");
    EXPECT_EQ(room.value.path, game.Folder() / "src" / "rm002.sc");
    ASSERT_TRUE(SaveNewScript(folder, room.value).ok());
    // The file holds exactly the generated text.
    EXPECT_EQ(ReadText(room.value.path), room.value.text);
    // Saving also enters the name in game.ini under the script's number.
    EXPECT_EQ(folder.ScriptName(2), "rm002");
    // Saving again never replaces the file.
    EXPECT_FALSE(SaveNewScript(folder, room.value).ok());

    EXPECT_EQ(MakeEmptyScript(folder, table, 5, "").result.Text(), "Please enter a script name.");
    // A name holding a path part is refused.
    EXPECT_FALSE(MakeEmptyScript(folder, table, 5, "../evil").ok());
    // Number 1000 is refused even though IsTaken reports it free.
    EXPECT_FALSE(MakeEmptyScript(folder, table, 1000, "Big").ok());
    auto script = MakeEmptyScript(folder, table, 7, std::string(120, 'a'));
    ASSERT_TRUE(script.ok());
    // A 120-character name is cut to kMaxNewScriptNameLength rather than refused.
    EXPECT_EQ(script.value.name.size(), kMaxNewScriptNameLength);

    // A name equal to its own key is not listed.
    auto plain = MakeEmptyScript(folder, table, 9, "N009");
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE(SaveNewScript(folder, plain.value).ok());
    EXPECT_TRUE(std::filesystem::exists(game.Folder() / "src" / "N009.sc"));
    // The file is written, but game.ini gets no n009 entry.
    EXPECT_FALSE(folder.Ini()->Get("Script", "n009").has_value());
}

}  // namespace
}  // namespace wf
