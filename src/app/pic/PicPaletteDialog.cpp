/*
 * Edits a pic's palettes in a dialog. The tab bar picks a palette and PaletteEntryGrid picks an
 * entry. EgaColourGrid sets that entry's high colour (A) with the left button and its low colour
 * (B) with the right, and the hex spin box edits the whole byte. Edits go only to palettes_, a
 * copy of the palettes at the editing position; ShowPalette refreshes the grids, and UpdatePreview
 * renders a throwaway model copy carrying the changes. Only accept applies them to the model, and
 * EditPalettes returns true only when the dialog is accepted with some entry changed.
 */
#include "app/pic/PicPaletteDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/pic/PicImages.h"
#include "app/pic/SwatchGrid.h"
#include "core/base/EgaPalette.h"

namespace wf::app {

namespace {

constexpr int kEntryColumns = 8;
constexpr int kEntryRows = wf::kPicPaletteSize / kEntryColumns;
constexpr int kEntryCell = 28;
constexpr int kColourColumns = 8;
constexpr int kColourRows = 2;
constexpr int kColourCell = 28;

// "Write Entire Palette" as last chosen in this run of the program.
bool writeWholePalettes = false;

// Maps a widget point to a cell index, or -1 for a column past the grid or an index past count.
// Example: point (60, 30) with 28-pixel cells and 8 columns gives column 2, row 1, index 10.
int CellIndex(const QPoint& point, int cell, int columns, int count) {
    // Needed because integer division rounds toward zero: x = -5 would otherwise give column 0.
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / cell, row = point.y() / cell;
    if (column >= columns) return -1;
    const int index = row * columns + column;
    return index < count ? index : -1;
}

}  // namespace

PaletteEntryGrid::PaletteEntryGrid(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void PaletteEntryGrid::SetEntries(const std::array<std::uint8_t, wf::kPicPaletteSize>& entries) {
    entries_ = entries;
    update();
}

void PaletteEntryGrid::SetCurrent(int index) {
    // Clamps the index and emits currentChanged only on a real change, so the dialog does not
    // refresh for the same entry.
    index = std::clamp(index, 0, wf::kPicPaletteSize - 1);
    if (index == current_) return;
    current_ = index;
    update();
    emit currentChanged(index);
}

QRect PaletteEntryGrid::CellRect(int index) const {
    return {(index % kEntryColumns) * kEntryCell, (index / kEntryColumns) * kEntryCell, kEntryCell,
            kEntryCell};
}

QSize PaletteEntryGrid::sizeHint() const {
    return {kEntryColumns * kEntryCell, kEntryRows * kEntryCell};
}

void PaletteEntryGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < wf::kPicPaletteSize; ++i) {
        // Cells are inset by 2 pixels so neighbours keep a gap; the current entry gets a 3-pixel
        // highlight border.
        const QRect cell = CellRect(i).adjusted(2, 2, -2, -2);
        painter.fillRect(cell, DitherBrush(entries_[i]));
        painter.setPen(i == current_ ? QPen(palette().highlight(), 3) : QPen(Qt::gray));
        painter.drawRect(cell);
    }
}

void PaletteEntryGrid::mousePressEvent(QMouseEvent* event) {
    const int index =
        CellIndex(event->position().toPoint(), kEntryCell, kEntryColumns, wf::kPicPaletteSize);
    if (index >= 0) SetCurrent(index);
}

EgaColourGrid::EgaColourGrid(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void EgaColourGrid::SetMarked(std::uint8_t colourByte) {
    marked_ = colourByte;
    update();
}

QRect EgaColourGrid::CellRect(int colour) const {
    return {(colour % kColourColumns) * kColourCell, (colour / kColourColumns) * kColourCell,
            kColourCell, kColourCell};
}

QSize EgaColourGrid::sizeHint() const {
    return {kColourColumns * kColourCell, kColourRows * kColourCell};
}

void EgaColourGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The byte holds colour A in its high nibble and B in its low one: 0x4E marks cell 4 "A" and
    // cell 14 "B", and 0x44 marks cell 4 "AB".
    const int a = marked_ >> 4, b = marked_ & 0x0F;
    for (int c = 0; c < 16; ++c) {
        const QRect cell = CellRect(c).adjusted(2, 2, -2, -2);
        painter.fillRect(cell, EgaColour(c));
        painter.setPen(Qt::gray);
        painter.drawRect(cell);
        QString mark;
        if (c == a) mark += "A";
        if (c == b) mark += "B";
        if (mark.isEmpty()) continue;
        // Black letters on the light colours, white on the dark ones.
        painter.setPen(qGray(EgaColour(c).rgb()) > 128 ? Qt::black : Qt::white);
        painter.drawText(cell, Qt::AlignCenter, mark);
    }
}

void EgaColourGrid::mousePressEvent(QMouseEvent* event) {
    const int colour = CellIndex(event->position().toPoint(), kColourCell, kColourColumns, 16);
    if (colour < 0) return;
    // Left sets colour A, right sets colour B; other buttons do nothing.
    if (event->button() == Qt::LeftButton) emit colourClicked(colour, true);
    if (event->button() == Qt::RightButton) emit colourClicked(colour, false);
}

PicPaletteDialog::PicPaletteDialog(wf::PicEditModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle("Palettes");
    // original_ stays as it was when the dialog opened, so the preview and accept can apply the
    // difference between it and palettes_.
    original_ = model_.StateAt().palettes;
    palettes_ = original_;

    tabs_ = new QTabBar(this);
    for (int p = 0; p < wf::kPicPaletteCount; ++p) tabs_->addTab(QString::number(p));
    // The dialog opens on the palette the model previews.
    tabs_->setCurrentIndex(model_.PreviewPalette());
    entries_ = new PaletteEntryGrid(this);
    colours_ = new EgaColourGrid(this);
    advanced_ = new QSpinBox(this);
    advanced_->setRange(0, 255);
    advanced_->setDisplayIntegerBase(16);
    advanced_->setPrefix("0x");
    advanced_->setToolTip("The whole colour byte: first colour in the high digit");
    previewBox_ = new QCheckBox("Preview Pic", this);
    wholeBox_ = new QCheckBox("Write Entire Palette", this);
    // The box starts from the choice last made in this run of the program.
    wholeBox_->setChecked(writeWholePalettes);
    previewLabel_ = new QLabel(this);
    previewLabel_->setFixedSize(wf::kPicWidth, wf::kPicHeight);
    previewLabel_->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* advancedRow = new QHBoxLayout;
    advancedRow->addWidget(new QLabel("Advanced:"));
    advancedRow->addWidget(advanced_);
    advancedRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(tabs_);
    left->addWidget(entries_);
    left->addWidget(new QLabel("Left click: colour A, right click: colour B"));
    left->addWidget(colours_);
    left->addLayout(advancedRow);
    left->addWidget(wholeBox_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(previewBox_);
    right->addWidget(previewLabel_);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        ShowPalette();
        UpdatePreview();
    });
    connect(entries_, &PaletteEntryGrid::currentChanged, this, [this] { ShowPalette(); });
    connect(colours_, &EgaColourGrid::colourClicked, this, &PicPaletteDialog::OnColourClicked);
    // A typed byte goes straight into the current entry. ShowPalette blocks this signal while it
    // fills the box, so showing an entry does not write it back.
    connect(advanced_, &QSpinBox::valueChanged, this, [this](int value) {
        SetEntry(CurrentPalette(), CurrentEntry(), static_cast<std::uint8_t>(value));
    });
    connect(previewBox_, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    // The choice is kept for the next dialog, and the preview reruns because it applies the
    // changes with this setting.
    connect(wholeBox_, &QCheckBox::toggled, this, [this](bool on) {
        writeWholePalettes = on;
        UpdatePreview();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the grids once; no preview is rendered until the Preview box is ticked.
    ShowPalette();
}

PicPaletteDialog::~PicPaletteDialog() = default;

int PicPaletteDialog::CurrentPalette() const {
    return std::clamp(tabs_->currentIndex(), 0, wf::kPicPaletteCount - 1);
}

void PicPaletteDialog::SetCurrentPalette(int palette) {
    tabs_->setCurrentIndex(std::clamp(palette, 0, wf::kPicPaletteCount - 1));
}

int PicPaletteDialog::CurrentEntry() const {
    return entries_->Current();
}

void PicPaletteDialog::SetCurrentEntry(int index) {
    entries_->SetCurrent(index);
}

void PicPaletteDialog::SetEntry(int palette, int index, std::uint8_t colour) {
    // Out-of-range and unchanged writes return early, so picking the colour an entry already has
    // costs no preview render.
    if (palette < 0 || palette >= wf::kPicPaletteCount || index < 0 ||
        index >= wf::kPicPaletteSize || palettes_[palette][index] == colour)
        return;
    palettes_[palette][index] = colour;
    ShowPalette();
    UpdatePreview();
}

bool PicPaletteDialog::Previewing() const {
    return previewBox_->isChecked();
}

void PicPaletteDialog::SetPreviewing(bool on) {
    previewBox_->setChecked(on);
}

bool PicPaletteDialog::WritesWholePalettes() const {
    return wholeBox_->isChecked();
}

void PicPaletteDialog::SetWholePalettes(bool on) {
    wholeBox_->setChecked(on);
}

void PicPaletteDialog::ShowPalette() {
    const auto& entries = palettes_[CurrentPalette()];
    const std::uint8_t colour = entries[CurrentEntry()];
    entries_->SetEntries(entries);
    colours_->SetMarked(colour);
    // Without the blocker, setValue would emit valueChanged and call SetEntry with the value just
    // shown.
    const QSignalBlocker quiet(advanced_);
    advanced_->setValue(colour);
}

void PicPaletteDialog::OnColourClicked(int colour, bool first) {
    const std::uint8_t old = palettes_[CurrentPalette()][CurrentEntry()];
    // Example: old byte 0x4E; a left click on colour 2 gives 0x2E, a right click on colour 2 gives
    // 0x42.
    const auto updated =
        static_cast<std::uint8_t>(first ? (colour << 4) | (old & 0x0F) : (old & 0xF0) | colour);
    SetEntry(CurrentPalette(), CurrentEntry(), updated);
}

void PicPaletteDialog::UpdatePreview() {
    if (!Previewing()) {
        // previewChanged is emitted only when a preview that was shown is cleared.
        if (preview_) {
            preview_.reset();
            previewImage_ = {};
            previewLabel_->clear();
            emit previewChanged();
        }
        return;
    }
    // A fresh copy each time, so each preview shows exactly the current differences.
    auto copy = std::make_unique<wf::PicEditModel>(model_.Pic());
    copy->SetPosition(model_.Position());
    // The copy sits at the model's position and gets the same changes accept would apply, then
    // previews the palette of the current tab.
    copy->ApplyPaletteChanges(original_, palettes_, WritesWholePalettes());
    copy->SetDrawAll(true);
    copy->SetPreviewPalette(static_cast<std::uint8_t>(CurrentPalette()));
    const wf::PicScreens* screens = copy->Screens(wf::kScreenVisual);
    // A null screen set leaves an empty image rather than failing.
    previewImage_ = screens ? ScreenImage(*screens, wf::kScreenVisual) : QImage();
    // The copy stays in preview_ until the next update replaces it or previewing is turned off.
    preview_ = std::move(copy);
    previewLabel_->setPixmap(QPixmap::fromImage(previewImage_));
    emit previewChanged();
}

void PicPaletteDialog::accept() {
    // Applies the same changes the preview showed, measured against the palettes captured when the
    // dialog opened.
    model_.ApplyPaletteChanges(original_, palettes_, WritesWholePalettes());
    QDialog::accept();
}

bool PicPaletteDialog::EditPalettes(wf::PicEditModel& model, QWidget* parent) {
    PicPaletteDialog dialog(model, parent);
    // Accepting without any changed entry still returns false.
    return dialog.exec() == QDialog::Accepted && dialog.Original() != dialog.Palettes();
}

}  // namespace wf::app
