/*
 * Renders each pen style by running core's own pen drawing on a blank picture and cutting out a
 * fixed field around it. The 32 resulting images are cached and painted, scaled up, into the cells
 * of a grid inside a modal OK / Cancel dialog. The dialog's answer is the grid's current index,
 * turned back into a style by PenStyle::FromIndex. ChooseFor stores an accepted style in an edit
 * model.
 */
#include "app/pic/PenStyleChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/base/Pictures.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicEditModel.h"

namespace wf::app {

namespace {
constexpr int kCellScale = 2;   // screen pixels per pen pixel
constexpr int kCellMargin = 3;  // room for the selection frame
// Each cell is the pen field at twice its size plus a 3-pixel margin on both sides, so a field w
// pixels wide gives a cell 2w + 6 screen pixels wide.
constexpr int kCellWidth = kPenFieldWidth * kCellScale + 2 * kCellMargin;
constexpr int kCellHeight = kPenFieldHeight * kCellScale + 2 * kCellMargin;

// The images of the 32 styles, made once.
const std::array<QImage, kPenStyleCount>& StyleImages() {
    // A function-level static is built on the first call, so the 32 renders happen once per run
    // rather than on every paint.
    static const std::array<QImage, kPenStyleCount> images = [] {
        std::array<QImage, kPenStyleCount> all;
        for (int i = 0; i < kPenStyleCount; ++i) all[i] = PenStyleImage(wf::PenStyle::FromIndex(i));
        return all;
    }();
    return images;
}
}  // namespace

QImage PenStyleImage(wf::PenStyle style) {
    // Drawn in the middle of a whole picture, away from the pen's edge clamps, then cut out.
    wf::PicScreens screens;
    wf::PicDrawState state;
    state.colour = 0x00;  // black
    const int cx = wf::kPicWidth / 2, cy = wf::kPicHeight / 2;
    wf::DrawPen(screens, state, wf::kScreenVisual, cx, cy, style, 0);

    QImage image(kPenFieldWidth, kPenFieldHeight, QImage::Format_Indexed8);
    static const QList<QRgb> colours = ColourTable(wf::EgaPalette);
    image.setColorTable(colours);
    // The field's top-left corner lies kPenFieldCentreX / kPenFieldCentreY pixels up and left of
    // the point the pen was drawn at, so the pen's centre lands on that point of the image. Each
    // row copies kPenFieldWidth colour indices straight into the 8-bit image.
    const int left = cx - kPenFieldCentreX, top = cy - kPenFieldCentreY;
    for (int y = 0; y < kPenFieldHeight; ++y) {
        uchar* row = image.scanLine(y);
        const std::uint8_t* source =
            screens.visual.data() + static_cast<std::size_t>(top + y) * wf::kPicWidth + left;
        std::copy(source, source + kPenFieldWidth, row);
    }
    return image;
}

PenStyleGrid::PenStyleGrid(QWidget* parent)
    : CellGrid(kPenStyleCount, kPenStylesPerRow, QSize(kCellWidth, kCellHeight), parent) {}

void PenStyleGrid::PaintCell(QPainter& painter, int index, const QRect& cell) {
    const QRect field(cell.left() + kCellMargin, cell.top() + kCellMargin,
                      kPenFieldWidth * kCellScale, kPenFieldHeight * kCellScale);
    painter.drawImage(field, StyleImages()[index]);
}

PenStyleChooser::PenStyleChooser(wf::PenStyle current, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Pen style");
    grid_ = new PenStyleGrid(this);
    grid_->SetCurrent(current.Index());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a cell accepts at once, the same as choosing a cell and pressing OK.
    connect(grid_, &PenStyleGrid::activated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Pen style:"));
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid_->setFocus();
}

wf::PenStyle PenStyleChooser::Style() const {
    return wf::PenStyle::FromIndex(grid_->Current());
}

std::optional<wf::PenStyle> PenStyleChooser::Choose(wf::PenStyle current, QWidget* parent) {
    PenStyleChooser chooser(current, parent);
    // Any result other than Accepted, including closing the window, counts as cancelled.
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.Style();
}

bool PenStyleChooser::ChooseFor(wf::PicEditModel& model, QWidget* parent) {
    const std::optional<wf::PenStyle> style = Choose(model.CurrentPenStyle(), parent);
    if (!style) return false;
    model.SetPenStyle(*style);
    return true;
}

}  // namespace wf::app
