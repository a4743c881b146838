/*
 * Turns each palette entry into a dithered brush with no label and hands the list to SwatchChooser
 * in 8 columns of 30-pixel cells, so a 40-entry palette fills 5 rows.
 */
#include "app/pic/VisualColourChooser.h"

namespace wf::app {

namespace {
constexpr int kColumns = 8;
constexpr int kCell = 30;

std::vector<SwatchGrid::Swatch> PaletteSwatches(const VisualColourChooser::Palette& palette) {
    std::vector<SwatchGrid::Swatch> swatches;
    // Swatches follow palette order, so the index SwatchChooser returns is the palette entry
    // number.
    for (std::uint8_t entry : palette) swatches.push_back({DitherBrush(entry), {}});
    return swatches;
}
}  // namespace

VisualColourChooser::VisualColourChooser(const Palette& palette, int current, QWidget* parent)
    : SwatchChooser("Visual colour", "Choose a visual colour:", PaletteSwatches(palette), kColumns,
                    kCell, current, parent) {}

int VisualColourChooser::Entry() const {
    return Current();
}

std::optional<int> VisualColourChooser::Choose(const Palette& palette, int current,
                                               QWidget* parent) {
    return VisualColourChooser(palette, current, parent).Run();
}

}  // namespace wf::app
