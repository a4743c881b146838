/*
 * Checks that the script parser accepts the system header and every .sc or .sh source of the
 * template game, both read from the folder that WRENFIELD_DATA_SOURCE_DIR names at build time.
 * Each file is read whole and parsed with options chosen from its file name. A parse error is
 * reported with the file's path and the parser's error line. The header test also requires each
 * define label to appear only once and checks a few define values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/script/parse/ScriptParser.h"

// The system header and the template game's sources, read from the source tree's data folder.
#ifndef WRENFIELD_DATA_SOURCE_DIR
#error "WRENFIELD_DATA_SOURCE_DIR must name the data folder of the source tree"
#endif

namespace wf {
namespace {

namespace fs = std::filesystem;
const fs::path kData = WRENFIELD_DATA_SOURCE_DIR;

// Reads the whole file in binary mode so its bytes reach the parser unchanged; a file that cannot
// be opened yields an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::unique_ptr<Script> Parse(const fs::path& path) {
    auto parsed = ParseText(ReadText(path), OptionsForFile(path.filename().string(), false));
    // A failure is a non-fatal expectation that carries the path and the parser's error line, so
    // one bad file does not stop the remaining files from being checked.
    EXPECT_TRUE(parsed.result.ok()) << path << "\n" << parsed.error.OutputLine();
    return std::move(parsed.script);
}

TEST(SystemHeader, ParsesAsAHeaderWithUniqueDefines) {
    auto header = Parse(kData / "include" / "sci.sh");
    ASSERT_TRUE(header);
    std::set<std::string> labels;
    for (const auto& define : header->defines) {
        // insert returns false for a label already seen, and that label is printed with the
        // failure.
        EXPECT_TRUE(labels.insert(define->label).second) << define->label;
    }
    // A few values the interpreter fixes.
    auto value = [&](const std::string& label) {
        for (const auto& d : header->defines) {
            if (d->label == label) return static_cast<int>(d->value);
        }
        // -1 marks a missing label; no expected value below is -1, so an absent define fails its
        // check.
        return -1;
    };
    EXPECT_EQ(value("EVENT_DIRECTION"), 0x40);
    EXPECT_EQ(value("KEY_LEFT"), 0x4B00);
    EXPECT_EQ(value("SIG_IGNORE_ACTOR"), 0x4000);
    EXPECT_EQ(value("DIR_UP_LEFT"), 8);
}

TEST(TemplateSources, EveryFileParses) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kData / "Template" / "src")) {
        const auto ext = entry.path().extension();
        // Only script and header sources are parsed; other files in the folder are skipped.
        if (ext != ".sc" && ext != ".sh") continue;
        Parse(entry.path());
        ++files;
    }
    // Guards against an empty folder, or one with no sources, passing with nothing parsed.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace wf
