/*
 * Checks the free functions that turn user paths into game paths and names. They find the
 * resource.map to open and the folder to remember for a recent file. They derive a window title
 * from game.ini or the folder name, and map command-line names to a resource or a game folder.
 */
#include <gtest/gtest.h>

#include "core/resources/GamePath.h"

namespace wf {
namespace {

// A folder gets resource.map appended, while a named map file keeps its case. "/" plus 259 letters
// is 260 characters and is refused with kInvalidArg. 259 letters alone pass, even though the
// joined result is longer, so the limit applies to the text given.
TEST(GamePath, MapPathForOpen) {
    struct Case {
        std::string path;
        std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases = {
        {"/games/Quest", "/games/Quest/resource.map"},
        {"/games/Quest/", "/games/Quest/resource.map"},
        {"/games/Quest/RESOURCE.MAP", "/games/Quest/RESOURCE.MAP"},  // case kept
        {"/games/Quest/Resource.Map", "/games/Quest/Resource.Map"},
        {"/" + std::string(259, 'a'), std::nullopt},  // 260 characters
        {std::string(259, 'a'), std::filesystem::path(std::string(259, 'a')) / "resource.map"},
    };
    for (const auto& c : cases) {
        const auto found = MapPathForOpen(c.path);
        EXPECT_EQ(found.ok(), c.expected.has_value()) << c.path;
        if (c.expected) {
            EXPECT_EQ(*found, *c.expected) << c.path;
        }
    }
    EXPECT_EQ(MapPathForOpen("/" + std::string(259, 'a')).result.code, kInvalidArg);
}

TEST(GamePath, RecentFileFolder) {
    struct Case {
        std::string path;
        std::optional<std::string> expected;
    };
    // The folder keeps its trailing slash, and a bare "resource.map" yields an empty folder rather
    // than none. In the last case, 250 letters, a slash and "resource" make exactly 259
    // characters, so the cut drops ".map" and the name no longer matches.
    const std::vector<Case> cases = {
        {"/games/Quest/RESOURCE.MAP", "/games/Quest/"},
        {"/games/Quest/resource.map", "/games/Quest/"},
        {"/games/Quest", std::nullopt},
        {"resource.map", ""},
        {std::string(250, 'a') + "/resource.map", std::nullopt},  // cut at 259 first
    };
    for (const auto& c : cases) EXPECT_EQ(RecentFileFolder(c.path), c.expected) << c.path;
}

TEST(GamePath, TitleName) {
    struct Case {
        std::string iniName;
        std::filesystem::path folder;
        std::string expected;
    };
    // With no name in game.ini, the last folder component is used in lower case, a trailing slash
    // is ignored, and the root gives an empty title.
    const std::vector<Case> cases = {
        {"", "/games/Quest", "quest"},
        {"", "/games/Quest/", "quest"},
        {"King's Quest", "/games/Quest", "King's Quest"},
        {"", "/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameTitleName(c.iniName, c.folder), c.expected) << c.folder;
    }
    EXPECT_EQ(ExplorerTitle("quest"), "Explorer (quest)");
    // A long name is cut so the tab stays readable, never inside a UTF-8 character.
    EXPECT_EQ(ExplorerTitle(std::string(40, 'q')), "Explorer (" + std::string(40, 'q') + ")");
    EXPECT_EQ(ExplorerTitle(std::string(300, 'q')), "Explorer (" + std::string(40, 'q') + "...)");
    // The two-byte character sits at bytes 39 and 40, so a 40-byte cut would split it, and only
    // the 39 letters are kept before "...".
    EXPECT_EQ(ExplorerTitle(std::string(39, 'q') + "\xC3\xA9" + "xyz"),
              "Explorer (" + std::string(39, 'q') + "...)");
}

// The command line names a resource like its resource file, and a script source by its path.
TEST(GamePath, ResourceNamesAndSourceFolders) {
    using Named = std::optional<std::pair<ResourceType, int>>;
    // The type word is matched without regard to case, and the number is up to three decimal
    // digits. A fourth digit, hex, an unknown type, or a missing part gives no resource.
    EXPECT_EQ(ResourceOfName("pic.001"), Named(std::make_pair(ResourceType::Pic, 1)));
    EXPECT_EQ(ResourceOfName("VOCAB.000"), Named(std::make_pair(ResourceType::Vocab, 0)));
    EXPECT_EQ(ResourceOfName("script.999"), Named(std::make_pair(ResourceType::Script, 999)));
    for (const char* bad : {"pic", "pic.", "pic.1000", "pic.0x1", "nothing.001", ".001", ""})
        EXPECT_EQ(ResourceOfName(bad), std::nullopt) << bad;

    // A file inside a src folder (any case) belongs to the folder above src. Otherwise the file's
    // own folder is the game folder.
    EXPECT_EQ(GameFolderOfSource("/games/quest/src/rm001.sc"), "/games/quest");
    EXPECT_EQ(GameFolderOfSource("/games/quest/SRC/rm001.sc"), "/games/quest");
    EXPECT_EQ(GameFolderOfSource("/tmp/loose/rm001.sc"), "/tmp/loose");
    // .sc, .scp and .sh count as sources regardless of case. The object file .sco does not.
    EXPECT_TRUE(IsScriptSourcePath("a/rm001.SC"));
    EXPECT_TRUE(IsScriptSourcePath("rm001.scp"));
    EXPECT_TRUE(IsScriptSourcePath("game.sh"));
    EXPECT_FALSE(IsScriptSourcePath("rm001.sco"));
}

}  // namespace
}  // namespace wf
