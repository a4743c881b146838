#pragma once
// VisualColourChooser: picks a visual colour of a pic among the 40 entries of a palette,
// each shown as the dithered pair of EGA colours it draws with.

#include <array>
#include <cstdint>
#include <optional>

#include "app/pic/SwatchChooser.h"
#include "core/pic/PicScreens.h"

namespace wf::app {

/// The dialog of the "V" button: the 40 entries in 5 rows of 8, OK and Cancel.
class VisualColourChooser : public SwatchChooser {
    Q_OBJECT
  public:
    using Palette = std::array<std::uint8_t, wf::kPicPaletteSize>;

    /// A chooser over `palette` with entry `current` selected.
    VisualColourChooser(const Palette& palette, int current, QWidget* parent = nullptr);
    /// The selected entry 0..39.
    int Entry() const;

    /// Shows the chooser; the chosen entry, or nothing when cancelled.
    static std::optional<int> Choose(const Palette& palette, int current,
                                     QWidget* parent = nullptr);
};

}  // namespace wf::app
