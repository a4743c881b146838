/*
 * Turns a prepared image into colour bytes and narrows them to the most used ones. MapColours
 * fills the bytes and their counts, MostCommonColours picks from those counts, and RemapToChosen
 * reworks the bytes MapColours produced, reading the same image again.
 */
#include "core/pic/convert/ColourReduction.h"

#include <algorithm>

#include "core/pic/convert/ColourMatch.h"

namespace wf {

bool MapColours(const PixelImage& image, std::span<const std::uint8_t> candidates,
                ColourMatching method, ConversionControl& control, ColourBytes& out,
                ColourCounts& counts) {
    // Both outputs are reset first, so an invalid image leaves an empty result with zero counts
    // and still returns true.
    counts.fill(0);
    out = {};
    if (!image.Valid()) return true;
    out.width = image.width;
    out.height = image.height;
    const std::size_t total = static_cast<std::size_t>(image.width) * image.height;
    out.pixels.resize(total);
    // For 320 x 190 = 60800 pixels the step is 608, and the percentage is i * 100 / total, so the
    // first report is 0.
    const std::size_t step = std::max<std::size_t>(1, total / 100);

    // Photos repeat colours a lot; remember the last answer to skip the search for runs.
    Rgb last{};
    std::uint8_t lastByte = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < total; ++i) {
        if (i % step == 0) {
            if (control.Cancelled()) return false;
            control.Progress(static_cast<int>(i * 100 / total));
        }
        const std::uint8_t* p = &image.rgba[i * 4];
        const Rgb colour{p[0], p[1], p[2]};
        // The cache holds only the previous pixel's colour, and the alpha byte p[3] plays no part
        // in matching.
        if (!haveLast || !(colour == last)) {
            lastByte = ColourMatch(colour, candidates, method);
            last = colour;
            haveLast = true;
        }
        out.pixels[i] = lastByte;
        ++counts[lastByte];
    }
    control.Progress(100);
    // A cancel that arrives after the last check still makes the whole mapping return false.
    return !control.Cancelled();
}

int DistinctColours(const ColourCounts& counts) {
    return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](auto n) { return n; }));
}

// counts is a copy, so zeroing each pick leaves the caller's counts alone; a colours of 0 or less
// gives an empty list.
std::vector<std::uint8_t> MostCommonColours(ColourCounts counts, int colours) {
    std::vector<std::uint8_t> chosen;
    while (static_cast<int>(chosen.size()) < colours) {
        // max_element keeps the first of equal counts, which is the lowest byte.
        auto best = std::max_element(counts.begin(), counts.end());
        if (*best == 0) break;
        chosen.push_back(static_cast<std::uint8_t>(best - counts.begin()));
        *best = 0;
    }
    return chosen;
}

bool RemapToChosen(const PixelImage& image, std::span<const std::uint8_t> chosen,
                   ColourMatching method, ConversionControl& control, ColourBytes& bytes) {
    std::array<bool, 256> isChosen{};
    for (std::uint8_t c : chosen) isChosen[c] = true;
    for (int y = 0; y < bytes.height; ++y) {
        if (control.Cancelled()) return false;
        for (int x = 0; x < bytes.width; ++x) {
            std::uint8_t& b = bytes.pixels[static_cast<std::size_t>(y) * bytes.width + x];
            // A pixel already on a chosen byte keeps it, even where another chosen byte would lie
            // closer.
            if (!isChosen[b]) b = ColourMatch(image.At(x, y), chosen, method);
        }
    }
    return true;
}

}  // namespace wf
