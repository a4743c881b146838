/*
 * Checks that LogMessage writes only between OpenLogFile and CloseLogFile, each message as one
 * newline-ended line, and that a 300-character message is cut to 259 characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/Log.h"

namespace wf {
namespace {

// Reads in binary so the file's line endings are compared exactly as written.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Log, WritesLinesCutTo259CharactersOnlyWhileOpen) {
    auto path = std::filesystem::temp_directory_path() / "wrenfield-log-test.txt";
    LogMessage("dropped: no log is open");
    ASSERT_TRUE(OpenLogFile(path));
    LogMessage("Open game: %s", "/games/quest");
    LogMessage("%s", std::string(300, 'x').c_str());
    CloseLogFile();
    LogMessage("dropped too");
    EXPECT_EQ(ReadAll(path), "Open game: /games/quest\n" + std::string(259, 'x') + "\n");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace wf
