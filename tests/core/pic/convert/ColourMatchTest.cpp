#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/pic/convert/ColourMatch.h"
#include "core/pic/convert/ColourPairs.h"

namespace wf {
namespace {

TEST(ColourPairs, CandidateSetsHoldOrderedPairs) {
    auto half = CandidateSet(ConversionPalette::HalfTone);
    auto solid = CandidateSet(ConversionPalette::SolidColours);
    auto smooth = CandidateSet(ConversionPalette::SmoothHalfTone);
    EXPECT_EQ(half.size(), 136u);
    EXPECT_EQ(std::vector<std::uint8_t>(solid.begin(), solid.end()),
              (std::vector<std::uint8_t>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
                                         0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
    EXPECT_TRUE(std::is_sorted(half.begin(), half.end()));
    EXPECT_TRUE(CandidateSet(ConversionPalette::PicPalette0).empty());
    // Smooth pairs lie less than 200 apart in the raster palette: black and grey (160 per
    // channel, 277 apart) are out, black and dark grey (80, 138 apart) are in, and every solid
    // colour is in.
    auto in = [&](std::uint8_t c) {
        return std::find(smooth.begin(), smooth.end(), c) != smooth.end();
    };
    EXPECT_FALSE(in(0x07));
    EXPECT_TRUE(in(0x08));
    EXPECT_FALSE(in(0x0F));
    for (std::uint8_t c : solid) EXPECT_TRUE(in(c));
    // Colour 10 differs between the two EGA tables; the raster one decides: (80,255,0) lies
    // 192 from yellow (255,255,80), the pic screens' (0,255,80) would lie 255 from it.
    EXPECT_TRUE(in(0xAE));
}

TEST(ColourPairs, MixedColourRoundsDownFromPicPalette) {
    EXPECT_EQ(PairInfo(0x9F).mixed, (Rgb{167, 167, 255}));
    EXPECT_EQ(PairInfo(0xF9).mixed, (Rgb{167, 167, 255}));
    // Colour 10 mixes as the pic screens show it (0, 255, 80).
    EXPECT_EQ(PairInfo(0x0A).mixed, (Rgb{0, 127, 40}));
    EXPECT_EQ(PairInfo(0x0A).spread, 80 * 80 + 255 * 255);
}

TEST(ColourPairs, HslFollowsMaximumChannel) {
    struct Case {
        Rgb rgb;
        double h, s, l;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0},
        {{255, 255, 255}, 0, 0, 1},
        {{255, 0, 0}, 0, 1, 0.5},
        {{0, 255, 0}, 2.0 / 6, 1, 0.5},
        {{0, 0, 255}, 4.0 / 6, 1, 0.5},
        {{255, 0, 255}, -1.0 / 6, 1, 0.5},  // hue is not wrapped
        {{255, 255, 0}, 1.0 / 6, 1, 0.5},   // red and green both maximal: the green formula
        {{0, 255, 255}, 3.0 / 6, 1, 0.5},   // green and blue maximal: the blue formula
        {{255, 255, 51}, 1.0 / 6, 1, 0.6},  // light: S uses 2 - 2L
    };
    for (const Case& c : cases) {
        Hsl hsl = ToHsl(c.rgb);
        SCOPED_TRACE(testing::Message()
                     << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b));
        EXPECT_NEAR(hsl.h, c.h, 1e-9);
        EXPECT_NEAR(hsl.s, c.s, 1e-9);
        EXPECT_NEAR(hsl.l, c.l, 1e-9);
    }
}

TEST(ColourMatch, DistanceOfEachMethod) {
    struct Case {
        std::uint8_t colour;
        Rgb target;
        ColourMatching method;
        int distance;
    };
    // 0x44 mixes to (160, 0, 0); 0x11 to (0, 0, 160); 0xFF to white.
    const Case cases[] = {
        {0x44, {150, 10, 20}, ColourMatching::BasicRgb, 100 + 100 + 400},
        // r mean 155: ((767-155)*400 >> 8) + (100*(155+512) >> 8) + 4*100
        {0x44, {150, 10, 20}, ColourMatching::Special, (612 * 400 >> 8) + (100 * 667 >> 8) + 400},
        {0x44, {150, 10, 20}, ColourMatching::WeightedRgb, 2 * (400 + 2 * 100) + 3 * 100},
        // |dr| = 160 >= 128: the other weighting.
        {0x44, {0, 0, 0}, ColourMatching::WeightedRgb, 2 * 160 * 160},
        {0x11, {0, 0, 0}, ColourMatching::WeightedRgb, 2 * (160 * 160)},
        // Red against blue: hues 0 and 4/6, both S = 1, L = 160/510.
        {0x44, {0, 0, 160}, ColourMatching::Hsl, static_cast<int>((4.0 / 6) * (4.0 / 6) * 255)},
        {0x44,
         {0, 0, 160},
         ColourMatching::RgbHslMix,
         static_cast<int>((4.0 / 6) * (4.0 / 6) * 255) + 2 * 160 * 160},
        {0xFF, {255, 255, 255}, ColourMatching::Hsl, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(c.colour) << " method " << static_cast<int>(c.method));
        EXPECT_EQ(ColourDistance(c.colour, c.target, c.method), c.distance);
    }
}

TEST(ColourMatch, PicksNearestThenTightestPairThenEarliest) {
    for (auto method : {ColourMatching::BasicRgb, ColourMatching::Hsl, ColourMatching::Special,
                        ColourMatching::WeightedRgb, ColourMatching::RgbHslMix}) {
        SCOPED_TRACE(static_cast<int>(method));
        // Every solid EGA colour finds itself among all pairs.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(ColourMatch(EgaPalette[i], ConversionPalette::HalfTone, method), i * 0x11);
        }
    }
    // Black+grey (0x07) and dark grey (0x88) both mix to (80, 80, 80); the solid one wins
    // although it comes later.
    const std::uint8_t greys[] = {0x07, 0x88};
    EXPECT_EQ(ColourMatch({80, 80, 80}, greys, ColourMatching::BasicRgb), 0x88);
    // Same mix and same spread: the earlier one.
    const std::uint8_t mirrored[] = {0xF9, 0x9F};
    EXPECT_EQ(ColourMatch({167, 167, 255}, mirrored, ColourMatching::BasicRgb), 0xF9);
    EXPECT_EQ(ColourMatch({1, 2, 3}, std::span<const std::uint8_t>{}, ColourMatching::Hsl), 0);
}

TEST(ColourMatch, SolidSetNeverDithersHalfToneDoes) {
    std::vector<bool> seen(256);
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const Rgb t{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
                std::uint8_t solid =
                    ColourMatch(t, ConversionPalette::SolidColours, ColourMatching::BasicRgb);
                EXPECT_EQ(solid >> 4, solid & 15);
                seen[ColourMatch(t, ConversionPalette::HalfTone, ColourMatching::BasicRgb)] = true;
            }
        }
    }
    // Every pair is reachable: its own mixed colour maps to it or to a pair mixing the same.
    for (std::uint8_t c : CandidateSet(ConversionPalette::HalfTone)) {
        std::uint8_t got =
            ColourMatch(PairInfo(c).mixed, ConversionPalette::HalfTone, ColourMatching::BasicRgb);
        EXPECT_EQ(PairInfo(got).mixed, PairInfo(c).mixed);
    }
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 16);
}

}  // namespace
}  // namespace wf
