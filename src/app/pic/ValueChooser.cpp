/*
 * Builds the 16 value swatches, each an EGA colour brush labelled with its number, and hands them
 * to SwatchChooser as a 4-column grid of 34-pixel cells. Value and Choose read back
 * SwatchChooser's current index, which is the value itself.
 */
#include "app/pic/ValueChooser.h"

namespace wf::app {

namespace {
constexpr int kValues = 16;
constexpr int kColumns = 4;
constexpr int kCell = 34;

std::vector<SwatchGrid::Swatch> ValueSwatches() {
    std::vector<SwatchGrid::Swatch> swatches;
    for (int v = 0; v < kValues; ++v)
        swatches.push_back({QBrush(EgaColour(v)), QString::number(v)});
    return swatches;
}
}  // namespace

ValueChooser::ValueChooser(const QString& caption, int current, QWidget* parent)
    : SwatchChooser("Wrenfield", caption, ValueSwatches(), kColumns, kCell, current, parent) {}

int ValueChooser::Value() const {
    return Current();
}

std::optional<int> ValueChooser::Choose(const QString& caption, int current, QWidget* parent) {
    return ValueChooser(caption, current, parent).Run();
}

}  // namespace wf::app
