/*
 * Drives the `compile` command on a small game built from its own vocabularies and two sources,
 * then reads back what it wrote: script resources, .sco object files, and the class and selector
 * tables. CompileGame seeds the selector, kernel-name and class vocabularies, the game.ini script
 * list and the sources before any command runs. Resource opens the map again on each call, so it
 * sees whatever the last command stored. The tests cover compile order under `--all`, keeping
 * earlier output when a compile fails, going on without a readable parser vocabulary, and usage
 * errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceMap.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/read/CompiledScript.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/NameList.h"
#include "core/vocab/SelectorTable.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

constexpr wf::ResourceType kVocab = wf::ResourceType::Vocab;

constexpr const char* kMain =
    "(script 0)\n"
    "(local ego gameObj)\n"
    "(procedure public (Twice n) (return (* n 2)))\n"
    "(class Game (properties level 1) (method (play) (= level Twice(level))))\n"
    "(instance public theGame of Game)\n";
constexpr const char* kRoom =
    "(script 1)\n(use \"main\")\n"
    "(instance public room of Game (properties level 3)\n"
    "  (method (init) (= ego Twice(level)) (super: play())))\n";

// A game with its tables and two scripts in src, listed in game.ini.
struct CompileGame {
    test::GameBuilder game;
    CompileGame() {
        // Thirty placeholder names s0 to s29, with the ones at indexes 0, 1, 2 and 23 replaced by
        // fixed names.
        std::vector<std::string> selectors(30);
        for (std::size_t i = 0; i < selectors.size(); ++i) selectors[i] = "s" + std::to_string(i);
        selectors[0] = "species";
        selectors[1] = "superClass";
        selectors[2] = "-info-";
        selectors[23] = "name";
        game.Save(kVocab, 997, WriteNameList(selectors).value);
        game.Save(kVocab, 999, WriteNameList({"Load", "UnLoad", "FlushResources"}).value);
        // The class table starts empty; the second test expects the compile to leave exactly one
        // class in it, from script 0.
        game.Save(kVocab, 996, ClassTable().Write());
        game.WriteIni("[Script]\nn000=main\nn001=rm1\n");
        std::filesystem::create_directories(game.Folder() / "src");
        Write("main.sc", kMain);
        Write("rm1.sc", kRoom);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(game.Folder() / "src" / name, std::ios::binary) << text;
    }
    std::string Folder() const { return game.Folder().string(); }
    // A map that won't open is a test failure; either it or a missing resource gives empty bytes,
    // which the tests then compare as ordinary data.
    std::vector<std::uint8_t> Resource(wf::ResourceType type, int number) {
        ResourceMap map;
        if (const Result opened = map.SetFolder(game.Folder()); !opened) {
            ADD_FAILURE() << opened.Text();
            return {};
        }
        auto blob = map.Load(type, number);
        return blob ? blob->data : std::vector<std::uint8_t>{};
    }
};

// A script compiles after the scripts it uses, whatever the game's list says; scripts that use
// each other keep the list's order (one of them fails, saying why) and the run still ends.
TEST(CompileCli, CompileAllTakesUsedScriptsFirst) {
    CompileGame g;
    // rm1 is listed before main, although rm1 uses main.
    g.game.WriteIni("[Script]\nn001=rm1\nn000=main\n");
    CliRun r = Cli({"compile", g.Folder(), "--all"});
    EXPECT_EQ(r.status, kExitOk) << r.out << r.err;
    EXPECT_LT(r.out.find("Compiling main succeeded."), r.out.find("Compiling rm1 succeeded."));

    // substr(11) drops the 11 characters of "(script 0)\n", so main now uses rm1 while rm1 uses
    // main.
    g.Write("main.sc", "(script 0)\n(use \"rm1\")\n" + std::string(kMain).substr(11));
    r = Cli({"compile", g.Folder(), "--all"});
    // Only that both scripts were tried is checked, not the status: the run must end rather than
    // loop on the cycle.
    EXPECT_NE(r.out.find("Compiling rm1"), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("Compiling main"), std::string::npos) << r.out << r.err;
}

TEST(CompileCli, CompilesEveryScriptOfTheGameAndUpdatesTheTables) {
    CompileGame g;
    const CliRun r = Cli({"compile", g.Folder(), "--all"});
    EXPECT_EQ(r.status, kExitOk) << r.out << r.err;
    // The exact text gives each script's result in the order compiled, then the total.
    EXPECT_EQ(r.out,
              "Compiling main succeeded.\n0 errors, 0 warnings.\n"
              "Compiling rm1 succeeded.\n0 errors, 0 warnings.\n2 scripts compiled.\n");

    for (int number : {0, 1}) {
        CompiledScript script;
        EXPECT_TRUE(ReadCompiledScript(g.Resource(wf::ResourceType::Script, number), script).ok())
            << number;
    }
    CompiledScript main;
    ASSERT_TRUE(ReadCompiledScript(g.Resource(wf::ResourceType::Script, 0), main).ok());
    EXPECT_EQ(main.exports.at(0), main.objects.at(1).address);  // the game object
    // The two locals are ego and gameObj from kMain; the .sco below keeps their names.
    EXPECT_EQ(main.locals.size(), 2u);

    Valued<ObjectFile> sco = LoadObjectFile(g.game.Folder() / "src" / "main.sco");
    ASSERT_TRUE(sco.ok());
    EXPECT_EQ(sco.value.exports.at(0).name, "theGame");
    EXPECT_EQ(sco.value.variables, (std::vector<std::string>{"ego", "gameObj"}));

    ClassTable classes;
    classes.Read(g.Resource(kVocab, 996));
    // Only main declares a class (Game); room in rm1 is an instance and adds none.
    EXPECT_EQ(classes.Count(), 1u);
    EXPECT_EQ(classes.Script(0), 0);
    SelectorTable selectors;
    ASSERT_TRUE(selectors.Read(g.Resource(kVocab, 997)).ok());
    // level and play are not among the seeded names, so the compile must have added them to vocab
    // 997.
    EXPECT_TRUE(selectors.Number("level").has_value());
    EXPECT_TRUE(selectors.Number("play").has_value());
}

TEST(CompileCli, AFailedCompileKeepsThePreviousResultAndTables) {
    CompileGame g;
    // A first good compile of both scripts gives the script, selector table and object file that
    // later checks compare against.
    ASSERT_EQ(Cli({"compile", g.Folder(), "main", "rm1"}).status, kExitOk);
    const std::vector<std::uint8_t> before = g.Resource(wf::ResourceType::Script, 1);
    const std::vector<std::uint8_t> table = g.Resource(kVocab, 997);
    const std::vector<std::uint8_t> sco = test::ReadFileBytes(g.game.Folder() / "src" / "rm1.sco");

    // The new source adds a class and a new property name, then uses the undefined zz, so the
    // failure must also keep the new class and selector out of the tables.
    g.Write("rm1.sc",
            "(script 1)\n(use \"main\")\n(class Extra (properties fresh 1))\n"
            "(procedure (P) (= zz 1))\n");
    const CliRun r = Cli({"compile", g.Folder(), "rm1"});
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_NE(r.out.find("  [Error]: rm1.sc: Unknown variable 'zz' .  Line: 4, col: "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Compiling rm1 failed.\n1 errors, 0 warnings.\n0 compiled, 1 failed.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(g.Resource(wf::ResourceType::Script, 1), before);
    EXPECT_EQ(g.Resource(kVocab, 997), table);
    EXPECT_EQ(test::ReadFileBytes(g.game.Folder() / "src" / "rm1.sco"), sco);

    // A parse error is reported and fails the script the same way.
    g.Write("rm1.sc", "(script 1\n");
    const CliRun parse = Cli({"compile", g.Folder(), "rm1"});
    EXPECT_EQ(parse.status, kExitFailure);
    EXPECT_NE(parse.out.find("  [Error]: "), std::string::npos);
    EXPECT_EQ(g.Resource(wf::ResourceType::Script, 1), before);
}

TEST(CompileCli, AnUnreadableParserVocabularyIsToldAndTheScriptsStillCompile) {
    CompileGame g;
    // Vocab 000 is stored Huffman-packed, in fewer bytes than its tree needs.
    const std::uint32_t at =
        g.game.AppendRecord(1, kVocab, 0, 2, std::vector<std::uint8_t>{0x00}, 600);
    auto map = test::ReadFileBytes(g.game.MapPath());
    // The record goes into resource.001, and a map entry for vocab 0 at its offset is put at the
    // front of the map file.
    const auto entry = ResourceMapEntry::Make(kVocab, 0, 1, at).Encode();
    map.insert(map.begin(), entry.begin(), entry.end());
    g.game.WriteMapBytes(map);
    const auto run = Cli({"compile", g.Folder(), "--all"});
    // The unreadable parser vocabulary is only a note on err; the status stays 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("Parser vocabulary (vocab 000) can't be read: vocab.000 in "
                            "resource.001 at offset ",
                            0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find("Said strings and synonyms are compiled without it."),
              std::string::npos);
}

TEST(CompileCli, Usage) {
    CompileGame g;
    // Giving neither a name nor --all, or both at once, is a usage error, while a name with a path
    // in it is a plain failure with its own message.
    EXPECT_EQ(Cli({"compile", g.Folder()}).status, kExitUsage);
    EXPECT_EQ(Cli({"compile", g.Folder(), "--all", "main"}).status, kExitUsage);
    const CliRun r = Cli({"compile", g.Folder(), "../etc"});
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_EQ(r.err, "'../etc' is not a script name.\n");
}

}  // namespace
}  // namespace wf::cli
