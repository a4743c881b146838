#include "core/pic/convert/CommandGeneration.h"

#include <algorithm>

#include "core/pic/convert/ImagePreparation.h"

namespace wf {
namespace {

constexpr std::uint8_t kWhite = 0xFF;
// Ranks white above any run count a 320-pixel row can give.
constexpr std::uint32_t kWhiteFirst = 321;
// The interpreter switches the visual screen off when the colour byte 0x0F is selected. 0xF0
// dithers the same two colours the other way round and is drawn.
constexpr std::uint8_t kDisablingColour = 0x0F;
constexpr std::uint8_t kSameMixColour = 0xF0;
// The interpreter moves a pen of size 0 at x >= 318 to x = 319; single pixels there are drawn
// as one-point lines instead, which land where they should.
constexpr int kLastPenColumn = 317;

int PaletteIndex(std::span<const std::uint8_t> palette, std::uint8_t colour) {
    auto it = std::find(palette.begin(), palette.end(), colour);
    return it == palette.end() ? 0 : static_cast<int>(it - palette.begin());
}

// Emits the runs of `colour` in one row, drawn after the row's colours ranked before it.
void EmitRuns(std::span<const std::uint8_t> row, int y, std::uint8_t colour,
              const std::array<bool, 256>& drawnBefore, bool ignoreWhiteEdges,
              CommandEmitter& out) {
    const int width = static_cast<int>(row.size());
    int x = 0;
    while (x < width) {
        if (row[x] != colour) {
            ++x;
            continue;
        }
        const int start = x;
        int end = x;
        // Carry on over later colours; stop at one that is already drawn.
        while (x < width && !drawnBefore[row[x]]) {
            if (row[x] == colour) end = x;
            ++x;
        }
        ++x;  // scanning resumes after the stopping pixel
        if (ignoreWhiteEdges && colour == kWhite && (start == 0 || end == width - 1)) continue;
        if (end == start && start <= kLastPenColumn) {
            out.Pen(start, y);
        } else {
            out.Line(start, end, y);
        }
    }
}

}  // namespace

ColourCounts RowRunCounts(std::span<const std::uint8_t> row, bool ignoreWhiteEdges) {
    ColourCounts counts{};
    const std::size_t width = row.size();
    std::size_t x = 0;
    while (x < width) {
        const std::uint8_t colour = row[x];
        std::size_t end = x + 1;
        while (end < width && row[end] == colour) ++end;
        // Long runs and the last run always count; a lone pixel only makes its colour known.
        if (end - x >= 2 || end == width || counts[colour] == 0) ++counts[colour];
        x = end;
    }
    if (ignoreWhiteEdges) counts[kWhite] = kWhiteFirst;
    return counts;
}

std::vector<std::uint8_t> RowColourOrder(ColourCounts counts,
                                         std::span<const std::uint8_t> palette) {
    std::vector<std::uint8_t> order;
    for (;;) {
        std::uint32_t best = 0;
        std::uint8_t bestColour = 0;
        for (std::uint8_t c : palette) {
            if (counts[c] > best) {
                best = counts[c];
                bestColour = c;
            }
        }
        if (best == 0) return order;
        order.push_back(bestColour);
        counts[bestColour] = 0;
    }
}

std::array<std::uint8_t, kPicPaletteSize> GeneratedPalette(std::span<const std::uint8_t> palette) {
    std::array<std::uint8_t, kPicPaletteSize> out{};
    for (std::size_t i = 0; i < palette.size() && i < out.size(); ++i) {
        out[i] = palette[i] == kDisablingColour ? kSameMixColour : palette[i];
    }
    return out;
}

bool GenerateCommands(const ColourBytes& bytes, std::span<const std::uint8_t> palette,
                      bool writePalette, bool ignoreWhiteEdges, ConversionControl& control,
                      CommandEmitter& out) {
    if (palette.size() > kPicPaletteSize) palette = palette.first(kPicPaletteSize);
    if (writePalette) out.SetPalette0(GeneratedPalette(palette));

    const int width = bytes.width, height = bytes.height;
    auto row = [&](int y) {
        return std::span<const std::uint8_t>(bytes.pixels)
            .subspan(static_cast<std::size_t>(y) * width, width);
    };

    control.Status("Analyzing lines");
    std::vector<std::vector<std::uint8_t>> order(height);
    for (int y = 0; y < height; ++y) {
        if (control.Cancelled()) return false;
        order[y] = RowColourOrder(RowRunCounts(row(y), ignoreWhiteEdges), palette);
    }

    control.Status("Generating commands...");
    // drawn[y][c]: colour c of row y has been drawn at an earlier rank.
    std::vector<std::array<bool, 256>> drawn(height, std::array<bool, 256>{});
    for (std::size_t rank = 0; rank < palette.size(); ++rank) {
        if (control.Cancelled()) return false;
        std::vector<bool> handled(height, false);
        for (int y = 0; y < height; ++y) {
            if (handled[y] || rank >= order[y].size()) continue;
            const std::uint8_t colour = order[y][rank];
            out.SetVisual(PaletteIndex(palette, colour));
            for (int y2 = y; y2 < height; ++y2) {
                if (handled[y2] || rank >= order[y2].size() || order[y2][rank] != colour) continue;
                EmitRuns(row(y2), y2, colour, drawn[y2], ignoreWhiteEdges, out);
                handled[y2] = true;
            }
        }
        for (int y = 0; y < height; ++y) {
            if (rank < order[y].size()) drawn[y][order[y][rank]] = true;
        }
    }
    return true;
}

}  // namespace wf
