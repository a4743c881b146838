/*
 * Scores how close a candidate colour's mixed RGB, taken from PairInfo, is to a target under one
 * of five measures, and picks the closest. ColourMatch converts the target to HSL once, and only
 * for the measures that use it. It then scans the candidates, keeping the lowest distance and
 * breaking ties by the smaller spread. The palette overload scans CandidateSet(palette), and
 * ColourDistance scores a single colour.
 */
#include "core/pic/convert/ColourMatch.h"

#include <cstdlib>

#include "core/pic/convert/ColourPairs.h"

namespace wf {
namespace {

int HslDistance(const Hsl& a, const Hsl& b) {
    const double dh = a.h - b.h, ds = a.s - b.s, dl = a.l - b.l;
    // The sum of squared component differences is scaled by 255 and truncated toward zero.
    return static_cast<int>((dh * dh + ds * ds + dl * dl) * 255);
}

// The distance with the target's HSL already known (it is the same for every candidate).
int Distance(const ColourPairInfo& pair, Rgb t, const Hsl& targetHsl, ColourMatching method) {
    const Rgb& m = pair.mixed;
    const int dr = m.r - t.r, dg = m.g - t.g, db = m.b - t.b;
    const int rgb = dr * dr + dg * dg + db * db;
    switch (method) {
        case ColourMatching::BasicRgb:
            break;
        case ColourMatching::Hsl:
            return HslDistance(pair.hsl, targetHsl);
        case ColourMatching::Special: {
            // The mean red of the two colours shifts weight between the blue and red terms, and
            // green always counts four times.
            const int rMean = (m.r + t.r) / 2;
            return (((767 - rMean) * db * db) >> 8) + ((dr * dr * (rMean + 512)) >> 8) +
                   4 * dg * dg;
        }
        case ColourMatching::WeightedRgb:
            // When red differs by less than 128, red weighs 3 and blue 2; otherwise blue weighs 3
            // and red 2. Green weighs 4 in both.
            if (std::abs(dr) < 128) return 2 * (db * db + 2 * dg * dg) + 3 * dr * dr;
            return 3 * db * db + 2 * (dr * dr + 2 * dg * dg);
        case ColourMatching::RgbHslMix:
            return HslDistance(pair.hsl, targetHsl) + rgb;
    }
    // BasicRgb ends here with the plain squared distance: mixed (10, 20, 30) against black gives
    // 100 + 400 + 900 = 1400.
    return rgb;
}

bool NeedsHsl(ColourMatching method) {
    return method == ColourMatching::Hsl || method == ColourMatching::RgbHslMix;
}

}  // namespace

int ColourDistance(std::uint8_t colour, Rgb target, ColourMatching method) {
    return Distance(PairInfo(colour), target, NeedsHsl(method) ? ToHsl(target) : Hsl{}, method);
}

std::uint8_t ColourMatch(Rgb target, std::span<const std::uint8_t> candidates,
                         ColourMatching method) {
    const Hsl targetHsl = NeedsHsl(method) ? ToHsl(target) : Hsl{};
    // With no candidates, the result is colour 0.
    std::uint8_t best = 0;
    int bestDistance = 0, bestSpread = 0;
    bool first = true;
    for (std::uint8_t colour : candidates) {
        const ColourPairInfo& pair = PairInfo(colour);
        const int d = Distance(pair, target, targetHsl, method);
        // On equal distance and equal spread, the earlier candidate is kept.
        if (first || d < bestDistance || (d == bestDistance && pair.spread < bestSpread)) {
            best = colour;
            bestDistance = d;
            bestSpread = pair.spread;
            first = false;
        }
    }
    return best;
}

std::uint8_t ColourMatch(Rgb target, ConversionPalette palette, ColourMatching method) {
    return ColourMatch(target, CandidateSet(palette), method);
}

}  // namespace wf
