#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "cli/CliRun.h"
#include "core/base/FileIo.h"
#include "core/resources/ResourceMap.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

// Every script resource of a game, by number.
std::map<int, std::vector<std::uint8_t>> Scripts(const fs::path& game) {
    // A fresh map on each call, so it reflects what the last command wrote.
    ResourceMap map;
    EXPECT_TRUE(map.SetFolder(game).ok());
    std::vector<ResourceBlob> blobs;
    (void)map.List(TypeMaskBit(ResourceType::Script), blobs);
    std::map<int, std::vector<std::uint8_t>> out;
    // The listing's status is ignored; each listed script is loaded again by number and only those
    // that load are kept, so a missing one shows up as a size difference.
    for (const ResourceBlob& b : blobs) {
        Valued<ResourceBlob> loaded = map.Load(ResourceType::Script, b.number);
        if (loaded) out[b.number] = loaded->data;
    }
    return out;
}

// A new game, compiled.
fs::path CompiledGame(test::GameBuilder& dir) {
    // new-game and compile are checked with EXPECT, so the caller still gets the path when they
    // fail and fails later on its own checks.
    const fs::path game = dir.Folder() / "quest";
    EXPECT_EQ(Cli({"new-game", game.string()}).status, 0);
    CliRun compiled = Cli({"compile", game.string(), "--all"});
    EXPECT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    return game;
}

// The whole game decompiled, in either syntax, and compiled again gives every script back
// byte for byte, with no function left to assembly; with its sources gone, the sources,
// object files and game.ini entries decompile writes are all compile needs.
TEST(DecompileCli, TemplateGameComesBackByteForByte) {
    struct Case {
        const char* syntax;
        bool sourcesLost;
    };
    for (const Case& c : {Case{"lisp", true}, Case{"cpp", false}}) {
        SCOPED_TRACE(c.syntax);
        test::GameBuilder dir;
        const fs::path game = CompiledGame(dir);
        const auto before = Scripts(game);
        // With fewer than ten scripts the test stops here, so a broken template can't pass by
        // comparing almost nothing.
        ASSERT_GE(before.size(), 10u);
        std::vector<std::string> args = {"decompile", game.string(), "--all", "--syntax", c.syntax};
        if (c.sourcesLost) {
            fs::remove_all(game / "src");
        } else {
            args.push_back("--force");
        }
        CliRun decompiled = Cli(args);
        ASSERT_EQ(decompiled.status, 0) << decompiled.out << decompiled.err;
        // "0 of " is the count of functions written as assembly; here none may be.
        EXPECT_NE(decompiled.out.find("0 of "), std::string::npos) << decompiled.out;

        CliRun compiled = Cli({"compile", game.string(), "--all"});
        ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
        // Beyond the status, compile's output is searched for error lines as well.
        EXPECT_EQ(compiled.out.find("[Error]"), std::string::npos) << compiled.out;
        const auto after = Scripts(game);
        ASSERT_EQ(after.size(), before.size());
        // at() throws if a script number went missing, and gtest reports that as a failure of the
        // test.
        for (const auto& [number, bytes] : before) {
            EXPECT_EQ(after.at(number), bytes) << "script " << number;
        }
    }
}

// Existing sources are kept unless --force is given; one script prints as source.
TEST(DecompileCli, KeepsSourcesAndPrintsOneScript) {
    test::GameBuilder dir;
    const fs::path game = CompiledGame(dir);
    const fs::path room = game / "src" / "rm001.sc";
    std::vector<std::uint8_t> original, now;
    ASSERT_TRUE(ReadWholeFile(room, original).ok());
    CliRun kept = Cli({"decompile", game.string(), "--all"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    // Without --force the existing file is kept and a note goes to err, while the status stays 0.
    EXPECT_NE(kept.err.find("rm001.sc exists and is kept."), std::string::npos) << kept.err;
    ASSERT_TRUE(ReadWholeFile(room, now).ok());
    EXPECT_EQ(now, original);

    // A single script number prints that script's source to out, in the lisp syntax when none is
    // given.
    CliRun one = Cli({"decompile", game.string(), "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("(script 1)"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("(instance public rm001 of Rm"), std::string::npos) << one.out;

    // Usage errors (2): neither a number nor --all, --force with a single script, and an unknown
    // syntax; a number the game has no script for fails with 1.
    EXPECT_EQ(Cli({"decompile", game.string()}).status, 2);
    EXPECT_EQ(Cli({"decompile", game.string(), "1", "--force"}).status, 2);
    EXPECT_EQ(Cli({"decompile", game.string(), "1", "--syntax", "basic"}).status, 2);
    EXPECT_EQ(Cli({"decompile", game.string(), "777"}).status, 1);
}

// Code that no statement writes the same way comes back as an assembly block, which
// compiles to the same bytes: forms and widths the compiler does not choose, a store from the
// stack, labels, a string and a call of a procedure.
TEST(DecompileCli, UnusualCodeComesBackAsAssembly) {
    test::GameBuilder dir;
    const fs::path game = CompiledGame(dir);
    const fs::path room = game / "src" / "rm002.sc";
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(ReadWholeFile(room, text).ok());
    std::string source(text.begin(), text.end());
    // The block holds a label used as a backward branch target, explicit word-width forms, a store
    // from the stack, a string operand, a call of Odd itself and a byte-width push.
    source +=
        "(procedure public (Odd)\n"
        "    (asm\n"
        "    top:\n"
        "        lsp 1\n"
        "        ssg 0\n"
        "        ldi.w 5\n"
        "        lofsa \"odd text\"\n"
        "        bnt.w top\n"
        "        push0\n"
        "        call Odd 0\n"
        "        pushSelf.b\n"
        "        ret\n"
        "    )\n"
        ")\n";
    ASSERT_TRUE(
        WriteWholeFile(room, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()})
            .ok());
    // Only rm002 is compiled again; the other scripts keep the bytes CompiledGame gave them.
    CliRun compiled = Cli({"compile", game.string(), "rm002"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    // The reference is taken after the assembly has been compiled in, so the round trip must
    // reproduce it too.
    const auto before = Scripts(game);

    CliRun listing = Cli({"script", game.string(), "2", "--disasm"});
    // The listing must show the word-width ldi of 5, so the compiler kept the width as written.
    EXPECT_NE(listing.out.find("34 0005"), std::string::npos) << listing.out;  // ldi, word form

    CliRun decompiled = Cli({"decompile", game.string(), "--all", "--force"});
    ASSERT_EQ(decompiled.status, 0) << decompiled.err;
    // The assembly count must read 1, and err must carry the note that a function was written as
    // assembly.
    EXPECT_NE(decompiled.out.find("1 of "), std::string::npos) << decompiled.out;
    EXPECT_NE(decompiled.err.find("written as assembly"), std::string::npos) << decompiled.err;
    ASSERT_EQ(Cli({"compile", game.string(), "--all"}).status, 0);
    // Map equality compares every script number and every byte, so the appended code must come
    // back whole.
    EXPECT_EQ(Scripts(game), before);
}

// Local variables initialised with strings and said strings come back as such in either
// syntax and compile to the same bytes.
TEST(DecompileCli, LocalsWithStringsComeBack) {
    test::GameBuilder dir;
    const fs::path game = CompiledGame(dir);
    const fs::path room = game / "src" / "rm002.sc";
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(ReadWholeFile(room, text).ok());
    // greeting is initialised with a string; words has four elements but only three initial
    // values: a said string, a string and a number.
    const std::string source = std::string(text.begin(), text.end()) +
                               "(local greeting = \"hello\" words[4] = ('look/river' \"two\" 5))\n";
    ASSERT_TRUE(
        WriteWholeFile(room, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()})
            .ok());
    CliRun compiled = Cli({"compile", game.string(), "rm002"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const auto before = Scripts(game);
    for (const char* syntax : {"lisp", "cpp"}) {
        SCOPED_TRACE(syntax);
        // Printing the single script first checks that both literals appear in the printed source
        // in this syntax.
        CliRun printed = Cli({"decompile", game.string(), "2", "--syntax", syntax});
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_NE(printed.out.find("\"hello\""), std::string::npos) << printed.out;
        EXPECT_NE(printed.out.find("'look/river'"), std::string::npos) << printed.out;
        // The whole game is then written in this syntax; the next pass overwrites it again with
        // the other syntax, since --force is given.
        CliRun decompiled =
            Cli({"decompile", game.string(), "--all", "--force", "--syntax", syntax});
        ASSERT_EQ(decompiled.status, 0) << decompiled.err;
        CliRun again = Cli({"compile", game.string(), "--all"});
        ASSERT_EQ(again.status, 0) << again.out << again.err;
        // before was taken only once, so both syntaxes must reach the same bytes.
        EXPECT_EQ(Scripts(game), before);
    }
}

// Control flow in the shapes another compiler of the language may give it: a branch that goes
// straight to a loop's top instead of through the jump there, a switch whose value stays on
// the stack, `and`/`or` computed as values and then tested, a test inverted with `not` and
// `bt`, a `ret` in the middle of a function. Each comes back (as statements or as assembly)
// and compiles to the same bytes in either syntax.
TEST(DecompileCli, OtherCompilersControlFlowComesBack) {
    test::GameBuilder dir;
    const fs::path game = CompiledGame(dir);
    const fs::path room = game / "src" / "rm002.sc";
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(ReadWholeFile(room, text).ok());
    // Threaded's inner bnt goes straight back to top rather than through the jmp; SwitchNoToss
    // keeps its value on the stack with dup and never removes it; AndAsValue tests the and's value
    // after loading it and computes the or as a value before testing it; NotAndBt inverts a test
    // with not and bt, and returns in the middle, leaving a jmp after the ret.
    const std::string source = std::string(text.begin(), text.end()) +
                               "(procedure public (Threaded x y)\n"
                               "    (asm\n"
                               "    top:\n"
                               "        lap 1\n"
                               "        bnt out\n"
                               "        lap 2\n"
                               "        bnt top\n"
                               "        ldi 0\n"
                               "        sap 2\n"
                               "        jmp top\n"
                               "    out:\n"
                               "        ret\n"
                               "    )\n"
                               ")\n"
                               "(procedure public (SwitchNoToss x y)\n"
                               "    (asm\n"
                               "        lsp 1\n"
                               "        dup\n"
                               "        ldi 1\n"
                               "        eq?\n"
                               "        bnt c2\n"
                               "        ldi 10\n"
                               "        sap 2\n"
                               "        jmp done\n"
                               "    c2:\n"
                               "        dup\n"
                               "        ldi 2\n"
                               "        eq?\n"
                               "        bnt done\n"
                               "        ldi 20\n"
                               "        sap 2\n"
                               "    done:\n"
                               "        lap 2\n"
                               "        ret\n"
                               "    )\n"
                               ")\n"
                               "(procedure public (AndAsValue x y)\n"
                               "    (asm\n"
                               "        lap 1\n"
                               "        bnt tested\n"
                               "        lap 2\n"
                               "    tested:\n"
                               "        bnt no\n"
                               "        ldi 1\n"
                               "        ret\n"
                               "    no:\n"
                               "        lsp 1\n"
                               "        lap 2\n"
                               "        or\n"
                               "        bt yes\n"
                               "        ldi 0\n"
                               "        ret\n"
                               "    yes:\n"
                               "        ldi 2\n"
                               "        ret\n"
                               "    )\n"
                               ")\n"
                               "(procedure public (NotAndBt x y)\n"
                               "    (asm\n"
                               "        lap 1\n"
                               "        not\n"
                               "        bt skip\n"
                               "        ldi 3\n"
                               "        sap 2\n"
                               "    skip:\n"
                               "        lsp 1\n"
                               "        ldi 4\n"
                               "        gt?\n"
                               "        bnt.w after\n"
                               "        ldi 5\n"
                               "        ret\n"
                               "        jmp after\n"
                               "    after:\n"
                               "        lap 2\n"
                               "        ret\n"
                               "    )\n"
                               ")\n";
    ASSERT_TRUE(
        WriteWholeFile(room, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()})
            .ok());
    CliRun compiled = Cli({"compile", game.string(), "rm002"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const auto before = Scripts(game);
    for (const char* syntax : {"lisp", "cpp"}) {
        SCOPED_TRACE(syntax);
        CliRun decompiled =
            Cli({"decompile", game.string(), "--all", "--force", "--syntax", syntax});
        ASSERT_EQ(decompiled.status, 0) << decompiled.err;
        CliRun again = Cli({"compile", game.string(), "--all"});
        ASSERT_EQ(again.status, 0) << again.out << again.err;
        // On a mismatch the printed rm002 is shown, so it is visible what came back.
        EXPECT_EQ(Scripts(game), before) << Cli({"decompile", game.string(), "2"}).out;
    }
}

// The compiler check game (every construct the interpreter is checked with, a script in the
// C++ syntax among them) and the sample room decompile and compile back byte for byte.
TEST(DecompileCli, CheckGameAndSampleRoomComeBackByteForByte) {
    test::GameBuilder dir;
    // new-script and new-room register each script with the game and write default sources, which
    // the copied files then overwrite.
    const fs::path game = dir.Folder() / "check";
    ASSERT_EQ(Cli({"new-game", game.string()}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "60", "CheckLib"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "51", "CheckVars"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "52", "CheckCpp"}).status, 0);
    ASSERT_EQ(Cli({"new-script", game.string(), "50", "Checks"}).status, 0);
    ASSERT_EQ(Cli({"new-room", game.string(), "3"}).status, 0);
    // CheckCpp's default .sc is removed and the appended Language entry marks it scp, so the
    // copied .scp file is the one compiled.
    fs::remove(game / "src" / "CheckCpp.sc");
    std::ofstream(game / "game.ini", std::ios::app) << "[Language]\nCheckCpp=scp\n";
    // The test source folder comes from a compile-time definition; the sample room lives in its
    // parent's data folder.
    const fs::path tests = fs::path(WRENFIELD_TESTS_SOURCE_DIR);
    const fs::path checks = tests / "scummvm" / "compiler-check";
    for (const char* file :
         {"CheckLib.sc", "CheckVars.sc", "CheckCpp.scp", "Checks.sc", "rm001.sc"}) {
        fs::copy_file(checks / file, game / "src" / file, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(tests.parent_path() / "data" / "Samples" / "Stone.sc", game / "src" / "rm003.sc",
                  fs::copy_options::overwrite_existing);
    // The four check scripts are compiled by name first, then the whole game.
    ASSERT_EQ(Cli({"compile", game.string(), "CheckLib", "CheckVars", "CheckCpp", "Checks"}).status,
              0);
    CliRun compiled = Cli({"compile", game.string(), "--all"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const auto before = Scripts(game);
    for (const char* syntax : {"lisp", "cpp"}) {
        SCOPED_TRACE(syntax);
        CliRun decompiled =
            Cli({"decompile", game.string(), "--all", "--force", "--syntax", syntax});
        ASSERT_EQ(decompiled.status, 0) << decompiled.out << decompiled.err;
        CliRun again = Cli({"compile", game.string(), "--all"});
        ASSERT_EQ(again.status, 0) << again.out << again.err;
        EXPECT_EQ(Scripts(game), before) << decompiled.err;
    }
}

}  // namespace
}  // namespace wf::cli
