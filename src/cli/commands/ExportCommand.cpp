/*
 * Writes the current copy of one resource out as a resource file and prints the path written.
 * Without -o it writes into the current folder.
 */
#include <filesystem>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {

int RunExport(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    if (!args.Ok() || args.Positional().size() != 3) {
        return UsageError(ctx, "export", kExportUsage, args.Error());
    }
    auto type = ParseTypeArg(ctx, args.Positional()[1]);
    auto number = type ? ParseNumberArg(ctx, args.Positional()[2]) : std::nullopt;
    if (!number) return UsageError(ctx, "export", kExportUsage);

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    auto blob = FindCurrent(ctx, game, *type, *number);
    if (!blob) return kExitFailure;

    // A folder (or nothing: the current folder) gets the resource's own file name.
    std::filesystem::path target = args.Value("-o").value_or(".");
    std::error_code ec;
    // The error_code overload of is_directory does not throw. A path that does not exist or cannot
    // be checked is used as the file name itself. For example, -o out, where out is a folder,
    // becomes out/ followed by the resource's file name.
    if (std::filesystem::is_directory(target, ec)) target /= ResourceFileName(*type, *number);
    if (Result r = WriteResourceFile(*blob, target); !r) {
        ctx.err << "There was an error writing the resource " << ResourceFileName(*type, *number)
                << " to " << target.string() << "\n"
                << r.Text() << "\n";
        return kExitFailure;
    }
    ctx.out << target.string() << "\n";
    return kExitOk;
}

}  // namespace wf::cli
