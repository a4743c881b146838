// wrenfield-cli view: a view's loops and cels as text, as a PNG sheet, or written back; a loop
// replaced by images, or written out as one PNG per cel.

#include <filesystem>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/ImageFile.h"
#include "cli/commands/Commands.h"
#include "cli/commands/RasterCommand.h"
#include "core/raster/CelImport.h"
#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceSizeCheck.h"
#include "core/resources/ResourceType.h"

namespace wf::cli {

namespace {

// Decodes a view blob into a new ViewResource; out receives it even when loading fails, so callers
// must check the returned result before trusting the model.
Result LoadViewModel(const ResourceBlob& blob, std::unique_ptr<RasterResource>& out) {
    auto view = std::make_unique<ViewResource>();
    Result r = LoadView(blob, *view);
    out = std::move(view);
    return r;
}

// Prints the structure of a view: for each loop, its cel count and, for a mirrored loop, the loop
// it mirrors; for each cel, its size, placement and transparent colour. The model must be a
// ViewResource, as the models made by LoadViewModel are.
void DescribeView(const RasterResource& model, int number, std::ostream& out) {
    const auto& view = static_cast<const ViewResource&>(model);
    out << "view " << number << ": " << view.LoopCount() << " loops\n";
    for (int l = 0; l < view.LoopCount(); ++l) {
        out << "loop " << l << ": " << view.CelCount(l) << " cels";
        if (view.MirrorOf(l) >= 0) out << ", mirror of loop " << view.MirrorOf(l);
        out << "\n";
        for (int c = 0; c < view.CelCount(l); ++c) {
            const Cel& cel = *view.CelAt({l, c});
            // The int{...} conversions make character-typed fields print as numbers.
            out << "  cel " << c << ": " << cel.width << "x" << cel.height << ", placement "
                << int{cel.x} << "," << int{cel.y} << ", transparent " << int{cel.transparent}
                << "\n";
        }
    }
}

// The picture for the PNG sheet: the view's cels laid out by ViewSheet, of which only the image is
// kept.
IndexedImage ViewImage(const RasterResource& model) {
    return ViewSheet(static_cast<const ViewResource&>(model)).image;
}

// Ties the view command's name and resource type to the three callbacks above, which
// RunRasterCommand uses for every form of the command other than the loop options.
constexpr RasterCommandKind kView{"view", ResourceType::View, LoadViewModel, DescribeView,
                                  ViewImage};

// Errors from the loop options show the same usage text as the rest of the view command.
constexpr const char* kLoopUsage = kViewUsage;

// Scans the raw arguments for an exact match before any ArgList parsing, so RunView can choose the
// loop path.
bool HasOption(const CliContext& ctx, const char* name) {
    for (const std::string& arg : ctx.args)
        if (arg == name) return true;
    return false;
}

// Replaces (or appends) a loop of a view with one cel per image and stores the view.
int ImportLoop(CliContext& ctx, CliGame& game, int number, int loop,
               const std::vector<std::string>& files, bool dither) {
    // A view that does not exist yet starts empty with package 1, so an import can create a new
    // view; any load error other than not found stops the import.
    ViewResource view = ViewResource::New();
    int package = 1;
    if (Valued<ResourceBlob> blob = game.map.Load(ResourceType::View, number)) {
        if (Result r = LoadView(blob.value, view); !r) {
            ctx.err << r.Text() << "\n";
            return kExitFailure;
        }
        package = blob.value.package;
    } else if (blob.result.code != kNotFound) {
        ctx.err << blob.result.Text() << "\n";
        return kExitFailure;
    }
    // The new cels reuse the transparent colour of the loop's first existing cel, or 3 when the
    // loop has no cel 0.
    const std::uint8_t transparent =
        view.CelAt({loop, 0}) ? view.CelAt({loop, 0})->transparent : std::uint8_t{3};
    std::vector<Cel> cels;
    for (const std::string& file : files) {
        Valued<RgbaImage> image = ReadImage(file);
        if (!image) {
            ctx.err << image.result.Text() << "\n";
            return kExitFailure;
        }
        PixelImage pixels{image.value.width, image.value.height, std::move(image.value.rgba)};
        CelImportOptions options;
        options.dither = dither;
        options.transparent = transparent;
        // Each image becomes one cel, in the order the files were given; an unreadable image stops
        // the import before anything is saved.
        cels.push_back(CelFromImage(pixels, options));
    }
    if (Result r = ReplaceLoop(view, loop, std::move(cels)); !r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }
    ByteStream bytes;
    if (Result r = view.Write(bytes); !r) return ExitWith(ctx, r);
    std::vector<std::uint8_t> data = bytes.Take();
    // The size check runs on the written bytes before saving, so an oversized view never replaces
    // the stored one; the saved blob keeps the package of the view that was loaded.
    if (Result r = CheckResourceSize(data.size()); !r) return ExitWith(ctx, r);
    return ExitWith(ctx, game.map.Save(ResourceBlob::FromBytes(ResourceType::View, number,
                                                               std::move(data), package)));
}

// Writes FOLDER/cel-0.png, cel-1.png, ... for the cels of a loop.
int ExportLoop(CliContext& ctx, CliGame& game, int number, int loop,
               const std::filesystem::path& folder) {
    const auto blob = FindCurrent(ctx, game, ResourceType::View, number);
    if (!blob) return kExitFailure;
    ViewResource view;
    if (Result r = LoadView(*blob, view); !r) return ExitWith(ctx, r);
    // A zero cel count stops the export before the folder is created or any file is written.
    if (view.CelCount(loop) == 0) {
        ctx.err << "View " << number << " has no loop " << loop << " with cels.\n";
        return kExitFailure;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int c = 0; c < view.CelCount(loop); ++c) {
        const PixelImage pixels = CelToImage(*view.CelAt({loop, c}));
        RgbaImage image{pixels.width, pixels.height, pixels.rgba};
        const auto path = folder / ("cel-" + std::to_string(c) + ".png");
        if (Result r = WritePng(path, image); !r) return ExitWith(ctx, r);
    }
    return kExitOk;
}

int RunViewLoop(CliContext& ctx) {
    ArgList args(ctx.args, {"--import-loop", "--export-loop"});
    args.Allow({"--import-loop", "--export-loop", "--dither"});
    if (!args.Ok()) return UsageError(ctx, "view", kLoopUsage, args.Error());
    const auto importLoop = args.Value("--import-loop");
    const auto exportLoop = args.Value("--export-loop");
    if (importLoop && exportLoop)
        return UsageError(ctx, "view", kLoopUsage, "--import-loop and --export-loop together");
    const auto& positional = args.Positional();
    // Export takes exactly GAME, NUMBER and FOLDER; import takes GAME, NUMBER and one or more
    // image files, so fewer than three positional arguments fails in both modes.
    if (positional.size() < 3 || (exportLoop && positional.size() != 3))
        return UsageError(
            ctx, "view", kLoopUsage,
            importLoop ? "expected GAME, NUMBER and images" : "expected GAME, NUMBER and FOLDER");
    const auto number = ParseNumberArg(ctx, positional[1]);
    if (!number) return UsageError(ctx, "view", kLoopUsage);
    // The loop number is the value of whichever loop option was given, and it must stay below
    // kMaxViewLoops.
    const auto loop = ParseNumber(importLoop ? *importLoop : *exportLoop);
    if (!loop || *loop >= kMaxViewLoops)
        return UsageError(ctx, "view", kLoopUsage, "LOOP must be 0..254");
    CliGame game;
    if (!OpenGameArg(ctx, positional[0], game)) return kExitFailure;
    if (exportLoop) return ExportLoop(ctx, game, *number, static_cast<int>(*loop), positional[2]);
    return ImportLoop(ctx, game, *number, static_cast<int>(*loop),
                      std::vector<std::string>(positional.begin() + 2, positional.end()),
                      args.Flag("--dither"));
}

}  // namespace

int RunView(CliContext& ctx) {
    // Either loop option sends the whole command down the loop path; every other form goes to the
    // shared raster command with kView.
    if (HasOption(ctx, "--import-loop") || HasOption(ctx, "--export-loop")) return RunViewLoop(ctx);
    return RunRasterCommand(ctx, kView);
}

}  // namespace wf::cli
