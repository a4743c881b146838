/*
 * Supplies the painting for CellGrid's cells. Each swatch fills its cell inset by a frame margin,
 * gets a black outline and, if it has one, a centred caption. The free functions turn EGA colour
 * numbers into Qt colours and colour bytes into checkerboard brushes.
 */
#include "app/pic/SwatchGrid.h"

#include <QPainter>
#include <algorithm>

#include "core/base/EgaPalette.h"

namespace wf::app {

namespace {
constexpr int kFrame = 3;  // room for the selection frame around a swatch
}  // namespace

QColor EgaColour(int colour) {
    // The mask keeps any int within the 16 palette entries; for example, 0x1C gives entry 12.
    const wf::Rgb& c = wf::EgaPalette[colour & 0x0F];
    return QColor(c.r, c.g, c.b);
}

QBrush DitherBrush(std::uint8_t colourByte) {
    QImage tile(4, 4, QImage::Format_RGB32);
    // Pixels whose 2x2 block has an odd x/2 + y/2 take the low nibble, which EgaColour masks out;
    // the others take the high nibble. So 0x4E paints colour 4 in the top-left block and colour 14
    // beside it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tile.setPixelColor(x, y,
                               EgaColour(((x / 2 + y / 2) & 1) ? colourByte : colourByte >> 4));
    return QBrush(tile);
}

// Cells are at least 2 * kFrame + 2 = 8 pixels wide and high, so the inset swatch keeps at least 2
// pixels.
SwatchGrid::SwatchGrid(std::vector<Swatch> swatches, int columns, int cellSize, QWidget* parent)
    : CellGrid(static_cast<int>(swatches.size()), columns,
               QSize(std::max(cellSize, 2 * kFrame + 2), std::max(cellSize, 2 * kFrame + 2)),
               parent),
      swatches_(std::move(swatches)) {}

void SwatchGrid::PaintCell(QPainter& painter, int index, const QRect& cell) {
    const Swatch& s = swatches_[index];
    const QRect swatch = cell.adjusted(kFrame, kFrame, -kFrame, -kFrame);
    painter.fillRect(swatch, s.brush);
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel because a 1-pixel pen draws one pixel past the right
    // and bottom edges.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (!s.caption.isEmpty()) {
        // Black with a white shadow reads on every EGA colour.
        painter.setPen(Qt::white);
        painter.drawText(swatch.translated(1, 1), Qt::AlignCenter, s.caption);
        painter.setPen(Qt::black);
        painter.drawText(swatch, Qt::AlignCenter, s.caption);
    }
}

}  // namespace wf::app
