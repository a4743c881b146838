#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/GameFolder.h"
#include "core/script/decompile/GameDecompile.h"

namespace wf::cli {

int RunDecompile(CliContext& ctx) {
    ArgList args(ctx.args, {"--syntax"});
    args.Allow({"--all", "--force", "--syntax"});
    const bool all = args.Flag("--all");
    const bool force = args.Flag("--force");
    const std::string syntaxArg = args.Value("--syntax").value_or("");
    if (!args.Ok() || args.Positional().empty() || args.Positional().size() != (all ? 1u : 2u) ||
        (!syntaxArg.empty() && syntaxArg != "lisp" && syntaxArg != "cpp") || (force && !all)) {
        return UsageError(ctx, "decompile", kDecompileUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    SourceSyntax syntax = game.map.Game().GameLanguage() == ScriptLanguage::Cpp
                              ? SourceSyntax::Cpp
                              : SourceSyntax::Lisp;
    if (!syntaxArg.empty()) syntax = syntaxArg == "cpp" ? SourceSyntax::Cpp : SourceSyntax::Lisp;

    if (!all) {
        const std::optional<int> number = ParseNumberArg(ctx, args.Positional()[1]);
        if (!number) return kExitFailure;
        Valued<DecompileSources> sources = LoadDecompileSources(game.map);
        if (!sources) return ExitWith(ctx, sources.result);
        sources->forCppSyntax = syntax == SourceSyntax::Cpp;
        Decompiler decompiler(std::move(*sources));
        // ParseNumberArg has already bounded the number by kMaxResourceNumber before it is
        // narrowed here.
        Valued<DecompiledScript> d = decompiler.Decompile(static_cast<std::uint16_t>(*number));
        if (!d) return ExitWith(ctx, d.result);
        ctx.out << WriteSource(*d->tree, syntax);
        // Notes go to stderr, so stdout carries only the source.
        for (const std::string& note : d->report.notes) ctx.err << note << ".\n";
        return kExitOk;
    }

    DecompileGameOptions options;
    options.syntax = syntax;
    options.replaceSources = force;
    Valued<DecompileGameReport> report = DecompileGame(game.map, options);
    if (!report) return ExitWith(ctx, report.result);
    for (const std::string& m : report->messages) ctx.err << m << "\n";
    ctx.out << report->written << " scripts decompiled, " << report->kept << " kept, "
            << report->failed << " failed; " << report->assembly << " of " << report->functions
            << " functions written as assembly.\n";
    // Scripts that were kept do not count as failures; only failed ones make the exit status a
    // failure.
    return report->failed > 0 ? kExitFailure : kExitOk;
}

}  // namespace wf::cli
