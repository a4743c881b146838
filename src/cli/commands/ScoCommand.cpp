/*
 * Prints a dump of the one compiled object file named by the single positional argument; a file
 * that fails to load reports its result text and exits with failure.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/script/format/ObjectFile.h"

namespace wf::cli {

int RunSco(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "sco", kScoUsage, args.Error());
    }
    Valued<ObjectFile> file = LoadObjectFile(args.Positional()[0]);
    if (!file) {
        ctx.err << file.result.Text() << "\n";
        return kExitFailure;
    }
    ctx.out << DumpObjectFile(file.value);
    return kExitOk;
}

}  // namespace wf::cli
