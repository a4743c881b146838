#pragma once
// SwatchGrid: a grid of coloured cells, one selected, that the pic editor's colour choosers
// are made of. Each cell is filled with its own brush (a plain EGA colour, or the dithered
// pair of a palette entry) and may carry a caption.

#include <QBrush>
#include <QString>
#include <cstdint>
#include <vector>

#include "app/pic/CellGrid.h"

namespace wf::app {

/// One EGA colour (0..15) as a Qt colour.
QColor EgaColour(int colour);
/// A brush of a colour byte's two EGA colours in a checkerboard of 2-pixel squares.
QBrush DitherBrush(std::uint8_t colourByte);

/// A grid of swatches in rows of a fixed number of columns.
class SwatchGrid : public CellGrid {
    Q_OBJECT
  public:
    /// One cell: how it is filled and the text written on it (may be empty).
    struct Swatch {
        QBrush brush;
        QString caption;
    };

    SwatchGrid(std::vector<Swatch> swatches, int columns, int cellSize, QWidget* parent = nullptr);

  protected:
    void PaintCell(QPainter& painter, int index, const QRect& cell) override;

  private:
    std::vector<Swatch> swatches_;
};

}  // namespace wf::app
