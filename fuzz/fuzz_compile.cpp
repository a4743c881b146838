// The compiler as a game compiles: any source text, compiled as a script of a new game made
// from the template (its headers, its scripts' object files, its selector, kernel and class
// tables and its vocabulary), gives a result or diagnostics, never a crash or a hang. Nothing
// is stored, so every input meets the same game; the game's folder goes when the run ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/resources/GameFolder.h"
#include "core/resources/ProgramFolders.h"
#include "core/script/compile/CompileDriver.h"
#include "core/tools/NewGame.h"
#include "fuzz/ScratchFolder.h"

namespace {

struct FuzzGame {
    wf::fuzz::ScratchFolder scratch{"compile"};
    std::filesystem::path folder = scratch.Path() / "game";
    wf::ResourceMap map;
    wf::CompileTables tables;

    FuzzGame() {
        const auto data = wf::ProgramDataFolder();
        if (!wf::CreateNewGame(data / wf::kTemplateFolderName, folder, "Fuzz") ||
            !map.SetFolder(folder)) {
            Fail("cannot make a game from the template in " + data.string());
        }
        wf::Valued<wf::CompileTables> loaded = wf::LoadCompileTables(map);
        if (!loaded) Fail("cannot load the template's tables");
        // Every template script compiled and stored: their object files are what the fuzzed
        // scripts use.
        wf::CompileLog log;
        wf::CompileJob job(map, loaded.value, log);
        for (const auto& source : map.Game().AllScriptSources()) {
            if (!job.Compile(source)) Fail("the template does not compile: " + source.string());
        }
        if (!job.Finish()) Fail("cannot store the template's scripts");
        tables = loaded.value;
    }
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "fuzz_compile: %s\n", why.c_str());
        std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzGame game;
    const std::filesystem::path source = game.folder / "src" / "Fuzzed.sc";
    std::ofstream(source, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    wf::CompileTables tables = game.tables;  // a compile may add selectors
    wf::CompileLog log;
    wf::CompileJob job(game.map, tables, log);
    (void)job.Compile(source);
    return 0;
}
