// The guide against the program it describes: every code example of the pages compiles (or
// fails with the message it shows), the tutorial's snippets are the tutorial's real files, and
// every command of the tool has a heading and an example that runs.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "cli/CliRun.h"
#include "core/base/IniFile.h"
#include "core/guide/GuidePages.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;
const fs::path kGuide = fs::path(WRENFIELD_TESTS_SOURCE_DIR).parent_path() / "docs" / "guide";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line without its leading and trailing blanks.
std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The non-blank lines of a text, trimmed.
std::vector<std::string> Content(const std::string& text) {
    std::vector<std::string> content;
    for (const std::string& line : Lines(text))
        if (!Trimmed(line).empty()) content.push_back(Trimmed(line));
    return content;
}

// A command line split into words; "double quotes" hold a word with spaces.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// Each example becomes a script of a new game: a whole file keeps its own number, a snippet
// goes into the frame every script starts with. A block whose line "// error: TEXT" names a
// message must fail to compile with it; any other must compile without errors or warnings.
TEST(GuideExamples, EveryCodeExampleCompiles) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "examples";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    const CliRun all = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(all.status, 0) << all.out << all.err;

    const std::regex wholeLisp(R"(\(script\s+\d+\))"), wholeCpp(R"(\bscript\s+\d+\s*;)");
    const std::regex expected(R"(// error: (.*))");
    int number = 500, examples = 0;
    for (const auto& file : fs::directory_iterator(kGuide)) {
        const std::string page = file.path().filename().string();
        // The tutorial's snippets are pieces of its files, checked below.
        if (file.path().extension() != ".md" || page == "first-room.md") continue;
        for (const GuideCodeBlock& block : GuideCodeBlocks(ReadText(file.path()))) {
            if (block.info != "sci" && block.info != "scp") continue;
            const bool cpp = block.info == "scp";
            const std::string where = page + ":" + std::to_string(block.line);
            // A whole file gets a number of its own in place of the one it shows, so that the
            // same file in both syntaxes compiles twice.
            std::smatch match;
            std::string source = block.code;
            const int scriptNumber = ++number;
            const std::string n = std::to_string(scriptNumber);
            const std::regex& whole = cpp ? wholeCpp : wholeLisp;
            if (std::regex_search(source, whole)) {
                source = std::regex_replace(source, whole,
                                            cpp ? "script " + n + ";" : "(script " + n + ")",
                                            std::regex_constants::format_first_only);
            } else {
                source = cpp ? "include \"sci.sh\";\ninclude \"game.sh\";\nscript " + n +
                                   ";\nuse \"Main\";\nuse \"Print\";\n" + source
                             : "(include \"sci.sh\")\n(include \"game.sh\")\n(script " + n +
                                   ")\n(use \"Main\")\n(use \"Print\")\n" + source;
            }
            const std::string title = "Example" + std::to_string(++examples);
            const CliRun made =
                Cli({"new-script", game.string(), std::to_string(scriptNumber), title});
            ASSERT_EQ(made.status, 0) << where << ": " << made.err;
            fs::remove(game / "src" / (title + ".sc"));
            WriteText(game / "src" / (title + (cpp ? ".scp" : ".sc")), source);
            if (cpp) {
                IniFile ini;
                ASSERT_TRUE(IniFile::Load(game / "game.ini", ini).ok());
                ini.Set("Language", title, "scp");
                ASSERT_TRUE(ini.Save(game / "game.ini").ok());
            }

            const CliRun compiled = Cli({"compile", game.string(), title});
            const std::string said = compiled.out + compiled.err;
            if (std::regex_search(block.code, match, expected)) {
                EXPECT_NE(compiled.status, 0) << where << " compiled, but shows an error";
                EXPECT_NE(said.find(match[1].str()), std::string::npos)
                    << where << " does not fail with \"" << match[1] << "\":\n"
                    << said;
            } else {
                EXPECT_EQ(compiled.status, 0) << where << ":\n" << said;
                EXPECT_EQ(said.find("[Warning]"), std::string::npos) << where << ":\n" << said;
            }
        }
    }
    EXPECT_GT(examples, 20);
}

// The tutorial shows pieces of its finished files, which the tutorial game test builds and
// plays: each piece must be in one of them as shown.
TEST(GuideExamples, TheTutorialsSnippetsAreInItsFiles) {
    std::vector<std::vector<std::string>> files;
    for (const auto& file : fs::directory_iterator(kGuide / "tutorial")) {
        const auto ext = file.path().extension();
        if (ext == ".sc" || ext == ".sh") files.push_back(Content(ReadText(file.path())));
    }
    ASSERT_GE(files.size(), 4u);
    int snippets = 0;
    for (const GuideCodeBlock& block : GuideCodeBlocks(ReadText(kGuide / "first-room.md"))) {
        if (block.info != "sci" && block.info != "scp") continue;
        ++snippets;
        const std::vector<std::string> piece = Content(block.code);
        const bool found = std::any_of(files.begin(), files.end(), [&](const auto& lines) {
            return std::search(lines.begin(), lines.end(), piece.begin(), piece.end()) !=
                   lines.end();
        });
        EXPECT_TRUE(found) << "first-room.md:" << block.line << " is in no tutorial file:\n"
                           << block.code;
    }
    EXPECT_GE(snippets, 5);
}

// Every command of the tool's table has its heading and an example on the command line page.
TEST(GuideCommandLine, EveryCommandHasAHeadingAndAnExample) {
    const std::string page = ReadText(kGuide / "formats-and-cli.md");
    std::vector<std::string> headings, examples;
    for (const GuideHeading& heading : GuideHeadings(page)) headings.push_back(heading.text);
    for (const GuideCodeBlock& block : GuideCodeBlocks(page))
        for (const std::string& line : Lines(block.code)) examples.push_back(line);
    for (const CliCommand& command : CliCommands()) {
        const std::string name = std::string("wrenfield-cli ") + command.name;
        EXPECT_NE(std::find(headings.begin(), headings.end(), name), headings.end())
            << "no heading for " << name;
        EXPECT_TRUE(std::any_of(
            examples.begin(), examples.end(),
            [&](const std::string& line) { return line == name || line.starts_with(name + " "); }))
            << "no example of " << name;
    }
}

// The examples, run in order in a folder holding the images they name, all succeed.
TEST(GuideCommandLine, TheExamplesRun) {
    test::GameBuilder dir;
    for (const char* image : {"door-shut.png", "door-open.png"})
        fs::copy_file(kGuide / "tutorial" / image, dir.Folder() / image);
    fs::copy_file(kGuide / "tutorial" / "door-shut.png", dir.Folder() / "photo.png");
    const fs::path before = fs::current_path();
    fs::current_path(dir.Folder());
    int run = 0;
    for (const GuideCodeBlock& block : GuideCodeBlocks(ReadText(kGuide / "formats-and-cli.md"))) {
        for (const std::string& line : Lines(block.code)) {
            std::vector<std::string> words = Words(line);
            if (words.empty() || words[0] != "wrenfield-cli") continue;
            words.erase(words.begin());
            const CliRun result = Cli(words);
            EXPECT_EQ(result.status, 0) << line << "\n" << result.out << result.err;
            ++run;
        }
    }
    fs::current_path(before);
    EXPECT_GE(run, static_cast<int>(CliCommands().size()));
}

}  // namespace
}  // namespace wf::cli
