/*
 * Builds a font from rasterised system-font characters in two passes. The first pass renders each
 * of the 128 characters once through the GlyphSource, skips any that fail or have bad boxes, and
 * keeps the smallest count of blank rows at the top and at the bottom among the glyphs it keeps.
 * The second pass cuts those rows from every kept bitmap and copies the set ink into new glyphs.
 * Characters that were skipped, or that have no rows left, get a 1 x 1 ink placeholder.
 */
#include "core/raster/FontGenerator.h"

#include <algorithm>
#include <optional>

namespace wf {

namespace {

// Upper bound on the rows trimmed from either edge; it is also the starting value of both running
// minimums.
constexpr int kMaxTrimmedRows = 127;

bool RowHasInk(const GlyphBitmap& g, int y) {
    const auto row = g.ink.begin() + static_cast<std::ptrdiff_t>(y) * g.width;
    return std::any_of(row, row + g.width, [](std::uint8_t v) { return v != 0; });
}

int BlankRowsAtTop(const GlyphBitmap& g) {
    int y = 0;
    while (y < g.height && !RowHasInk(g, y)) ++y;
    // A glyph with no ink counts every row as blank, so a 20-row blank space gives 20.
    return std::min(y, kMaxTrimmedRows);
}

int BlankRowsAtBottom(const GlyphBitmap& g) {
    int n = 0;
    while (n < g.height && !RowHasInk(g, g.height - 1 - n)) ++n;
    return std::min(n, kMaxTrimmedRows);
}

Cel PlaceholderGlyph() {
    return Cel::Filled(1, 1, kGlyphInk, kGlyphBackground);
}

}  // namespace

FontResource CreateFontFromGlyphs(GlyphSource& source) {
    std::vector<std::optional<GlyphBitmap>> drawn(kNewFontCharacters);
    // Starting at the cap lets the first measured glyph's counts become the minimum.
    int top = kMaxTrimmedRows;
    int bottom = kMaxTrimmedRows;
    int tallest = 0;
    bool anyMeasured = false;
    for (int ch = 0; ch < kNewFontCharacters; ++ch) {
        GlyphBitmap g;
        if (!source.Render(ch, g) || g.width < 0 || g.height < 0 ||
            g.width >= kMaxGeneratedGlyphBox || g.height >= kMaxGeneratedGlyphBox ||
            g.ink.size() != static_cast<std::size_t>(g.width) * g.height) {
            continue;
        }
        anyMeasured = true;
        top = std::min(top, BlankRowsAtTop(g));
        bottom = std::min(bottom, BlankRowsAtBottom(g));
        tallest = std::max(tallest, g.height);
        drawn[static_cast<std::size_t>(ch)] = std::move(g);
    }
    // If no glyph was measured, nothing is trimmed and the line height of 0 is clamped to 1 by
    // SetLineHeight.
    if (!anyMeasured) top = bottom = 0;

    FontResource font;
    // For example, the tallest box is 18, top is 3 and bottom is 4, giving a line height of 11.
    font.SetLineHeight(tallest - top - bottom);
    for (auto& g : drawn) {
        // A glyph shorter than the trimmed rows (5 rows with top 3 and bottom 4 gives -2) gets the
        // placeholder.
        const int rows = g ? g->height - top - bottom : 0;
        if (rows <= 0) {
            font.glyphs.push_back(PlaceholderGlyph());
            continue;
        }
        Cel glyph = FontResource::BlankGlyph(g->width, rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < g->width; ++x) {
                // Source row y + top skips the rows trimmed from the top; the bottom rows are
                // never reached.
                if (g->ink[static_cast<std::size_t>(y + top) * g->width + x]) {
                    glyph.At(x, y) = kGlyphInk;
                }
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

}  // namespace wf
