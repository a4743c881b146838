// wrenfield-cli pic: list a pic's commands, render one of its screens to PNG, or write its
// command list back as a pic resource file.

#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/ImageFile.h"
#include "cli/commands/Commands.h"
#include "core/base/FileIo.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMap.h"

namespace wf::cli {
namespace {

// The upper limit for --scale, matching the "1..16" message.
constexpr int kMaxScale = 16;

// Every usage failure goes through UsageError under the command name "pic".
int Usage(CliContext& ctx, const std::string& problem) {
    return UsageError(ctx, "pic", kPicUsage, problem);
}

// Prints a failure prefixed with the command name and returns the failure exit code.
int Fail(CliContext& ctx, const std::string& message) {
    ctx.err << "wrenfield-cli pic: " << message << "\n";
    return kExitFailure;
}

// A 256-colour screen through the display palette (blue, green, red, zero entries).
RgbaImage FullColourToRgba(const std::vector<std::uint8_t>& plane, const PicDrawState& state,
                           int scale) {
    // The output is the pic size times scale in each direction, with four bytes per pixel. At
    // scale 2 it is kPicWidth*2 by kPicHeight*2.
    RgbaImage out;
    out.width = kPicWidth * scale;
    out.height = kPicHeight * scale;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Each output pixel reads its source at (x/scale, y/scale), so at scale 3 output
            // columns 0 to 2 all read source column 0.
            const std::uint8_t i = plane[(y / scale) * kPicWidth + x / scale];
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // Index i picks the four bytes starting at i*4. Bytes 2, 1 and 0 are reordered into
            // red, green and blue, and alpha is fully opaque.
            p[0] = state.displayPalette[i * 4 + 2];
            p[1] = state.displayPalette[i * 4 + 1];
            p[2] = state.displayPalette[i * 4 + 0];
            p[3] = 255;
        }
    return out;
}

}  // namespace

int RunPic(CliContext& ctx) {
    // The first list names the options that take a value. --commands is allowed only as a flag.
    ArgList args(ctx.args, {"--png", "--screen", "--upto", "--scale", "--serialize"});
    args.Allow({"--commands", "--png", "--screen", "--upto", "--scale", "--serialize"});
    if (!args.Ok()) return Usage(ctx, args.Error());
    if (args.Positional().size() != 2) return Usage(ctx, "expected GAME and NUMBER");
    const auto number = ParseNumberArg(ctx, args.Positional()[1]);
    if (!number) return Usage(ctx, "");
    const bool list = args.Flag("--commands");
    const auto png = args.Value("--png");
    const auto serialize = args.Value("--serialize");
    // Exactly one output must be chosen. For example, --commands together with --png sums to 2 and
    // is a usage error.
    if (int(list) + int(png.has_value()) + int(serialize.has_value()) != 1)
        return Usage(ctx, "give one of --commands, --png FILE or --serialize FILE");

    std::uint8_t screen = kScreenVisual;
    if (const auto s = args.Value("--screen")) {
        if (*s == "visual")
            screen = kScreenVisual;
        else if (*s == "priority")
            screen = kScreenPriority;
        else if (*s == "control")
            screen = kScreenControl;
        else
            return Usage(ctx, "--screen must be visual, priority or control");
    }
    // -1 stands for all commands. Any other number from ParseNumber is kept as given.
    long upto = -1;
    if (const auto u = args.Value("--upto")) {
        const auto n = ParseNumber(*u);
        if (!n) return Usage(ctx, "--upto must be a number");
        upto = *n;
    }
    long scale = 1;
    if (const auto k = args.Value("--scale")) {
        const auto n = ParseNumber(*k);
        if (!n || *n < 1 || *n > kMaxScale) return Usage(ctx, "--scale must be 1..16");
        scale = *n;
    }

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    const std::optional<ResourceBlob> blob = FindCurrent(ctx, game, ResourceType::Pic, *number);
    if (!blob) return kExitFailure;
    PicResource pic;
    const Result loaded = pic.Load(*blob);
    // A failed load does not stop the command. Listing and rendering still use whatever commands
    // pic holds and report the damage afterwards with a failure exit. Serializing refuses.
    const bool damaged = !loaded;
    const std::string damage = "pic " + std::to_string(*number) + " is damaged: " + loaded.Text();

    if (list) {
        for (const PicCommand& c : pic.commands) ctx.out << Describe(c) << "\n";
        return damaged ? Fail(ctx, damage + "; listed the commands read") : kExitOk;
    }
    if (serialize) {
        if (damaged) return Fail(ctx, damage);
        ByteStream out;
        if (Result r = pic.Serialize(out); !r)
            return Fail(ctx, "pic " + std::to_string(*number) + " cannot be written: " + r.Text());
        if (Result r = WriteResourceFile(ResourceType::Pic, out.Bytes(), *serialize); !r) {
            return Fail(ctx, "cannot write " + *serialize + ": " + r.Text());
        }
        return kExitOk;
    }

    PicScreens screens;
    PicDrawState state;
    // A negative --upto renders every command. Otherwise that count is passed to RenderPic.
    const std::size_t count = upto < 0 ? pic.commands.size() : static_cast<std::size_t>(upto);
    // All screens are drawn, and the draw state is kept so that a 256-colour visual screen can use
    // its display palette.
    RenderPic(pic.commands, count, screens, kScreenAll, 0, &state);
    const std::vector<std::uint8_t>& plane = screens.Plane(screen);
    // Only the visual screen of a 256-colour pic goes through the display palette. Every other
    // screen, and every other pic, uses EgaPalette.
    const RgbaImage image =
        pic.is256Colour && screen == kScreenVisual
            ? FullColourToRgba(plane, state, static_cast<int>(scale))
            : IndexedToRgba(plane, kPicWidth, kPicHeight, EgaPalette, static_cast<int>(scale));
    if (const Result written = WritePng(*png, image); !written) return Fail(ctx, written.Text());
    // The PNG is written before the damage is reported, so a damaged pic still leaves an image
    // behind.
    return damaged ? Fail(ctx, damage + "; rendered the commands read") : kExitOk;
}

}  // namespace wf::cli
