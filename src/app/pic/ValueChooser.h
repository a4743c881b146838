#pragma once
// ValueChooser: picks a priority or control value 0..15, each shown as a swatch of the EGA
// colour the priority and control screens draw it in, with its number.

#include <QString>
#include <optional>

#include "app/pic/SwatchChooser.h"

namespace wf::app {

/// The dialog of the "P" and "C" buttons: a caption, the 16 values, OK and Cancel.
class ValueChooser : public SwatchChooser {
    Q_OBJECT
  public:
    /// A chooser with `caption` over it and value `current` selected.
    ValueChooser(const QString& caption, int current, QWidget* parent = nullptr);
    /// The selected value 0..15.
    int Value() const;

    /// Shows the chooser; the chosen value, or nothing when cancelled.
    static std::optional<int> Choose(const QString& caption, int current,
                                     QWidget* parent = nullptr);
};

}  // namespace wf::app
