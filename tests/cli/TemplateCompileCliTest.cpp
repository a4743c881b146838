#include <gtest/gtest.h>

#include <array>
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

// The interpreter refuses to start without the class, selector and kernel vocabularies, font 0
// and the AdLib instrument bank, and fails on the first typed line without the parser words and
// grammar; room 1 prints its texts from text 1.
TEST(TemplateCompileCli, NewGameHoldsTheVocabulariesTheInterpreterNeeds) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    CliRun listed = Cli({"list", game.string(), "vocab", "font", "patch", "text"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    for (const char* line : {"vocab\t000\t", "vocab\t900\t", "vocab\t996\t", "vocab\t997\t",
                             "vocab\t999\t", "font\t000\t", "patch\t003\t", "text\t001\t"}) {
        EXPECT_NE(listed.out.find(line), std::string::npos) << line << " missing in\n"
                                                            << listed.out;
    }
}

// The interpreter's AdLib music driver does not start without the instrument bank of patch 3,
// and the game does not start without it: the bank has the size the driver takes, every value
// fits its register field (flags are shifted in unmasked) and every instrument sounds.
TEST(TemplateCompileCli, NewGameCarriesAnInstrumentBankTheAdLibDriverTakes) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    const fs::path file = dir.Folder() / "bank.bin";
    CliRun exported = Cli({"export", game.string(), "patch", "3", "-o", file.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    std::vector<std::uint8_t> bank;
    ASSERT_TRUE(ReadWholeFile(file, bank).ok());
    // The file starts with the type (patch, 9, with bit 7 set) and no further header bytes.
    ASSERT_GE(bank.size(), 2u);
    EXPECT_EQ(bank[0], 0x89);
    EXPECT_EQ(bank[1], 0);
    bank.erase(bank.begin(), bank.begin() + 2);
    constexpr std::size_t kInstrument = 28, kOperator = 13;
    ASSERT_EQ(bank.size(), 48 * kInstrument);
    // The largest value of each of an operator's 13 bytes.
    constexpr std::array<int, kOperator> kLimit = {3, 15, 7, 15, 15, 1, 15, 15, 63, 1, 1, 1, 1};
    for (std::size_t at = 0; at < bank.size(); at += kInstrument) {
        for (std::size_t op = 0; op < 2; ++op) {
            for (std::size_t i = 0; i < kOperator; ++i) {
                EXPECT_LE(bank[at + op * kOperator + i], kLimit[i])
                    << "instrument " << at / kInstrument << " operator " << op << " byte " << i;
            }
        }
        EXPECT_LE(bank[at + 26], 3);
        EXPECT_LE(bank[at + 27], 3);
        const std::size_t carrier = at + kOperator;
        EXPECT_GT(bank[carrier + 3], 0) << "instrument " << at / kInstrument << " never starts";
        EXPECT_LT(bank[carrier + 8], 63) << "instrument " << at / kInstrument << " is silent";
    }
}

// A new room whose picture the game lacks gets an empty pic of that number, and the compiler
// warns of a room that names a missing pic: both would stop the interpreter on entering it.
TEST(TemplateCompileCli, ARoomAlwaysHasItsPicture) {
    test::GameBuilder dir;
    const fs::path game = dir.Folder() / "quest";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    CliRun room = Cli({"new-room", game.string(), "3"});
    ASSERT_EQ(room.status, 0) << room.err;
    EXPECT_NE(room.out.find("an empty pic 3 was added"), std::string::npos) << room.out;
    CliRun pic = Cli({"pic", game.string(), "3", "--commands"});
    EXPECT_EQ(pic.status, 0) << pic.err;
    CliRun clean = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(clean.status, 0) << clean.out << clean.err;
    EXPECT_EQ(clean.out.find("[Warning]"), std::string::npos) << clean.out;

    ASSERT_EQ(Cli({"new-room", game.string(), "4", "--pic", "1"}).status, 0);
    const fs::path source = game / "src" / "rm004.sc";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(source, bytes).ok());
    std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("picture 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "picture 9");
    ASSERT_TRUE(WriteWholeFile(source, std::vector<std::uint8_t>(text.begin(), text.end())).ok());
    CliRun warned = Cli({"compile", game.string(), "rm004"});
    ASSERT_EQ(warned.status, 0) << warned.out << warned.err;
    EXPECT_NE(
        warned.out.find("[Warning]: rm004.sc: 'rm004' draws pic 9, which the game does not have"),
        std::string::npos)
        << warned.out;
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
