#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/base/ProgramSearch.h"
#include "support/GameBuilder.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

void MakeFile(const fs::path& path, bool executable) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read);
}

// The first folder holding an executable file of the name wins; a file that may not be
// executed, a folder of that name and a name with a folder in it are passed over.
TEST(ProgramSearch, FindsTheFirstExecutableFileOfTheName) {
    test::GameBuilder dir;
    const fs::path plain = dir.Folder() / "plain", first = dir.Folder() / "first",
                   second = dir.Folder() / "second", folders = dir.Folder() / "folders";
    MakeFile(plain / "runner", false);
    MakeFile(first / "runner", true);
    MakeFile(second / "runner", true);
    fs::create_directories(folders / "runner");
    EXPECT_EQ(FindProgram("runner", {folders, plain, first, second}), first / "runner");
    EXPECT_EQ(FindProgram("runner", {folders, plain}), fs::path());
    EXPECT_EQ(FindProgram("runner", {}), fs::path());
    EXPECT_EQ(FindProgram("first/runner", {dir.Folder()}), fs::path());
    EXPECT_EQ(FindProgram("", {first}), fs::path());
}

#ifndef _WIN32
TEST(ProgramSearch, SearchesPathInOrderThenTheGamesFolder) {
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", "/opt/a::/opt/b:", 1);
    const std::vector<fs::path> folders = ProgramSearchPath();
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(folders, (std::vector<fs::path>{"/opt/a", "/opt/b", "/usr/games"}));
}
#endif

}  // namespace
}  // namespace wf
