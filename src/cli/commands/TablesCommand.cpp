/*
 * Prints the selector, kernel and class tables of a game as index-tab-name lines. At most one of
 * --selectors, --kernels and --classes may be given. With none of them, all three tables are
 * printed in that order, each under a "# name" header line.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/script/read/SpeciesTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/SelectorTable.h"

namespace wf::cli {

int RunTables(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({"--selectors", "--kernels", "--classes"});
    // The flags are summed as booleans, so chosen counts how many were given; for example
    // --kernels alone gives 1, which prints only the kernel table with no header line.
    const int chosen = args.Flag("--selectors") + args.Flag("--kernels") + args.Flag("--classes");
    if (!args.Ok() || args.Positional().size() != 1 || chosen > 1) {
        return UsageError(ctx, "tables", kTablesUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    const bool all = chosen == 0;

    if (all || args.Flag("--selectors")) {
        Valued<SelectorTable> t = LoadSelectorTable(game.map);
        // A table that fails to load ends the command with failure, but any table printed before
        // it has already reached the output.
        if (!t) {
            ctx.err << t.result.Text() << "\n";
            return kExitFailure;
        }
        if (all) ctx.out << "# selectors\n";
        for (std::size_t i = 0; i < t.value.Count(); ++i) {
            ctx.out << i << "\t" << t.value.Names()[i] << "\n";
        }
    }
    if (all || args.Flag("--kernels")) {
        Valued<KernelTable> t = LoadKernelTable(game.map);
        if (!t) {
            ctx.err << t.result.Text() << "\n";
            return kExitFailure;
        }
        if (all) ctx.out << "# kernels\n";
        for (std::size_t i = 0; i < t.value.Count(); ++i) {
            ctx.out << i << "\t" << t.value.Name(static_cast<std::uint16_t>(i)) << "\n";
        }
    }
    if (all || args.Flag("--classes")) {
        Valued<SpeciesTable> t = LoadSpeciesTable(game.map);
        if (!t) {
            ctx.err << t.result.Text() << "\n";
            return kExitFailure;
        }
        if (all) ctx.out << "# classes\n";
        const std::vector<SpeciesEntry>& entries = t.value.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Class lines carry the script number of the class between the index and the class
            // name.
            ctx.out << i << "\t" << entries[i].script << "\t" << entries[i].name << "\n";
        }
    }
    return kExitOk;
}

}  // namespace wf::cli
