/*
 * Turns a resource file on disk into an encoded bitmap file at the path given by -o, then prints
 * that path. The file is read with -1 for both package and number. Its type and bytes are written
 * with a default display image sized from the byte count.
 */
#include <filesystem>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/commands/Commands.h"
#include "core/base/ResultCode.h"
#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {

int RunEncodeBmp(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o"});
    const auto output = args.Value("-o");
    // The -o value is required, so a missing output is a usage error just like a bad argument.
    if (!args.Ok() || args.Positional().size() != 1 || !output) {
        ctx.err << "usage: wrenfield-cli encode-bmp " << kEncodeBmpUsage << "\n";
        return kExitUsage;
    }
    const std::filesystem::path input = args.Positional()[0];
    ResourceBlob blob;
    if (Result r = ReadResourceFile(input, -1, -1, blob); !r) {
        ctx.err << input.string() << ": There was an error opening this file: " << r.Text() << "\n";
        return kExitFailure;
    }
    // No type-specific picture here: a grey field large enough for the bytes.
    const DisplayImage image = MakeDefaultDisplayImage(blob.data.size());
    const Result r = WriteEncodedBitmap(blob.type, blob.data, image, *output);
    if (!r) {
        // An invalid-argument failure prints only its own text. Any other failure is preceded by
        // the general save-failed message on its own line.
        ctx.err << (r.code == kInvalidArg ? r.Text()
                                          : std::string(kBitmapSaveFailedMessage) + "\n" + r.Text())
                << "\n";
        return kExitFailure;
    }
    ctx.out << *output << "\n";
    return kExitOk;
}

}  // namespace wf::cli
