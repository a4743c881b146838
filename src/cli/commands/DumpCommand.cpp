/*
 * Writes the bytes of the current copy of one resource either to the file named by -o, through
 * WriteFileAtomic, or straight to standard output. A failed write prints the result text and exits
 * with failure.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/base/FileIo.h"

namespace wf::cli {

int RunDump(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    if (!args.Ok() || args.Positional().size() != 3) {
        return UsageError(ctx, "dump", kDumpUsage, args.Error());
    }
    auto type = ParseTypeArg(ctx, args.Positional()[1]);
    auto number = type ? ParseNumberArg(ctx, args.Positional()[2]) : std::nullopt;
    if (!number) return UsageError(ctx, "dump", kDumpUsage);

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    auto blob = FindCurrent(ctx, game, *type, *number);
    if (!blob) return kExitFailure;
    if (auto file = args.Value("-o")) {
        if (Result r = WriteFileAtomic(*file, blob->data); !r) {
            ctx.err << r.Text() << "\n";
            return kExitFailure;
        }
    } else {
        // The bytes go out as they are, with no header and no trailing newline. The size is cast
        // because ostream::write takes a signed std::streamsize.
        ctx.out.write(reinterpret_cast<const char*>(blob->data.data()),
                      static_cast<std::streamsize>(blob->data.size()));
    }
    return kExitOk;
}

}  // namespace wf::cli
