#pragma once
// CellGrid: the selection behaviour the pic editor's choosers share. A grid of cells in rows of
// a fixed number of columns, one of them selected: a click selects a cell, the arrow keys move
// the selection, and a double click or Return chooses it. Each kind of grid only draws its
// cells.

#include <QSize>
#include <QWidget>

class QPainter;

namespace wf::app {

/// A grid of cells with one selected; subclasses draw the cells.
class CellGrid : public QWidget {
    Q_OBJECT
  public:
    /// The selected cell.
    int Current() const { return current_; }
    /// Selects a cell (clamped to the cells there are).
    void SetCurrent(int index);
    int Count() const { return count_; }
    /// The rectangle of a cell, in widget coordinates.
    QRect CellRect(int index) const;
    QSize sizeHint() const override;

  signals:
    /// A cell was double clicked (or Return pressed) to choose it.
    void activated(int index);

  protected:
    /// A grid of `count` cells of `cell` pixels, `columns` to a row.
    CellGrid(int count, int columns, QSize cell, QWidget* parent);
    /// Draws one cell; the selection frame is drawn over the selected one afterwards.
    virtual void PaintCell(QPainter& painter, int index, const QRect& cell) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    /// The cell under a point, or -1.
    int IndexAt(const QPoint& point) const;

    int count_;
    int columns_;
    QSize cell_;
    int current_ = 0;
};

}  // namespace wf::app
