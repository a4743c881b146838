/*
 * Precomputes what colour matching needs about each of the 256 colour bytes, plus the three fixed
 * candidate lists. PairInfo and CandidateSet each build their data once, in a function-local
 * static, on their first call. A pair's mix comes from EgaPalette, while its spread and the smooth
 * test use RasterPalette.
 */
#include "core/pic/convert/ColourPairs.h"

#include <algorithm>
#include <array>
#include <vector>

namespace wf {
namespace {

// Integer square root, truncated.
int ISqrt(int v) {
    // Counts up from 0, so a negative v gives 0; the largest squared distance, 3 * 255 * 255 =
    // 195075, takes 441 steps.
    int r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

int SquaredDistance(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

std::array<ColourPairInfo, 256> BuildPairTable() {
    std::array<ColourPairInfo, 256> table{};
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const Rgb& a = EgaPalette[i];
            const Rgb& b = EgaPalette[j];
            // Both orders of a pair get an entry: 0x1E (i = 1, j = 14) and 0xE1 hold the same mix
            // and spread.
            ColourPairInfo& info = table[(i << 4) | j];
            info.mixed = {static_cast<std::uint8_t>((a.r + b.r) / 2),
                          static_cast<std::uint8_t>((a.g + b.g) / 2),
                          static_cast<std::uint8_t>((a.b + b.b) / 2)};
            info.hsl = ToHsl(info.mixed);
            info.spread = SquaredDistance(RasterPalette[i], RasterPalette[j]);
        }
    }
    return table;
}

struct CandidateSets {
    std::vector<std::uint8_t> halfTone, solid, smooth;
};

CandidateSets BuildCandidateSets() {
    CandidateSets sets;
    for (int i = 0; i < 16; ++i) {
        // Starting j at i keeps one byte per unordered pair, 136 in all; the solid bytes have
        // spread 0 and so also pass the smooth test.
        for (int j = i; j < 16; ++j) {
            auto colour = static_cast<std::uint8_t>((i << 4) | j);
            sets.halfTone.push_back(colour);
            if (i == j) sets.solid.push_back(colour);
            // A squared distance of 39999 truncates to 199 and is kept; 40000 gives 200 and is
            // not.
            if (ISqrt(SquaredDistance(RasterPalette[i], RasterPalette[j])) < kSmoothPairDistance) {
                sets.smooth.push_back(colour);
            }
        }
    }
    return sets;
}

}  // namespace

Hsl ToHsl(Rgb colour) {
    const double r = colour.r / 255.0, g = colour.g / 255.0, b = colour.b / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hsl out;
    out.l = (max + min) / 2;
    const double delta = max - min;
    if (out.l > 0 && out.l < 1) out.s = delta / (out.l < 0.5 ? 2 * out.l : 2 - 2 * out.l);
    if (delta > 0) {
        if (r == max && g != max) {
            out.h = (g - b) / delta;
        } else if (g == max && b != max) {
            out.h = 2 + (b - r) / delta;
        } else {
            out.h = 4 + (r - g) / delta;
        }
        out.h /= 6;
    }
    return out;
}

const ColourPairInfo& PairInfo(std::uint8_t colour) {
    static const std::array<ColourPairInfo, 256> table = BuildPairTable();
    return table[colour];
}

std::span<const std::uint8_t> CandidateSet(ConversionPalette palette) {
    static const CandidateSets sets = BuildCandidateSets();
    switch (palette) {
        case ConversionPalette::HalfTone:
            return sets.halfTone;
        case ConversionPalette::SolidColours:
            return sets.solid;
        case ConversionPalette::SmoothHalfTone:
            return sets.smooth;
        // PicPalette0, or any value outside the enum, yields the empty span; the other spans point
        // into the static vectors.
        case ConversionPalette::PicPalette0:
            break;
    }
    return {};
}

}  // namespace wf
