/*
 * Shows the sixteen RasterPalette colours as a grid of 22-pixel swatches, eight per row in two
 * rows, and turns a click on a swatch into SetColour for the clicked button. Both chosen colours
 * live packed in colours_, which paintEvent reads back to mark the swatches with their button
 * letters.
 */
#include "app/raster/RasterColourBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/base/EgaPalette.h"

namespace wf::app {

namespace {
constexpr int kSwatch = 22;
constexpr int kColumns = 8;
}  // namespace

RasterColourBar::RasterColourBar(QWidget* parent) : QWidget(parent) {
    setToolTip("Left click: the left button's colour; right click: the right button's");
}

std::uint8_t RasterColourBar::Colour(Qt::MouseButton button) const {
    // Right reads the low nibble and any other button the high one, so the initial 0x0F gives 0
    // for left and 15 for right.
    return button == Qt::RightButton ? colours_ & 0x0F : colours_ >> 4;
}

void RasterColourBar::SetColour(Qt::MouseButton button, std::uint8_t colour) {
    // Masking keeps the value within 0 to 15, so it cannot spill into the other button's nibble.
    colour &= 0x0F;
    const std::uint8_t next = button == Qt::RightButton
                                  ? static_cast<std::uint8_t>((colours_ & 0xF0) | colour)
                                  : static_cast<std::uint8_t>((colours_ & 0x0F) | (colour << 4));
    // Choosing the colour already held leaves the byte unchanged, so there is no repaint and no
    // coloursChanged.
    if (next == colours_) return;
    colours_ = next;
    update();
    emit coloursChanged();
}

QRect RasterColourBar::SwatchRect(int colour) const {
    // Swatch 11, for example, lands in column 3 of row 1, at (66, 22).
    return QRect((colour % kColumns) * kSwatch, (colour / kColumns) * kSwatch, kSwatch, kSwatch);
}

QSize RasterColourBar::sizeHint() const {
    return QSize(kColumns * kSwatch + 1, 2 * kSwatch + 1);
}

void RasterColourBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < 16; ++i) {
        const wf::Rgb c = wf::RasterPalette[static_cast<std::size_t>(i)];
        const QRect r = SwatchRect(i);
        painter.fillRect(r, QColor(c.r, c.g, c.b));
        painter.setPen(Qt::gray);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        QString mark;
        if (i == Colour(Qt::LeftButton)) mark += "L";
        if (i == Colour(Qt::RightButton)) mark += "R";
        // Swatches chosen by neither button get only their fill and outline.
        if (mark.isEmpty()) continue;
        // Light swatches, whose component sum exceeds 380, get black letters; darker ones get
        // white.
        painter.setPen(c.r + c.g + c.b > 380 ? Qt::black : Qt::white);
        painter.drawText(r, Qt::AlignCenter, mark);
    }
}

void RasterColourBar::mousePressEvent(QMouseEvent* event) {
    // Every button, the middle one included, reaches SetColour; any button but the right sets the
    // left colour.
    for (int i = 0; i < 16; ++i)
        if (SwatchRect(i).contains(event->position().toPoint()))
            SetColour(event->button(), static_cast<std::uint8_t>(i));
}

}  // namespace wf::app
