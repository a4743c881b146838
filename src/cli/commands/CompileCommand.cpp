/*
 * Compiles scripts of the game named on the command line. With --all it takes every script source
 * the game lists, in the order InCompileOrder gives; otherwise it takes the titles after GAME in
 * the order written. The tables are loaded once, and every source goes through one CompileJob that
 * shares a CompileLog. job.Finish stores the results at the end. The counts printed for each
 * source are differences in the log's running totals.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/GameFolder.h"
#include "core/script/compile/CompileDriver.h"
#include "core/script/compile/CompileOrder.h"

namespace wf::cli {

int RunCompile(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({"--all"});
    const bool all = args.Flag("--all");
    // --all must come with GAME alone, and titles need no --all; so both "compile G" and "compile
    // G --all Main" are usage errors.
    if (!args.Ok() || args.Positional().empty() || all == (args.Positional().size() > 1)) {
        return UsageError(ctx, "compile", kCompileUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    Valued<CompileTables> tables = LoadCompileTables(game.map);
    // The tables' messages are shown even when loading succeeded.
    if (tables.result.HasNews()) ctx.err << tables.result.Text() << "\n";
    if (!tables) return kExitFailure;
    std::vector<std::filesystem::path> sources;
    if (all) {
        sources = InCompileOrder(game.map.Game(), game.map.Game().AllScriptSources());
    } else {
        for (std::size_t i = 1; i < args.Positional().size(); ++i) {
            const std::string& title = args.Positional()[i];
            const std::filesystem::path source = game.map.Game().ScriptSourcePath(title);
            // An unknown title stops the command before anything is compiled.
            if (source.empty()) {
                ctx.err << "'" << title << "' is not a script name.\n";
                return kExitFailure;
            }
            sources.push_back(source);
        }
    }

    // One job: what compiled is stored once, at the end, with the tables.
    CompileLog log;
    CompileJob job(game.map, tables.value, log);
    std::size_t shown = 0;
    int compiled = 0, failed = 0;
    for (const std::filesystem::path& source : sources) {
        // The totals are taken before each compile so the line below counts only this source's
        // errors and warnings.
        const int errors = log.Errors(), warnings = log.Warnings();
        if (job.Compile(source))
            ++compiled;
        else
            ++failed;
        // shown carries over from source to source, so each log result is printed once, after the
        // compile that made it.
        for (; shown < log.Results().size(); ++shown) {
            ctx.out << FormatCompileResult(log.Results()[shown]) << "\n";
        }
        ctx.out << (log.Errors() - errors) << " errors, " << (log.Warnings() - warnings)
                << " warnings.\n";
    }
    // A failed compile has left the tables as they were.
    if (Result saved = job.Finish(); !saved) {
        ctx.err << saved.Text() << "\n";
        failed += compiled;  // nothing was stored
        compiled = 0;
    }
    ctx.out << CompileCountSummary(compiled, failed) << "\n";
    return failed > 0 ? kExitFailure : kExitOk;
}

}  // namespace wf::cli
