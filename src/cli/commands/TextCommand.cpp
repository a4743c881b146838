/*
 * Prints every string of one text resource, escaped for display, with its index. With --serialize
 * it also writes the resource to the named file. The number argument is checked before the game is
 * opened.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::cli {

int RunText(CliContext& ctx) {
    ArgList args(ctx.args, {"--serialize"});
    args.Allow({"--serialize"});
    if (!args.Ok() || args.Positional().size() != 2) {
        return UsageError(ctx, "text", kTextUsage, args.Error());
    }
    auto number = ParseNumberArg(ctx, args.Positional()[1]);
    if (!number) return UsageError(ctx, "text", kTextUsage);

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    constexpr ResourceType kType = ResourceType::Text;
    auto blob = FindCurrent(ctx, game, kType, *number);
    if (!blob) return kExitFailure;
    TextResource text;
    // A decode failure stops the command before any string is printed.
    if (Result r = text.Load(*blob); !r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }
    for (std::size_t i = 0; i < text.strings.size(); ++i) {
        ctx.out << i << ": " << EscapeForDisplay(text.strings[i]) << "\n";
    }

    if (auto file = args.Value("--serialize")) {
        ResourceBlob out;
        // The file is re-encoded from the decoded strings rather than copied from the found blob;
        // a failure of either the encoding or the writing gives one message naming the resource
        // file and the target.
        Result r = MakeTextBlob(text, out);
        if (r) r = WriteResourceFile(out, *file);
        if (!r) {
            ctx.err << "There was an error writing the resource "
                    << ResourceFileName(kType, *number) << " to " << *file << "\n"
                    << r.Text() << "\n";
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace wf::cli
