#pragma once
// The options of an image-to-pic conversion: the choices the "Convert bitmap to pic" dialog
// offers, with their defaults, and the tables of their names.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/Result.h"

namespace wf {

/// Which colour bytes the image's pixels are matched against.
enum class ConversionPalette : int {
    HalfTone = 1,        ///< all 136 dithered pairs (i <= j)
    SolidColours = 2,    ///< the 16 undithered colours
    SmoothHalfTone = 3,  ///< pairs whose two colours lie close together
    PicPalette0 = 4,     ///< the 40 colour bytes of the pic's palette 0
};

/// How the distance between two colours is measured when matching.
enum class ColourMatching : int {
    BasicRgb = 1,
    Hsl = 2,
    Special = 3,
    WeightedRgb = 4,
    RgbHslMix = 5,
};

/// One named choice of an option, as the dialog lists it and the command line spells it.
template <typename E>
struct OptionChoice {
    E value;
    const char* label;    ///< the dialog's text
    const char* keyword;  ///< the command-line spelling
};

/// The conversion palettes in dialog order.
inline constexpr std::array<OptionChoice<ConversionPalette>, 4> kConversionPalettes = {{
    {ConversionPalette::HalfTone, "Half-tone", "half-tone"},
    {ConversionPalette::SolidColours, "Solid colours", "solid"},
    {ConversionPalette::SmoothHalfTone, "Smooth half-tone", "smooth"},
    {ConversionPalette::PicPalette0, "Pic's current palette 0", "palette0"},
}};

/// The colour-matching methods in dialog order.
inline constexpr std::array<OptionChoice<ColourMatching>, 5> kColourMatchings = {{
    {ColourMatching::BasicRgb, "Basic RGB", "rgb"},
    {ColourMatching::Hsl, "HSL", "hsl"},
    {ColourMatching::Special, "Special", "special"},
    {ColourMatching::WeightedRgb, "Weighted RGB", "weighted"},
    {ColourMatching::RgbHslMix, "RGB/HSL mix", "mix"},
}};

/// Limits of the options.
inline constexpr int kMinAdjustment = 0;
inline constexpr int kMaxAdjustment = 100;
inline constexpr int kNeutralAdjustment = 50;
inline constexpr int kMinColours = 1;
inline constexpr int kMaxColours = 40;

/// Every option of a conversion. Brightness, contrast and saturation start at 50 each time
/// the dialog opens; the other five are kept by the dialog from one use to the next.
struct ConvertOptions {
    int brightness = kNeutralAdjustment;  ///< 0..100, 50 leaves the image as it is
    int contrast = kNeutralAdjustment;    ///< 0..100, 50 leaves the image as it is
    int saturation = kNeutralAdjustment;  ///< 0..100, 50 leaves the image as it is
    ConversionPalette palette = ConversionPalette::SmoothHalfTone;
    int colours = 10;  ///< the fidelity: how many colour bytes the pic may use, 1..40
    ColourMatching matching = ColourMatching::BasicRgb;
    bool scaleToFit = true;         ///< stretch the image to 320 x 190 instead of cropping it
    bool ignoreWhiteEdges = false;  ///< leave white runs touching the left or right edge undrawn
};

/// The message shown when the options cannot start a conversion, or nothing when they can.
Result ValidateOptions(const ConvertOptions& options);

/// The choice whose keyword is `keyword` (compared without regard to case), if any.
std::optional<ConversionPalette> ConversionPaletteFromKeyword(std::string_view keyword);
/// The choice whose keyword is `keyword` (compared without regard to case), if any.
std::optional<ColourMatching> ColourMatchingFromKeyword(std::string_view keyword);

}  // namespace wf
