#pragma once
// The image side of a conversion: plain 32-bit pixel buffers, fitting an image to the picture
// (cropped or stretched) and the brightness, contrast and saturation adjustment.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/EgaPalette.h"
#include "core/pic/convert/ConvertOptions.h"

namespace wf {

/// The picture size a converted image is fitted to.
inline constexpr int kConvertWidth = 320;
inline constexpr int kConvertHeight = 190;

/// A 32-bit image, row after row from the top, 4 bytes per pixel in the order red, green,
/// blue, alpha (QImage::Format_RGBA8888). Alpha is carried but never used.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    /// True when the size is positive and the buffer holds every pixel.
    bool Valid() const {
        return width > 0 && height > 0 &&
               rgba.size() >=
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    /// The colour of pixel (x, y); the image must be valid and the point inside.
    Rgb At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

/// The image's top-left 320 x 190 (smaller images keep their size). Empty when `source` is not
/// valid.
PixelImage CropToPicture(const PixelImage& source);

/// The image stretched to exactly 320 x 190 (filtered, so shrinking a large photo averages its
/// pixels). Empty when `source` is not valid.
PixelImage StretchToPicture(const PixelImage& source);

/// The stretched copy when `scaleToFit`, the cropped one otherwise.
PixelImage PrepareImage(const PixelImage& source, bool scaleToFit);

/// Brightness, contrast and saturation applied to every pixel (each 0..100, 50 = unchanged).
/// Alpha becomes 255. Empty when `image` is not valid.
PixelImage AdjustImage(const PixelImage& image, int brightness, int contrast, int saturation);

/// The working image of a conversion: `source` prepared and adjusted with `options`.
PixelImage WorkingImage(const PixelImage& source, const ConvertOptions& options);

}  // namespace wf
