/*
 * Converts an image file into a pic resource file. Options are read into ConvertOptions, the image
 * is loaded into a working image, and a ConversionJob is built with palette 0 taken from --pic or
 * the default pic palette. A ConversionWorker then runs the job while status texts and progress go
 * to standard error. After Wait returns, the status is printed, the pic bytes are written to -o,
 * and a PNG of the visual result can be written with --preview.
 */
#include <cstdio>
#include <mutex>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/ImageFile.h"
#include "cli/commands/Commands.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicPalette.h"
#include "core/pic/PicResource.h"
#include "core/pic/convert/ConversionWorker.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {
namespace {

// Reads a 0..max option into `value`; false (with a message) when it is present but bad.
bool ReadNumberOption(const ArgList& args, const std::string& name, int min, int max, int& value,
                      std::ostream& err) {
    // An absent option returns true and leaves value at whatever ConvertOptions already holds.
    auto text = args.Value(name);
    if (!text) return true;
    // The second argument is true only when the range goes below zero.
    auto n = ParseNumber(*text, min < 0);
    // Out-of-range values are rejected with a message naming both bounds.
    if (!n || *n < min || *n > max) {
        err << "pic-from-image: " << name << " takes a number from " << min << " to " << max
            << "\n";
        return false;
    }
    value = static_cast<int>(*n);
    return true;
}

template <typename E, std::size_t N>
std::string Keywords(const std::array<OptionChoice<E>, N>& table) {
    std::string out;
    // Joins the keywords with ", ", so a table of a, b and c gives "a, b, c".
    for (const auto& c : table) out += (out.empty() ? "" : ", ") + std::string(c.keyword);
    return out;
}

// Palette 0 as it stands at the end of a pic resource file.
Valued<std::array<std::uint8_t, kPicPaletteSize>> ReadPalette0(const std::filesystem::path& path) {
    ResourceBlob blob;
    PicResource pic;
    if (Result r = ReadResourceFile(path, 1, 0, blob); !r) return r;
    // A file of another type, or one whose pic will not load, is reported as invalid data.
    if (blob.type != ResourceType::Pic || !pic.Load(std::span(blob.data)))
        return Result::Fail(kInvalidData, path.string() + " is not a readable pic resource file");
    PicDrawState state;
    // Every command's state changes are replayed, so the result is palette 0 as the last command
    // leaves it.
    for (const PicCommand& c : pic.commands) ApplyCommandState(c, state);
    return state.palettes[0];
}

}  // namespace

int RunPicFromImage(CliContext& ctx) {
    ArgList args(ctx.args, {"-o", "--brightness", "--contrast", "--saturation", "--palette",
                            "--colours", "--matching", "--preview", "--pic"});
    // --no-scale and --ignore-white-edges are allowed only as flags, since they are missing from
    // the value list.
    args.Allow({"-o", "--brightness", "--contrast", "--saturation", "--palette", "--colours",
                "--matching", "--preview", "--pic", "--no-scale", "--ignore-white-edges"});
    // An output file is required. A parse error prints the parser's message, and otherwise the
    // missing pieces are named.
    if (!args.Ok() || args.Positional().size() != 1 || !args.Value("-o")) {
        ctx.err << "pic-from-image: " << (args.Ok() ? "needs IMAGE and -o FILE" : args.Error())
                << "\n";
        return kExitUsage;
    }

    ConvertOptions options;
    // The || chain stops at the first bad option, so only one message is printed.
    if (!ReadNumberOption(args, "--brightness", kMinAdjustment, kMaxAdjustment, options.brightness,
                          ctx.err) ||
        !ReadNumberOption(args, "--contrast", kMinAdjustment, kMaxAdjustment, options.contrast,
                          ctx.err) ||
        !ReadNumberOption(args, "--saturation", kMinAdjustment, kMaxAdjustment, options.saturation,
                          ctx.err) ||
        !ReadNumberOption(args, "--colours", kMinColours, kMaxColours, options.colours, ctx.err)) {
        return kExitUsage;
    }
    if (auto word = args.Value("--palette")) {
        auto palette = ConversionPaletteFromKeyword(*word);
        if (!palette) {
            ctx.err << "pic-from-image: --palette takes one of " << Keywords(kConversionPalettes)
                    << "\n";
            return kExitUsage;
        }
        options.palette = *palette;
    }
    if (auto word = args.Value("--matching")) {
        auto matching = ColourMatchingFromKeyword(*word);
        if (!matching) {
            ctx.err << "pic-from-image: --matching takes one of " << Keywords(kColourMatchings)
                    << "\n";
            return kExitUsage;
        }
        options.matching = *matching;
    }
    // Scaling to fit is on unless --no-scale is given.
    options.scaleToFit = !args.Flag("--no-scale");
    options.ignoreWhiteEdges = args.Flag("--ignore-white-edges");

    Valued<RgbaImage> image = ReadImage(args.Positional()[0]);
    if (!image) {
        ctx.err << "pic-from-image: " << image.result.Text() << "\n";
        return kExitFailure;
    }
    ConversionJob job;
    // The image's pixels are moved into the PixelImage, so image->rgba is not used after this.
    job.image =
        WorkingImage(PixelImage{image->width, image->height, std::move(image->rgba)}, options);
    job.options = options;
    // Palette 0 of the given pic, else the one every new pic starts with.
    job.palette0 = DefaultPicPalette;
    // A --pic file replaces the default palette 0. If it cannot be read, the command fails.
    if (auto pic = args.Value("--pic")) {
        auto palette0 = ReadPalette0(*pic);
        if (!palette0) {
            ctx.err << "pic-from-image: " << palette0.result.Text() << "\n";
            return kExitFailure;
        }
        job.palette0 = *palette0;
    }
    // This check comes after the --pic read, so a bad --pic file is reported first.
    if (!job.image.Valid()) {
        ctx.err << "pic-from-image: the image is empty\n";
        return kExitFailure;
    }

    // Status texts as lines, progress in steps of ten percent.
    std::mutex lock;
    // Starting at -10 makes the first report print, since -10/10 is -1. After that, 0 prints, 5 is
    // skipped because 5/10 equals 0/10, 12 prints and 19 is skipped.
    int shown = -10;
    // The outcome starts as a failure, so if the finish callback never runs the command still
    // fails with this text.
    Result outcome = Result::Fail(kFail, "The conversion did not finish");
    ConversionResult result;
    ConversionWorker worker;
    worker.Start(job, {[&](const std::string& text) {
                           std::lock_guard guard(lock);
                           ctx.err << text << "\n";
                       },
                       [&](int percent) {
                           std::lock_guard guard(lock);
                           if (percent / 10 == shown / 10) return;
                           shown = percent;
                           ctx.err << "  " << percent << "%\n";
                       },
                       [&](Result o, ConversionResult r) {
                           outcome = std::move(o);
                           result = std::move(r);
                       }});
    // Blocks until the worker is done, and only then are outcome and result read.
    worker.Wait();
    if (!outcome) {
        ctx.err << "pic-from-image: the conversion failed: " << outcome.Text() << "\n";
        return kExitFailure;
    }
    ctx.out << result.status << "\n";
    // -o was required at the top, so the value is present here.
    if (Result r = WriteResourceFile(ResourceType::Pic, result.picBytes, *args.Value("-o")); !r) {
        ctx.err << "pic-from-image: " << r.Text() << "\n";
        return kExitFailure;
    }
    if (auto preview = args.Value("--preview")) {
        // The preview is the visual plane at the conversion size through EgaPalette, with no
        // scaling.
        RgbaImage png = IndexedToRgba(result.visual, kConvertWidth, kConvertHeight, EgaPalette);
        if (Result written = WritePng(*preview, png); !written) {
            ctx.err << "pic-from-image: " << written.Text() << "\n";
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace wf::cli
