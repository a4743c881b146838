#include <gtest/gtest.h>

#include <fstream>

#include "cli/CliRun.h"
#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

// A new game made from the build tree's template compiles whole, with neither errors nor
// warnings, and every compiled script reads back through the script reader.
TEST(TemplateCompileCli, EveryScriptCompilesCleanAndReadsBack) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    CliRun made = Cli({"new-game", game.string()});
    ASSERT_EQ(made.status, 0) << made.err;

    CliRun compiled = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    EXPECT_EQ(compiled.out.find("[Error]"), std::string::npos) << compiled.out;
    EXPECT_EQ(compiled.out.find("[Warning]"), std::string::npos) << compiled.out;

    IniFile ini;
    ASSERT_TRUE(IniFile::Load(game / "game.ini", ini).ok());
    const auto scripts = ini.Entries("Script");
    ASSERT_GE(scripts.size(), 3u);
    for (const auto& [key, name] : scripts) {
        EXPECT_TRUE(fs::exists(game / "src" / (name + ".sco"))) << name;
        CliRun summary = Cli({"script", game.string(), key.substr(1), "--summary"});
        EXPECT_EQ(summary.status, 0) << name << ": " << summary.err;
        CliRun listing = Cli({"script", game.string(), key.substr(1), "--disasm"});
        EXPECT_EQ(listing.status, 0) << name << ": " << listing.err;
    }
}

// The interpreter refuses to start without the class, selector and kernel vocabularies and
// font 0, and fails on the first typed line without the parser words and grammar.
TEST(TemplateCompileCli, NewGameHoldsTheVocabulariesTheInterpreterNeeds) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    CliRun listed = Cli({"list", game.string(), "vocab", "font"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    for (const char* line : {"vocab\t000\t", "vocab\t900\t", "vocab\t996\t", "vocab\t997\t",
                             "vocab\t999\t", "font\t000\t"}) {
        EXPECT_NE(listed.out.find(line), std::string::npos) << line << " missing in\n"
                                                            << listed.out;
    }
}

// The interpreter reads the grammar's rules that start with a word comparison as the tail of
// the table; one placed before a rule that opens a node leaves no sentence parsing at all.
TEST(TemplateCompileCli, GrammarRulesThatCompareAWordComeLast) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    const fs::path file = dir.Folder() / "grammar.bin";
    ASSERT_EQ(Cli({"export", game.string(), "vocab", "900", "-o", file.string()}).status, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes).ok());
    constexpr std::size_t kHeader = 2, kRecord = 20;
    constexpr int kCompareClass = 0x146;
    ASSERT_EQ((bytes.size() - kHeader) % kRecord, 0u);
    bool comparing = false;
    int compareRules = 0;
    for (std::size_t at = kHeader; at + kRecord <= bytes.size(); at += kRecord) {
        const int id = bytes[at] | bytes[at + 1] << 8;
        if (id == 0) break;
        const int first = bytes[at + 2] | bytes[at + 3] << 8;
        if (first == kCompareClass) {
            comparing = true;
            ++compareRules;
        } else {
            EXPECT_FALSE(comparing) << "a node rule after a comparing rule at byte " << at;
        }
    }
    EXPECT_GE(compareRules, 3);  // words, articles, prepositions
}

// The compiler check game (run in the interpreter by scripts/scummvm-compiler-check.sh)
// compiles clean against the template, so a failed run there is the compiler's, not the
// sources'.
TEST(TemplateCompileCli, CompilerCheckGameCompilesClean) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "check";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "60", "CheckLib"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "51", "CheckVars"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "52", "CheckCpp"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "50", "Checks"}).status, 0);
    fs::remove(game / "src" / "CheckCpp.sc");
    std::ofstream(game / "game.ini", std::ios::app) << "[Language]\nCheckCpp=scp\n";
    const fs::path sources = fs::path(WRENFIELD_TESTS_SOURCE_DIR) / "scummvm" / "compiler-check";
    for (const char* file :
         {"CheckLib.sc", "CheckVars.sc", "CheckCpp.scp", "Checks.sc", "rm001.sc"}) {
        fs::copy_file(sources / file, game / "src" / file, fs::copy_options::overwrite_existing);
    }
    CliRun first = Cli({"compile", game.string(), "CheckLib", "CheckVars", "CheckCpp", "Checks"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    CliRun all = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(all.status, 0) << all.out << all.err;
    EXPECT_EQ((first.out + all.out).find("[Warning]"), std::string::npos) << first.out << all.out;
}

// The sample room compiles as its first lines tell an author to add it: as the text of a
// room made with New room.
TEST(TemplateCompileCli, SampleRoomCompilesInANewGame) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    ASSERT_EQ(Cli({"new-room", game.string(), "3"}).status, 0);
    const fs::path sample =
        fs::path(WRENFIELD_TESTS_SOURCE_DIR).parent_path() / "data" / "Samples" / "Stone.sc";
    fs::copy_file(sample, game / "src" / "rm003.sc", fs::copy_options::overwrite_existing);
    CliRun compiled = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    EXPECT_EQ(compiled.out.find("[Warning]"), std::string::npos) << compiled.out;
}

}  // namespace
}  // namespace wf::cli
