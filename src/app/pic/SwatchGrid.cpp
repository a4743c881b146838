#include "app/pic/SwatchGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/base/EgaPalette.h"

namespace wf::app {

namespace {
constexpr int kFrame = 3;  // room for the selection frame around a swatch
}  // namespace

QColor EgaColour(int colour) {
    const wf::Rgb& c = wf::EgaPalette[colour & 0x0F];
    return QColor(c.r, c.g, c.b);
}

QBrush DitherBrush(std::uint8_t colourByte) {
    QImage tile(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tile.setPixelColor(x, y,
                               EgaColour(((x / 2 + y / 2) & 1) ? colourByte : colourByte >> 4));
    return QBrush(tile);
}

SwatchGrid::SwatchGrid(std::vector<Swatch> swatches, int columns, int cellSize, QWidget* parent)
    : QWidget(parent),
      swatches_(std::move(swatches)),
      columns_(std::max(columns, 1)),
      cell_(std::max(cellSize, 2 * kFrame + 2)) {
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void SwatchGrid::SetCurrent(int index) {
    if (swatches_.empty()) return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == current_) return;
    current_ = index;
    update();
}

QRect SwatchGrid::CellRect(int index) const {
    return {(index % columns_) * cell_, (index / columns_) * cell_, cell_, cell_};
}

QSize SwatchGrid::sizeHint() const {
    const int rows = (Count() + columns_ - 1) / columns_;
    return {columns_ * cell_, rows * cell_};
}

int SwatchGrid::IndexAt(const QPoint& point) const {
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / cell_, row = point.y() / cell_;
    if (column >= columns_) return -1;
    const int index = row * columns_ + column;
    return index < Count() ? index : -1;
}

void SwatchGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < Count(); ++i) {
        const QRect cell = CellRect(i);
        const QRect swatch = cell.adjusted(kFrame, kFrame, -kFrame, -kFrame);
        painter.fillRect(swatch, swatches_[i].brush);
        painter.setPen(Qt::black);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        if (!swatches_[i].caption.isEmpty()) {
            // Black with a white shadow reads on every EGA colour.
            painter.setPen(Qt::white);
            painter.drawText(swatch.translated(1, 1), Qt::AlignCenter, swatches_[i].caption);
            painter.setPen(Qt::black);
            painter.drawText(swatch, Qt::AlignCenter, swatches_[i].caption);
        }
        if (i == current_) {
            painter.setPen(QPen(palette().highlight(), 2));
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void SwatchGrid::mousePressEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    if (index >= 0) SetCurrent(index);
}

void SwatchGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    if (index < 0) return;
    SetCurrent(index);
    emit activated(index);
}

void SwatchGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            SetCurrent(current_ - 1);
            break;
        case Qt::Key_Right:
            SetCurrent(current_ + 1);
            break;
        case Qt::Key_Up:
            if (current_ >= columns_) SetCurrent(current_ - columns_);
            break;
        case Qt::Key_Down:
            if (current_ + columns_ < Count()) SetCurrent(current_ + columns_);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit activated(current_);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace wf::app
