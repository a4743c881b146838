/*
 * Checks how SurveyGame judges a game folder built by GameBuilder. Each case writes or leaves a
 * resource.map, surveys the folder, and expects the map to be found in every case. Only the
 * verdict differs: a refusal in notAGame for files that are no resource map, and no refusal for a
 * map that is merely odd. Two further tests pin the refusal wording and how entries and resources
 * are counted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/resources/GameCheck.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

using test::Bytes;
using test::GameBuilder;

constexpr ResourceType kView = ResourceType::View;
constexpr ResourceType kPic = ResourceType::Pic;

TEST(GameSurvey, AFileThatIsNoResourceMapIsToldApartFromAnOddGame) {
    struct Case {
        const char* name;
        std::function<void(GameBuilder&)> make;
        bool isGame;
    };
    const std::vector<Case> cases = {
        {"empty file", [](GameBuilder& g) { g.WriteMapBytes({}); }, false},
        {"shorter than an entry", [](GameBuilder& g) { g.WriteMapBytes(Bytes("map")); }, false},
        {"text", [](GameBuilder& g) { g.WriteMapBytes(Bytes("# my notes\nnot a map at all\n")); },
         false},
        {"entries whose headers name other resources",
         [](GameBuilder& g) {
             // The record's header names view 1, but the only entry claims pic 7 at that same
             // offset, so no entry leads to its own resource and the file must be refused.
             const auto at = g.AppendRecord(1, kView, 1, 0, Bytes("v"), 1);
             g.AddEntry(kPic, 7, 1, at).AddTerminator().WriteMap();
         },
         false},
        {"a terminator alone: a game without resources", [](GameBuilder&) {}, true},
        {"no terminator, entries after one, a missing package and an alias",
         [](GameBuilder& g) {
             // Entries that point at the wrong number, a package 5 that is never written, and an
             // entry after the terminator are all oddities of a game, so none of them may produce
             // a refusal.
             const auto at = g.AppendRecord(1, kView, 1, 0, Bytes("v"), 1);
             g.AddEntry(kView, 2, 1, at).AddEntry(kView, 9, 5, 0);
             g.AddTerminator().AddEntry(kView, 1, 1, at).WriteMap();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh builder for each case keeps one case's files from leaking into the next case's
        // folder.
        GameBuilder game;
        c.make(game);
        const GameSurvey survey = SurveyGame(game.Folder());
        EXPECT_TRUE(survey.mapFound);
        EXPECT_EQ(survey.notAGame.empty(), c.isGame) << survey.notAGame;
    }
}

TEST(GameSurvey, RefusalsSayWhatIsWrongInWords) {
    GameBuilder empty;
    empty.WriteMapBytes({});
    EXPECT_EQ(SurveyGame(empty.Folder()).notAGame,
              "resource.map is empty, so this folder holds no SCI0 game.");
    GameBuilder text;
    // The entry count in the message is worked out from the file's length: these 22 bytes count as
    // 3 whole entries.
    text.WriteMapBytes(Bytes("hello world, 3 entries"));  // 22 bytes
    EXPECT_EQ(SurveyGame(text.Folder()).notAGame,
              "resource.map is not an SCI0 resource map: none of its 3 entries leads to a "
              "resource in the game's packages.");
}

// view 5 is saved twice into package 1 and once into package 2, giving 4 map entries. They count
// as 3 resources, because the repeat in one package is one copy but each package keeps its own.
TEST(GameSurvey, CountsResourcesOncePerCopyKept) {
    GameBuilder game;
    game.Save(kView, 5, Bytes("a")).Save(kView, 5, Bytes("b")).Save(kView, 6, Bytes("c"));
    game.TouchPackage(2).Save(kView, 5, Bytes("a"), 2);
    const GameSurvey survey = SurveyGame(game.Folder());
    EXPECT_EQ(survey.entries, 4);
    EXPECT_EQ(survey.resources, 3);  // view 5 in packages 1 and 2, view 6
    EXPECT_TRUE(survey.notAGame.empty());
}

}  // namespace
}  // namespace wf
