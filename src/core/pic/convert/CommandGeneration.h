#pragma once
// Stage 4 of a conversion: drawing commands from an image of colour bytes. Each row orders
// the colours it uses, most fragmented first; colours are drawn rank by rank with horizontal
// runs that may pass over pixels of colours still to come, which then overdraw them.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/pic/PicCommand.h"
#include "core/pic/convert/ColourReduction.h"
#include "core/pic/convert/ConversionControl.h"

namespace wf {

/// Where generated commands go, in drawing order.
class CommandEmitter {
  public:
    virtual ~CommandEmitter() = default;
    /// Palette 0 := `colours`.
    virtual void SetPalette0(const std::array<std::uint8_t, kPicPaletteSize>& colours) = 0;
    /// Draw with palette 0 entry `index` from now on.
    virtual void SetVisual(int index) = 0;
    /// A horizontal line from (x1, y) to (x2, y).
    virtual void Line(int x1, int x2, int y) = 0;
    /// A solid single-pixel pen (size 0, circle) at (x, y).
    virtual void Pen(int x, int y) = 0;
};

/// The counts, per colour byte, of one row's runs that decide its colour order.
ColourCounts RowRunCounts(std::span<const std::uint8_t> row, bool ignoreWhiteEdges);

/// The colours of one row by rank: repeatedly the entry of `palette` with the highest count
/// (the first of equal ones), until no counted entry is left.
std::vector<std::uint8_t> RowColourOrder(ColourCounts counts,
                                         std::span<const std::uint8_t> palette);

/// The palette bytes written for a generated palette list (padded with zeros to 40).
std::array<std::uint8_t, kPicPaletteSize> GeneratedPalette(std::span<const std::uint8_t> palette);

/// Emits the commands that draw `bytes` with the colours of `palette` (at most 40). With
/// `writePalette` the first command sets palette 0 to the list. Returns false when cancelled.
bool GenerateCommands(const ColourBytes& bytes, std::span<const std::uint8_t> palette,
                      bool writePalette, bool ignoreWhiteEdges, ConversionControl& control,
                      CommandEmitter& out);

}  // namespace wf
