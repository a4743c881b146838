/*
 * Checks where FindProgramDataFolder looks for the program's data, given the program's own folder.
 * A folder qualifies once it holds include/sci.sh.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/resources/ProgramFolders.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

void MakeDataFolder(const fs::path& folder) {
    fs::create_directories(folder / "include");
    std::ofstream(folder / "include" / "sci.sh") << "(define TRUE 1)\n";
}

// With no candidate marked, and with an empty start, the result is empty. Each later step adds a
// marked folder to show the search order, and the folder beside the program wins.
TEST(ProgramFolders, FoundBesideTheProgramInstalledOrInTheBuildTree) {
    test::GameBuilder root;
    const fs::path& r = root.Folder();
    fs::create_directories(r / "build" / "src" / "cli");
    EXPECT_TRUE(FindProgramDataFolder(r / "build" / "src" / "cli").empty());
    EXPECT_TRUE(FindProgramDataFolder({}).empty());

    MakeDataFolder(r / "build" / "data");
    EXPECT_EQ(FindProgramDataFolder(r / "build" / "src" / "cli"), r / "build" / "data");

    MakeDataFolder(r / "build" / "share" / "wrenfield");
    EXPECT_EQ(FindProgramDataFolder(r / "build" / "bin"), r / "build" / "share" / "wrenfield");

    // Beside the program wins over everything else.
    MakeDataFolder(r / "build" / "src" / "cli");
    EXPECT_EQ(FindProgramDataFolder(r / "build" / "src" / "cli"), r / "build" / "src" / "cli");
}

}  // namespace
}  // namespace wf
