/*
 * Turns a working image of at most 320 x 190 into pic commands in stages. Pixels are first mapped
 * to candidate colour bytes; unless the pic's own palette 0 is used, the most frequent bytes are
 * kept and the image is matched again among them. The command generator then writes through an
 * emitter that appends PicCommands to a local vector. Those commands are appended to a freshly
 * initialised pic, which is serialized to measure its size against kMaxPicSize and rendered for
 * the visual preview. A stage that returns false is reported as cancelled.
 */
#include "core/pic/convert/PicConversion.h"

#include <cstdio>
#include <limits>

#include "core/base/ByteStream.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/pic/PicScreens.h"
#include "core/pic/convert/ColourPairs.h"
#include "core/pic/convert/ColourReduction.h"
#include "core/pic/convert/CommandGeneration.h"

namespace wf {
namespace {

// Collects the generated commands as pic commands.
class PicCommandEmitter : public CommandEmitter {
  public:
    // Holds a reference only, so the vector must outlive the emitter; in ConvertToPic both are
    // locals and the vector is declared first.
    explicit PicCommandEmitter(std::vector<PicCommand>& out) : out_(out) {}
    void SetPalette0(const std::array<std::uint8_t, kPicPaletteSize>& colours) override {
        out_.push_back(PicCommand::MakeSetPalette(
            0, std::vector<std::uint8_t>(colours.begin(), colours.end())));
    }
    void SetVisual(int index) override { out_.push_back(PicCommand::MakeSetVisual(0, index)); }
    // Every generated line is horizontal: both ends share y, and only the x range varies.
    void Line(int x1, int x2, int y) override {
        out_.push_back(PicCommand::MakeLine(x1, y, x2, y));
    }
    void Pen(int x, int y) override { out_.push_back(PicCommand::MakePen(x, y, PenStyle{}, 0)); }

  private:
    std::vector<PicCommand>& out_;
};

// Formats into a fixed 128-byte buffer; snprintf truncates longer text to 127 characters, which is
// enough for the short status messages built here.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

Valued<ConversionResult> ConvertToPic(const ConversionJob& job, ConversionControl& control) {
    const ConvertOptions& options = job.options;
    // The options are checked before the image, so bad options are reported even when the image is
    // also wrong.
    if (Result valid = ValidateOptions(options); !valid) return {valid};
    if (!job.image.Valid() || job.image.width > kConvertWidth ||
        job.image.height > kConvertHeight) {
        return {Result::Fail(kInvalidArg, "The image must be from 1 x 1 up to 320 x 190 pixels")};
    }
    const Result cancelled = Result::Fail(kConversionCancelled, "The conversion was cancelled");
    // With the pic's palette 0 the candidates are the bytes of job.palette0; any other choice
    // takes its candidate set from CandidateSet.
    const bool ownPalette = options.palette == ConversionPalette::PicPalette0;
    const std::span<const std::uint8_t> candidates =
        ownPalette ? std::span<const std::uint8_t>(job.palette0) : CandidateSet(options.palette);
    // An empty candidate set would leave the pixels nothing to map to, so the conversion stops
    // here.
    if (candidates.empty()) {
        return {Result::Fail(kInvalidArg, "The chosen palette has no colours to convert to")};
    }

    // 1. Every pixel to its nearest colour byte.
    control.Status("Mapping image colors to SCI colors");
    ColourBytes bytes;
    ColourCounts counts;
    if (!MapColours(job.image, candidates, options.matching, control, bytes, counts)) {
        return {cancelled};
    }

    // 2, 3. Keep the most frequent bytes and match the other pixels again among them.
    std::vector<std::uint8_t> chosen(candidates.begin(), candidates.end());
    // With the pic's own palette every entry is kept, so counting and remapping are skipped and
    // `chosen` stays the whole candidate list.
    if (!ownPalette) {
        control.Status(Format("Finding most common of %d colors", DistinctColours(counts)));
        chosen = MostCommonColours(counts, options.colours);
        control.Status("Remapping to most common");
        if (!RemapToChosen(job.image, chosen, options.matching, control, bytes)) {
            return {cancelled};
        }
    }

    // 4. The commands.
    std::vector<PicCommand> commands;
    PicCommandEmitter emitter(commands);
    // The third argument is true exactly when the colours were narrowed to the most common ones.
    if (!GenerateCommands(bytes, chosen, !ownPalette, options.ignoreWhiteEdges, control, emitter)) {
        return {cancelled};
    }
    // Catches a cancel request made after the last stage returned, before any pic is built.
    if (control.Cancelled()) return {cancelled};

    // 5. Measured as a new pic of their own. With the pic's palette 0 the new pic starts with
    // that palette instead of the default one (same size), so the preview shows its colours.
    PicResource pic;
    // The new pic starts with InitNew's own commands; the generated commands go after them.
    pic.InitNew();
    if (ownPalette) {
        for (PicCommand& c : pic.commands) {
            if (c.kind == PicCommandKind::SetPalette && c.palette == 0) {
                // Only palette 0's payload is replaced, so the measured size is that of a default
                // new pic.
                c.payload.assign(job.palette0.begin(), job.palette0.end());
            }
        }
    }
    pic.commands.insert(pic.commands.end(), commands.begin(), commands.end());
    ByteStream stream;
    // A serialization failure is handed back as it is, and no result is filled.
    if (Result written = pic.Serialize(stream); !written) return {written};

    PicScreens screens;
    // The largest size_t is passed as the limit, so the render of the preview is not cut short by
    // it.
    RenderPic(pic.commands, std::numeric_limits<std::size_t>::max(), screens, kScreenVisual);

    ConversionResult result;
    result.commands = std::move(commands);
    result.picBytes = stream.Take();
    result.picSize = static_cast<int>(result.picBytes.size());
    // Example: a 66000-byte pic is tooBig, and its status reads "Warning! Pic size: 66000 bytes
    // (720 too many)".
    result.tooBig = result.picSize > kMaxPicSize;
    result.status = result.tooBig ? Format("Warning! Pic size: %d bytes (%d too many)",
                                           result.picSize, result.picSize - kMaxPicSize)
                                  : Format("Success! Pic size: %d bytes", result.picSize);
    result.visual = std::move(screens.visual);
    control.Status(result.status);
    // Progress is reported as complete only after the final status text.
    control.Progress(100);
    return {Result::Success(), std::move(result)};
}

}  // namespace wf
