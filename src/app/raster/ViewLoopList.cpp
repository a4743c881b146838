/*
 * Builds the loop and cel lists of a raster window, with the labels and thumbnails their rows
 * show. ViewLoopList keeps its own copy of the view. SetView rebuilds the loop rows, and Choose,
 * the step methods or a click on a list change the choice; FillCels then refills the chosen loop's
 * cel rows. Each change ends in one Announce, which emits chosen with the current loop and cel.
 * filling_ is set around every change the code itself makes to the lists, so the rows' own
 * currentRowChanged signals do not announce half-built states.
 */
#include "app/raster/ViewLoopList.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/raster/RasterImages.h"
#include "core/raster/RasterImage.h"

namespace wf::app {

namespace {
// Side of a cel's icon in the cel list.
constexpr int kCelIconSize = 32;
}  // namespace

QString LoopLabel(const wf::ViewResource& view, int loop) {
    const int cels = view.CelCount(loop);
    QString label = cels == 0   ? QString("Loop %1 (no cels)").arg(loop)
                    : cels == 1 ? QString("Loop %1 (1 cel)").arg(loop)
                                : QString("Loop %1 (%2 cels)").arg(loop).arg(cels);
    const int source = view.MirrorOf(loop);
    if (source >= 0) label += QString(", mirror of loop %1").arg(source);
    return label;
}

// Only 33 to 126 get the character in quotes. So 65 gives "65 'A'", while 32 (space) and 10 show
// as the number alone.
QString CharacterLabel(int character) {
    if (character > 32 && character < 127)
        return QString("%1 '%2'").arg(character).arg(QChar(character));
    return QString::number(character);
}

// The thumbnail is drawn at the device pixel ratio rounded up (never below 1) and tagged with it.
// So a ratio of 1.5 gives a 64 × 64 image that lays out as 32 × 32.
QIcon CelIcon(const wf::Cel& cel, const QWidget* widget) {
    // Drawn at the screen's density so that it stays sharp.
    const int density =
        static_cast<int>(std::ceil(std::max<qreal>(widget->devicePixelRatioF(), 1)));
    QImage icon = ToQImage(wf::CelThumbnail(cel, kCelIconSize * density, kCelIconSize * density));
    icon.setDevicePixelRatio(density);
    return QIcon(QPixmap::fromImage(icon));
}

QString CelLabel(const wf::Cel& cel, int index) {
    return QString("Cel %1, %2 \u00d7 %3").arg(index).arg(cel.width).arg(cel.height);
}

ViewLoopList::ViewLoopList(QWidget* parent) : QWidget(parent) {
    loops_ = new QListWidget;
    cels_ = new QListWidget;
    cels_->setIconSize(QSize(kCelIconSize, kCelIconSize));
    cels_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    loops_->setIconSize(QSize(kCelIconSize, kCelIconSize));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    loopsLabel_ = new QLabel("Loops");
    celsLabel_ = new QLabel("Cels");
    layout->addWidget(loopsLabel_);
    layout->addWidget(loops_, 1);
    layout->addWidget(celsLabel_);
    layout->addWidget(cels_, 2);
    // A newly chosen loop always starts at its first cel. Rows that the code sets while filling_
    // is set are ignored, since that code announces the change itself.
    connect(loops_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_) return;
        FillCels(row, 0);
        Announce();
    });
    connect(cels_, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) Announce();
    });
}

void ViewLoopList::SetKind(wf::RasterKind kind) {
    kind_ = kind;
    const bool view = kind == wf::RasterKind::View;
    loopsLabel_->setText(view ? "Loops" : "Characters");
    celsLabel_->setVisible(view);
    cels_->setVisible(view);
    setVisible(kind != wf::RasterKind::Cursor);
}

void ViewLoopList::SetView(const wf::ViewResource& view) {
    // Read before the lists are cleared, so that the old choice can be restored in the new view.
    const wf::CelIndex before = Current();
    view_ = view;
    filling_ = true;
    loops_->clear();
    for (int loop = 0; loop < view_.LoopCount(); ++loop) {
        const wf::Cel* first = view_.CelAt({loop, 0});
        const QString label =
            kind_ == wf::RasterKind::Font ? CharacterLabel(loop) : LoopLabel(view_, loop);
        loops_->addItem(first ? new QListWidgetItem(CelIcon(*first, this), label)
                              : new QListWidgetItem(label));
    }
    filling_ = false;
    // With no earlier loop (-1), start at loop 0, cel 0. Otherwise Choose clamps the old choice,
    // so loop 5 becomes loop 2 when three loops remain.
    Choose(before.loop < 0 ? wf::CelIndex{0, 0} : before);
}

std::vector<wf::CelIndex> ViewLoopList::ChosenCels() const {
    const wf::CelIndex current = Current();
    std::vector<wf::CelIndex> chosen;
    if (current.cel < 0) return chosen;
    // The current cel counts even when it is not selected. Rows are visited in order, so the
    // result is sorted.
    for (int row = 0; row < cels_->count(); ++row)
        if (row == current.cel || cels_->item(row)->isSelected())
            chosen.push_back({current.loop, row});
    return chosen;
}

wf::CelIndex ViewLoopList::Current() const {
    return {loops_->currentRow(), cels_->currentRow()};
}

void ViewLoopList::Choose(wf::CelIndex index) {
    const int loops = view_.LoopCount();
    // An empty view sets row -1, which leaves the loop list without a current row.
    const int loop = loops == 0 ? -1 : std::clamp(index.loop, 0, loops - 1);
    filling_ = true;
    loops_->setCurrentRow(loop);
    filling_ = false;
    // FillCels clamps the cel, so cel 9 in a four-cel loop becomes cel 3.
    FillCels(loop, index.cel);
    Announce();
}

void ViewLoopList::StepLoop(int delta) {
    if (view_.LoopCount() == 0) return;
    const wf::CelIndex now = Current();
    // Stepping past the first or last loop stays there through Choose's clamp, but still
    // announces.
    Choose({now.loop + delta, now.cel});
}

void ViewLoopList::StepCel(int delta) {
    const wf::CelIndex now = Current();
    const int count = view_.CelCount(now.loop);
    if (count == 0) return;
    filling_ = true;
    // Adding count before the second modulo keeps the row non-negative. Cel 0 stepped by -1 in
    // four cels gives ((-1 % 4) + 4) % 4 = 3.
    cels_->setCurrentRow(((now.cel + delta) % count + count) % count);
    filling_ = false;
    Announce();
}

void ViewLoopList::FillCels(int loop, int cel) {
    filling_ = true;
    cels_->clear();
    const int count = view_.CelCount(loop);
    for (int i = 0; i < count; ++i) {
        const wf::Cel* c = view_.CelAt({loop, i});
        cels_->addItem(new QListWidgetItem(CelIcon(*c, this), CelLabel(*c, i)));
    }
    if (count > 0) cels_->setCurrentRow(std::clamp(cel, 0, count - 1));
    filling_ = false;
}

void ViewLoopList::Announce() {
    emit chosen(Current());
}

}  // namespace wf::app
