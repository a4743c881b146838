/*
 * Turns a source image into the working image of a conversion. PrepareImage fits it to
 * kConvertWidth x kConvertHeight by stretching or cropping, then AdjustImage applies brightness,
 * contrast and saturation. WorkingImage chains the two in that order, so the adjustment's channel
 * means cover only the fitted image. Stretching filters each axis separately, using one tap list
 * per output pixel.
 */
#include "core/pic/convert/ImagePreparation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wf {
namespace {

// The source pixels that make up one output pixel along one axis, with their weights.
struct Taps {
    // weights[k] applies to source pixel first + k, and after normalising the weights sum to 1.
    int first = 0;
    std::vector<float> weights;
};

// A triangle filter widened by the shrink factor: bilinear when enlarging, an average over
// the covered source pixels when shrinking.
std::vector<Taps> FilterTaps(int sourceSize, int targetSize) {
    std::vector<Taps> taps(targetSize);
    const double scale = static_cast<double>(sourceSize) / targetSize;
    const double radius = std::max(1.0, scale);
    for (int o = 0; o < targetSize; ++o) {
        // centre is the output pixel's centre in source coordinates. Shrinking 640 to 320 gives
        // scale 2 and radius 2; for o = 0 the centre is 0.5, lo clamps from -1 to 0, hi is 2, and
        // the weights 0.75, 0.75, 0.25 normalise to about 0.43, 0.43, 0.14.
        const double centre = (o + 0.5) * scale - 0.5;
        // lo and hi are the nearest integers strictly inside centre plus or minus radius, so every
        // tap starts with a positive weight; taps cut off by clamping at the edges are made up for
        // by the normalising below.
        int lo = static_cast<int>(std::floor(centre - radius)) + 1;
        int hi = static_cast<int>(std::ceil(centre + radius)) - 1;
        lo = std::clamp(lo, 0, sourceSize - 1);
        hi = std::clamp(hi, 0, sourceSize - 1);
        Taps& t = taps[o];
        t.first = lo;
        double total = 0;
        for (int s = lo; s <= hi; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
            t.weights.push_back(static_cast<float>(w));
            total += w;
        }
        if (total <= 0) {
            // The centre lies outside the source (tiny images): take the nearest pixel.
            t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1);
            t.weights.assign(1, 1.0f);
            continue;
        }
        for (float& w : t.weights) w = static_cast<float>(w / total);
    }
    return taps;
}

std::uint8_t ToChannel(float v) {
    // Rounds to the nearest integer before clamping to 0..255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

PixelImage CropToPicture(const PixelImage& source) {
    PixelImage out;
    if (!source.Valid()) return out;
    // Keeps the top-left part; a source smaller than the picture keeps its own size and is not
    // padded.
    out.width = std::min(source.width, kConvertWidth);
    out.height = std::min(source.height, kConvertHeight);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* from = &source.rgba[static_cast<std::size_t>(y) * source.width * 4];
        // Copied row by row because source rows and output rows differ in length.
        std::copy_n(from, out.width * 4, &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
    }
    return out;
}

PixelImage StretchToPicture(const PixelImage& source) {
    PixelImage out;
    if (!source.Valid()) return out;
    const std::vector<Taps> across = FilterTaps(source.width, kConvertWidth);
    const std::vector<Taps> down = FilterTaps(source.height, kConvertHeight);

    // Across first, into a float buffer of source.height rows.
    std::vector<float> rows(static_cast<std::size_t>(source.height) * kConvertWidth * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* in = &source.rgba[static_cast<std::size_t>(y) * source.width * 4];
        float* row = &rows[static_cast<std::size_t>(y) * kConvertWidth * 4];
        for (int x = 0; x < kConvertWidth; ++x) {
            const Taps& t = across[x];
            std::array<float, 4> sum{};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const std::uint8_t* p = in + (t.first + k) * 4;
                // All four channels, alpha included, go through the filter.
                for (int c = 0; c < 4; ++c) sum[c] += t.weights[k] * p[c];
            }
            std::copy(sum.begin(), sum.end(), row + x * 4);
        }
    }
    // The output is always exactly kConvertWidth x kConvertHeight, whatever the source's aspect
    // ratio; the float rows avoid rounding between the two passes.
    out.width = kConvertWidth;
    out.height = kConvertHeight;
    out.rgba.resize(static_cast<std::size_t>(kConvertWidth) * kConvertHeight * 4);
    for (int y = 0; y < kConvertHeight; ++y) {
        const Taps& t = down[y];
        for (int x = 0; x < kConvertWidth; ++x) {
            std::array<float, 4> sum{};
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &rows[((t.first + k) * kConvertWidth + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += t.weights[k] * p[c];
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * kConvertWidth + x) * 4];
            for (int c = 0; c < 4; ++c) o[c] = ToChannel(sum[c]);
        }
    }
    return out;
}

PixelImage PrepareImage(const PixelImage& source, bool scaleToFit) {
    return scaleToFit ? StretchToPicture(source) : CropToPicture(source);
}

PixelImage AdjustImage(const PixelImage& image, int brightness, int contrast, int saturation) {
    PixelImage out;
    if (!image.Valid()) return out;
    out.width = image.width;
    out.height = image.height;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    out.rgba.assign(image.rgba.begin(), image.rgba.begin() + count * 4);

    // Brightness 0 gives -255, 100 gives +255 and 60 gives +51, added to each colour channel.
    const int offset = (brightness - kNeutralAdjustment) * 255 / 50;
    std::array<long long, 3> sums{};
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = &out.rgba[i * 4];
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<std::uint8_t>(Clamp255(p[c] + offset));
            sums[c] += p[c];
        }
        p[3] = 255;
    }
    // The means are taken per channel after the brightness offset; contrast then moves each
    // channel away from or towards its mean.
    std::array<int, 3> means{};
    for (int c = 0; c < 3; ++c)
        means[c] = static_cast<int>(sums[c] / static_cast<long long>(count));

    // At 50 both factors are 255: the image is left as it is.
    const int contrastFactor = 12750 / std::max(1, 100 - contrast);
    const int saturationFactor = 12750 / std::max(1, 100 - saturation);
    if (contrastFactor == 255 && saturationFactor == 255) return out;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = &out.rgba[i * 4];
        // Wide enough for the largest factors applied one after the other.
        std::array<long long, 3> v = {p[0], p[1], p[2]};
        if (contrastFactor != 255) {
            for (int c = 0; c < 3; ++c) v[c] = means[c] + contrastFactor * (v[c] - means[c]) / 255;
        }
        if (saturationFactor != 255) {
            // Saturation works per pixel, around the truncated mean of its three channels after
            // contrast.
            const long long grey = (v[0] + v[1] + v[2]) / 3;
            for (int c = 0; c < 3; ++c) v[c] = grey + saturationFactor * (v[c] - grey) / 255;
        }
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<std::uint8_t>(std::clamp(v[c], 0LL, 255LL));
        }
    }
    return out;
}

PixelImage WorkingImage(const PixelImage& source, const ConvertOptions& options) {
    return AdjustImage(PrepareImage(source, options.scaleToFit), options.brightness,
                       options.contrast, options.saturation);
}

}  // namespace wf
