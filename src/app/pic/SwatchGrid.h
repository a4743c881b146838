#pragma once
// SwatchGrid: a grid of coloured cells, one selected, that the pic editor's colour choosers
// are made of. Each cell is filled with its own brush (a plain EGA colour, or the dithered
// pair of a palette entry) and may carry a caption.

#include <QBrush>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace wf::app {

/// One EGA colour (0..15) as a Qt colour.
QColor EgaColour(int colour);
/// A brush of a colour byte's two EGA colours in a checkerboard of 2-pixel squares.
QBrush DitherBrush(std::uint8_t colourByte);

/// A grid of swatches in rows of a fixed number of columns.
class SwatchGrid : public QWidget {
    Q_OBJECT
  public:
    /// One cell: how it is filled and the text written on it (may be empty).
    struct Swatch {
        QBrush brush;
        QString caption;
    };

    SwatchGrid(std::vector<Swatch> swatches, int columns, int cellSize, QWidget* parent = nullptr);
    /// The selected cell.
    int Current() const { return current_; }
    void SetCurrent(int index);
    int Count() const { return static_cast<int>(swatches_.size()); }
    /// The rectangle of a cell, in widget coordinates.
    QRect CellRect(int index) const;
    QSize sizeHint() const override;

  signals:
    /// A cell was double clicked (or Return pressed) to choose it.
    void activated(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int IndexAt(const QPoint& point) const;

    std::vector<Swatch> swatches_;
    int columns_;
    int cell_;
    int current_ = 0;
};

}  // namespace wf::app
