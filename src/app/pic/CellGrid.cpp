/*
 * A base widget that lays out count cells in rows of a fixed number of columns and keeps one
 * selected index. Mouse clicks and the arrow keys move the selection through SetCurrent, which
 * clamps it and repaints. A double click or Return emits activated. paintEvent calls the
 * subclass's PaintCell for each cell and then draws the highlight frame.
 */
#include "app/pic/CellGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace wf::app {

CellGrid::CellGrid(int count, int columns, QSize cell, QWidget* parent)
    : QWidget(parent),
      count_(std::max(count, 0)),
      columns_(std::max(columns, 1)),
      cell_(cell.expandedTo(QSize(1, 1))) {
    // StrongFocus lets the grid take focus by click or Tab, so the arrow keys reach it.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void CellGrid::SetCurrent(int index) {
    // An empty grid keeps current_ as it is.
    if (count_ == 0) return;
    // Out-of-range requests clamp: with 10 cells, 12 selects 9 and -1 selects 0.
    index = std::clamp(index, 0, count_ - 1);
    if (index == current_) return;
    current_ = index;
    update();
}

QRect CellGrid::CellRect(int index) const {
    // With 3 columns and 16 by 16 cells, index 7 is column 1, row 2, at (16, 32).
    return {(index % columns_) * cell_.width(), (index / columns_) * cell_.height(), cell_.width(),
            cell_.height()};
}

QSize CellGrid::sizeHint() const {
    // Rows round up: 10 cells in 3 columns make 4 rows.
    const int rows = (count_ + columns_ - 1) / columns_;
    return {columns_ * cell_.width(), rows * cell_.height()};
}

int CellGrid::IndexAt(const QPoint& point) const {
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / cell_.width(), row = point.y() / cell_.height();
    if (column >= columns_) return -1;
    const int index = row * columns_ + column;
    // Points on the empty tail of the last row, or below it, hit no cell.
    return index < count_ ? index : -1;
}

void CellGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < count_; ++i) {
        const QRect cell = CellRect(i);
        // save and restore stop the pen or brush set by PaintCell from carrying over to the next
        // cell or to the frame.
        painter.save();
        PaintCell(painter, i, cell);
        painter.restore();
        if (i == current_) {
            painter.setPen(QPen(palette().highlight(), 2));
            // The 2-pixel frame is inset by one pixel so it stays inside the cell.
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    // A click outside every cell leaves the selection unchanged.
    if (index >= 0) SetCurrent(index);
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    if (index < 0) return;
    SetCurrent(index);
    emit activated(index);
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            // Left and Right move through the index order, so Left on the first cell of a row goes
            // to the end of the row above; at either end the clamp holds the selection in place.
            SetCurrent(current_ - 1);
            break;
        case Qt::Key_Right:
            SetCurrent(current_ + 1);
            break;
        case Qt::Key_Up:
            // Up and Down keep the column, so they stop at the first and last rows.
            if (current_ >= columns_) SetCurrent(current_ - columns_);
            break;
        case Qt::Key_Down:
            if (current_ + columns_ < count_) SetCurrent(current_ + columns_);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit activated(current_);
            break;
        default:
            // Other keys go to QWidget, which lets a parent handle them.
            QWidget::keyPressEvent(event);
    }
}

}  // namespace wf::app
