/*
 * Takes the resource a bitmap carries and saves it as a resource file. The single positional word
 * is the bitmap and -o names the output. On success the written path is echoed on stdout.
 */
#include <filesystem>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/commands/Commands.h"
#include "core/base/ResultCode.h"
#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {

int RunDecodeBmp(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    const auto output = args.Value("-o");
    // -o is required, and the usage line is printed directly with no problem text.
    if (!args.Ok() || args.Positional().size() != 1 || !output) {
        ctx.err << "usage: wrenfield-cli decode-bmp " << kDecodeBmpUsage << "\n";
        return kExitUsage;
    }
    const auto blob = ReadEncodedBitmap(std::filesystem::path(args.Positional()[0]));
    if (!blob) {
        ctx.err << blob.result.Text() << "\n";
        return kExitFailure;
    }
    if (Result r = WriteResourceFile(blob.value, *output); !r) {
        ctx.err << *output << ": There was an error saving this file: " << r.Text() << "\n";
        return kExitFailure;
    }
    ctx.out << *output << "\n";
    return kExitOk;
}

}  // namespace wf::cli
