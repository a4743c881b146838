#pragma once
// VisualColourChooser: picks a visual colour of a pic among the 40 entries of a palette,
// each shown as the dithered pair of EGA colours it draws with.

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "core/pic/PicScreens.h"

namespace wf::app {

class SwatchGrid;

/// The dialog of the "V" button: the 40 entries in 5 rows of 8, OK and Cancel.
class VisualColourChooser : public QDialog {
    Q_OBJECT
  public:
    using Palette = std::array<std::uint8_t, wf::kPicPaletteSize>;

    /// A chooser over `palette` with entry `current` selected.
    VisualColourChooser(const Palette& palette, int current, QWidget* parent = nullptr);
    /// The selected entry 0..39.
    int Entry() const;
    SwatchGrid& Grid() { return *grid_; }

    /// Shows the chooser; the chosen entry, or nothing when cancelled.
    static std::optional<int> Choose(const Palette& palette, int current,
                                     QWidget* parent = nullptr);

  private:
    SwatchGrid* grid_;
};

}  // namespace wf::app
