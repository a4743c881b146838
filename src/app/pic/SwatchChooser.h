#pragma once
// SwatchChooser: the dialog the pic editor's colour and value choosers share: a caption, a
// grid of swatches, OK and Cancel. A double click or Return on a swatch accepts it.

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "app/pic/SwatchGrid.h"

namespace wf::app {

/// A dialog choosing one swatch of a grid.
class SwatchChooser : public QDialog {
    Q_OBJECT
  public:
    SwatchChooser(const QString& title, const QString& caption,
                  std::vector<SwatchGrid::Swatch> swatches, int columns, int cell, int current,
                  QWidget* parent = nullptr);
    SwatchGrid& Grid() { return *grid_; }
    /// The index of the selected swatch.
    int Current() const;
    /// Shows the dialog; the chosen index, or nothing when cancelled.
    std::optional<int> Run();

  private:
    SwatchGrid* grid_;
};

}  // namespace wf::app
