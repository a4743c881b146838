#pragma once
// ValueChooser: picks a priority or control value 0..15, each shown as a swatch of the EGA
// colour the priority and control screens draw it in, with its number.

#include <QDialog>
#include <QString>
#include <optional>

namespace wf::app {

class SwatchGrid;

/// The dialog of the "P" and "C" buttons: a caption, the 16 values, OK and Cancel.
class ValueChooser : public QDialog {
    Q_OBJECT
  public:
    /// A chooser with `caption` over it and value `current` selected.
    ValueChooser(const QString& caption, int current, QWidget* parent = nullptr);
    /// The selected value 0..15.
    int Value() const;
    SwatchGrid& Grid() { return *grid_; }

    /// Shows the chooser; the chosen value, or nothing when cancelled.
    static std::optional<int> Choose(const QString& caption, int current,
                                     QWidget* parent = nullptr);

  private:
    SwatchGrid* grid_;
};

}  // namespace wf::app
