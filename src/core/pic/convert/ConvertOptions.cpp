/*
 * Checks conversion options and turns command-line keywords into option values by a
 * case-insensitive search of the choice tables.
 */
#include "core/pic/convert/ConvertOptions.h"

#include <algorithm>
#include <cctype>

#include "core/base/CaseFold.h"

namespace wf {
namespace {

template <typename E, std::size_t N>
std::optional<E> FromKeyword(const std::array<OptionChoice<E>, N>& table, std::string_view word) {
    for (const auto& choice : table) {
        // Returns on the first entry that matches; when none does, the result is nullopt.
        if (EqualsNoCase(choice.keyword, word)) return choice.value;
    }
    return std::nullopt;
}

}  // namespace

Result ValidateOptions(const ConvertOptions& options) {
    // Only the colour count is checked here; no other field is tested.
    if (options.colours < kMinColours || options.colours > kMaxColours) {
        return Result::Fail(kInvalidArg, "Number of colours must be between 1 and 40");
    }
    return Result::Success();
}

std::optional<ConversionPalette> ConversionPaletteFromKeyword(std::string_view keyword) {
    return FromKeyword(kConversionPalettes, keyword);
}

std::optional<ColourMatching> ColourMatchingFromKeyword(std::string_view keyword) {
    return FromKeyword(kColourMatchings, keyword);
}

}  // namespace wf
