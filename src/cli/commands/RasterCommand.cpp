/*
 * Runs any raster command described by a RasterCommandKind. It parses GAME NUMBER with --info,
 * --png, --scale and --serialize, finds the current resource of the kind's type and loads it
 * through kind.load. It then writes the info, the PNG and the serialized file in that order.
 * Several outputs can be asked for at once, and the first failure ends the command.
 */
#include "cli/commands/RasterCommand.h"

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/ImageFile.h"
#include "core/base/EgaPalette.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {

namespace {

constexpr long kMaxScale = 16;

}  // namespace

int RunRasterCommand(CliContext& ctx, const RasterCommandKind& kind) {
    ArgList args(ctx.args, {"--png", "--scale", "--serialize"});
    args.Allow({"--info", "--png", "--scale", "--serialize"});
    if (!args.Ok()) return UsageError(ctx, kind.name, kRasterUsage, args.Error());
    if (args.Positional().size() != 2) {
        return UsageError(ctx, kind.name, kRasterUsage, "expected GAME and NUMBER");
    }
    const auto number = ParseNumberArg(ctx, args.Positional()[1]);
    if (!number) return UsageError(ctx, kind.name, kRasterUsage);
    long scale = 1;
    if (const auto s = args.Value("--scale")) {
        const auto n = ParseNumber(*s);
        // The scale must be between 1 and kMaxScale. A value that does not parse is rejected the
        // same way.
        if (!n || *n < 1 || *n > kMaxScale) {
            return UsageError(ctx, kind.name, kRasterUsage, "--scale must be 1..16");
        }
        scale = *n;
    }
    const auto png = args.Value("--png");
    const auto serialize = args.Value("--serialize");
    // Info is printed when asked for or when no other output is given, so "GAME 3" alone prints
    // only the description.
    const bool info = args.Flag("--info") || (!png && !serialize);

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    const auto blob = FindCurrent(ctx, game, kind.type, *number);
    if (!blob) return kExitFailure;
    std::unique_ptr<RasterResource> model;
    // A load failure ends the command before any output is written.
    if (const Result r = kind.load(*blob, model); !r) {
        ctx.err << r.Text() << "\n";  // the reader names the resource
        return kExitFailure;
    }

    if (info) kind.describe(*model, *number, ctx.out);
    if (png) {
        const IndexedImage image = kind.image(*model);
        // Pixels equal to kTransparentIndex are passed through as the transparent colour. The rest
        // use RasterPalette at the chosen scale.
        const RgbaImage rgba = IndexedToRgba(image.pixels, image.width, image.height, RasterPalette,
                                             static_cast<int>(scale), kTransparentIndex);
        if (const Result written = WritePng(*png, rgba); !written) {
            ctx.err << written.Text() << "\n";
            return kExitFailure;
        }
    }
    if (serialize) {
        ByteStream bytes;
        const Result written = model->Write(bytes);
        // This failure prints the result's message field rather than Text().
        if (!written.ok()) {
            ctx.err << written.message << "\n";
            return kExitFailure;
        }
        // Take() moves the bytes out of the stream into a blob tagged with the kind's type and the
        // requested number.
        const ResourceBlob out = ResourceBlob::FromBytes(kind.type, *number, bytes.Take());
        if (const Result r = WriteResourceFile(out, *serialize); !r) {
            ctx.err << r.Text() << "\n";
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace wf::cli
