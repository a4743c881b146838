#pragma once
// Image-to-pic conversion from start to end: an adjusted image in, pic commands and a preview
// of the new pic out. Five stages: the caller prepares and adjusts the image
// (ImagePreparation.h); every pixel is mapped to its nearest colour byte; the most frequent
// bytes are kept and the rest matched again among them; each row orders its colours; the
// commands are generated and measured as a new pic.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/base/ResultCode.h"
#include "core/pic/PicCommand.h"
#include "core/pic/convert/ConversionControl.h"
#include "core/pic/convert/ConvertOptions.h"
#include "core/pic/convert/ImagePreparation.h"

namespace wf {

/// The result code of a conversion stopped by its caller (the system's "operation cancelled").
inline constexpr ResultCode kConversionCancelled = static_cast<ResultCode>(0x800704C7);

/// The largest pic, in bytes, that can be saved as a resource.
inline constexpr int kMaxPicSize = 65280;

/// Everything a conversion works from; the worker keeps its own copy.
struct ConversionJob {
    PixelImage image;  ///< the working image (prepared and adjusted), at most 320 x 190
    ConvertOptions options;
    /// Palette 0 at the pic's editing position: the colours of "Pic's current palette 0".
    std::array<std::uint8_t, kPicPaletteSize> palette0{};
};

/// What a finished conversion hands back.
struct ConversionResult {
    std::vector<PicCommand> commands;    ///< to insert at the editing position
    std::vector<std::uint8_t> visual;    ///< the new pic's visual screen, 320 x 190 EGA colours
    std::vector<std::uint8_t> picBytes;  ///< a new pic holding the commands, serialized
    int picSize = 0;                     ///< bytes of that pic
    bool tooBig = false;                 ///< picSize exceeds kMaxPicSize
    std::string status;                  ///< "Success! ..." or "Warning! ..."
};

/// Runs the conversion on the calling thread, reporting to `control`. Fails with
/// kInvalidArg (bad image or options), kConversionCancelled or kOutOfMemory; `result` is only
/// filled on success.
Valued<ConversionResult> ConvertToPic(const ConversionJob& job, ConversionControl& control);

}  // namespace wf
