/*
 * Tests the script, tables and sco commands against a small game built in memory: selector, kernel
 * and class tables, script 12 with its ini name, and its object file. The script output is
 * compared with the core's own summary, or searched for key disassembly lines. A table of bad
 * invocations pins each one to its exit status and the start of its error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "core/resources/ResourceMap.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/ScriptSummary.h"
#include "core/script/read/TableScriptNames.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/NameList.h"
#include "core/vocab/SelectorTable.h"
#include "support/GameBuilder.h"
#include "support/ScriptBuilder.h"

namespace wf::cli {
namespace {

constexpr ResourceType kVocab = ResourceType::Vocab;
constexpr ResourceType kScript = ResourceType::Script;

// A game with the three tables, script 12 holding two classes (species 0 and 1) and an
// instance, and the script's object file.
struct ScriptGame {
    test::GameBuilder game;
    // Writes 40 selector names, s0 to s39, but renames slots 0 and 23 so the disassembler has
    // species and name. It then adds five kernel names and a class table giving species 0 and 1 to
    // script 12.
    ScriptGame() {
        std::vector<std::string> selectors;
        for (int i = 0; i < 40; ++i) selectors.push_back("s" + std::to_string(i));
        selectors[0] = "species";
        selectors[23] = "name";
        game.Save(kVocab, 997, WriteNameList(selectors).value);
        game.Save(kVocab, 999,
                  WriteNameList({"Load", "UnLoad", "ScriptID", "DisposeScript", "Wait"}).value);
        ClassTable classes;
        EXPECT_TRUE(classes.Add(12, 0));
        EXPECT_TRUE(classes.Add(12, 1));
        game.Save(kVocab, 996, classes.Write());
        game.Save(kScript, 12, test::SampleScript(2, 0));
        // The ini entry maps script 12 to rm12, which names the object file written below.
        game.WriteIni("[Script]\nn012=rm12\n");
        std::filesystem::create_directories(game.Folder() / "src");
        ObjectFile sco;
        sco.script = 12;
        // The object file exports index 0 as roomInst and 1 as helperProc; the disassembly test
        // looks for the helperProc name.
        sco.exports = {{0, "roomInst"}, {1, "helperProc"}};
        const Result saved = SaveObjectFile(game.Folder() / "src" / "rm12.sco", sco);
        EXPECT_TRUE(saved) << saved.Text();
    }
    std::string Folder() const { return game.Folder().string(); }
};

TEST(ScriptCli, SummaryAndDisassemblyMatchCore) {
    ScriptGame g;
    ResourceMap map;
    const Result opened = map.SetFolder(g.game.Folder());
    ASSERT_TRUE(opened) << opened.Text();
    Valued<CompiledScript> script = LoadCompiledScript(map, 12);
    ASSERT_TRUE(script.ok());

    CliRun r = Cli({"script", g.Folder(), "12", "--summary"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // The CLI text must equal the core summary byte for byte, so a change to ScriptSummary changes
    // this command's output with it.
    EXPECT_EQ(r.out, ScriptSummary(script.value));
    EXPECT_NE(r.out.find("3 objects."), std::string::npos);

    r = Cli({"script", g.Folder(), "12", "--disasm"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_NE(r.out.find("(class Rm of class[65535]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(instance Door of Rm"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("// EXPORTED procedure #1 (helperProc)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("callk Wait 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("lofsa $"), std::string::npos);
    EXPECT_NE(r.out.find("// Hello there"), std::string::npos);
}

TEST(ScriptCli, Tables) {
    ScriptGame g;
    CliRun r = Cli({"tables", g.Folder(), "--kernels"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // Kernels print as index, tab, name in list order; classes print as species, script and class
    // name.
    EXPECT_EQ(r.out, "0\tLoad\n1\tUnLoad\n2\tScriptID\n3\tDisposeScript\n4\tWait\n");
    r = Cli({"tables", g.Folder(), "--classes"});
    EXPECT_EQ(r.out, "0\t12\tRm\n1\t12\tEgo\n");
    r = Cli({"tables", g.Folder(), "--selectors"});
    // Fifteen characters cover exactly the first two lines: "0\tspecies\n" is 10 and "1\ts1\n" is
    // 5.
    EXPECT_EQ(r.out.substr(0, 15), "0\tspecies\n1\ts1\n");
    // With no table flag, every table prints, each under a "# name" heading.
    r = Cli({"tables", g.Folder()});
    EXPECT_NE(r.out.find("# kernels\n0\tLoad\n"), std::string::npos);
}

TEST(ScriptCli, ObjectFileDump) {
    ScriptGame g;
    CliRun r = Cli({"sco", (g.game.Folder() / "src" / "rm12.sco").string()});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    // The 44 characters are 17 for the title line, 16 for the version line, 10 for the script line
    // and 1 for the blank line.
    EXPECT_EQ(r.out.substr(0, 44), "SCO object file.\nversion 1-0-0-0\nscript 12\n\n");
    EXPECT_NE(r.out.find("helperProc at 1\n"), std::string::npos);
}

TEST(ScriptCli, Failures) {
    ScriptGame g;
    test::GameBuilder bare;
    // Four bytes are too few for the script header, so loading fails rather than reading past the
    // end.
    bare.Save(kScript, 3, {2, 0, 2, 0});  // a block smaller than its header
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    // script needs exactly one of --summary or --disasm, and tables takes at most one table flag.
    // Errors come from a missing script, a short script block, missing selector names and an
    // unreadable object file.
    const Case cases[] = {
        {{"script", g.Folder(), "12"}, kExitUsage, "usage:"},
        {{"script", g.Folder(), "12", "--summary", "--disasm"}, kExitUsage, "usage:"},
        {{"script", g.Folder(), "13", "--summary"}, kExitFailure, "Unable to load script."},
        {{"script", bare.Folder().string(), "3", "--summary"},
         kExitFailure,
         "Unable to load script."},
        {{"tables", bare.Folder().string(), "--selectors"},
         kExitFailure,
         "Failed to load selector names from vocab resource"},
        {{"tables", g.Folder(), "--selectors", "--kernels"}, kExitUsage, "usage:"},
        {{"sco", (bare.Folder() / "x.sco").string()}, kExitFailure, "Unable to open '"},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // A script whose tables are missing is not disassembled.
    bare.Save(kScript, 4, {0, 0});
    // bare has no vocab resources, so disassembly stops at the selector names.
    CliRun r = Cli({"script", bare.Folder().string(), "4", "--disasm"});
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_NE(r.err.find("Failed to load selector names"), std::string::npos);
}

}  // namespace
}  // namespace wf::cli
