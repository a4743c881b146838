#include "app/raster/ViewPane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/raster/RasterImages.h"
#include "core/raster/RasterImage.h"

namespace wf::app {

namespace {
constexpr int kDefaultZoom = 4;
constexpr int kAnimationZoom = 3;
constexpr int kCelIconSize = 48;
const QColor kBackground(240, 240, 240);

struct Speed {
    const char* label;
    int milliseconds;
};
constexpr Speed kSpeeds[] = {{"Slow", 400}, {"Normal", 200}, {"Fast", 100}};

// A cel with its transparent pixels over a checkerboard, at a zoom.
QImage CelOnCheckerboard(const wf::Cel& cel, int zoom) {
    QImage image = ToQImage(wf::CelImage(cel, zoom));
    return OnCheckerboard(image, {image.rect()}, kBackground);
}

// Where a cel is drawn relative to the object's position: its bottom centre at the position,
// moved by the cel's placement.
QRect CelPlace(const wf::Cel& cel) {
    return QRect(-cel.width / 2 + cel.x, -cel.height + 1 + cel.y, cel.width, cel.height);
}
}  // namespace

ViewPane::ViewPane(QWidget* parent) : QWidget(parent) {
    loops_ = new QListWidget(this);
    loops_->setObjectName("Loops");
    loops_->setMaximumWidth(220);

    cels_ = new QListWidget(this);
    cels_->setObjectName("Cels");
    cels_->setViewMode(QListView::IconMode);
    cels_->setFlow(QListView::LeftToRight);
    cels_->setWrapping(false);
    cels_->setMovement(QListView::Static);
    cels_->setIconSize(QSize(kCelIconSize, kCelIconSize));
    cels_->setGridSize(QSize(kCelIconSize + 40, kCelIconSize + 36));
    cels_->setFixedHeight(kCelIconSize + 56);

    celPicture_ = new QLabel;
    celPicture_->setAlignment(Qt::AlignCenter);
    auto* celScroll = new QScrollArea;
    celScroll->setWidget(celPicture_);
    celScroll->setWidgetResizable(true);
    celInfo_ = new QLabel(this);
    zoom_ = new QSpinBox(this);
    zoom_->setRange(1, kMaxZoom);
    zoom_->setValue(kDefaultZoom);
    zoom_->setSuffix("x");
    auto* zoomLabel = new QLabel("&Zoom:", this);
    zoomLabel->setBuddy(zoom_);

    auto* animationBox = new QGroupBox("Animation", this);
    animation_ = new QLabel(animationBox);
    animation_->setAlignment(Qt::AlignCenter);
    animation_->setMinimumSize(120, 120);
    play_ = new QPushButton("&Play", animationBox);
    play_->setCheckable(true);
    speed_ = new QComboBox(animationBox);
    for (const Speed& speed : kSpeeds) speed_->addItem(speed.label, speed.milliseconds);
    speed_->setCurrentIndex(1);
    auto* animationLayout = new QVBoxLayout(animationBox);
    animationLayout->addWidget(animation_, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(play_);
    controls->addWidget(speed_);
    animationLayout->addLayout(controls);
    timer_ = new QTimer(this);

    auto* celRow = new QHBoxLayout;
    celRow->addWidget(zoomLabel);
    celRow->addWidget(zoom_);
    celRow->addWidget(celInfo_, 1);
    auto* centre = new QGridLayout;
    centre->addWidget(new QLabel("Cels of the loop:", this), 0, 0, 1, 2);
    centre->addWidget(cels_, 1, 0, 1, 2);
    centre->addWidget(celScroll, 2, 0);
    centre->addWidget(animationBox, 2, 1);
    centre->addLayout(celRow, 3, 0, 1, 2);
    centre->setRowStretch(2, 1);
    centre->setColumnStretch(0, 1);

    auto* loopColumn = new QVBoxLayout;
    loopColumn->addWidget(new QLabel("Loops:", this));
    loopColumn->addWidget(loops_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(loopColumn);
    layout->addLayout(centre, 1);

    connect(loops_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != loop_) SelectLoop(row);
    });
    connect(cels_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != cel_) SelectCel(row);
    });
    connect(zoom_, &QSpinBox::valueChanged, this, &ViewPane::ShowCel);
    connect(play_, &QPushButton::toggled, this, &ViewPane::SetPlaying);
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this] { timer_->setInterval(speed_->currentData().toInt()); });
    timer_->setInterval(speed_->currentData().toInt());
    connect(timer_, &QTimer::timeout, this, &ViewPane::Step);
}

void ViewPane::SetView(const wf::ViewResource& view) {
    view_ = view;
    const int loopCount = static_cast<int>(view_.loops.size());
    loop_ = std::clamp(loop_, 0, std::max(0, loopCount - 1));
    QSignalBlocker block(loops_);
    loops_->clear();
    for (int l = 0; l < loopCount; ++l) {
        const wf::Loop& loop = view_.loops[static_cast<std::size_t>(l)];
        QString label = QString("Loop %1: %2 cel%3")
                            .arg(l)
                            .arg(loop.cels.size())
                            .arg(loop.cels.size() == 1 ? "" : "s");
        if (loop.IsMirror()) label += QString(" (mirror of loop %1)").arg(loop.mirrorOf);
        loops_->addItem(label);
    }
    loops_->setCurrentRow(loop_);
    FillCels();
}

void ViewPane::SelectLoop(int loop) {
    if (loop < 0 || loop >= static_cast<int>(view_.loops.size())) return;
    loop_ = loop;
    cel_ = 0;
    frame_ = 0;
    QSignalBlocker block(loops_);
    loops_->setCurrentRow(loop);
    FillCels();
}

void ViewPane::SelectCel(int cel) {
    if (view_.loops.empty()) return;
    if (cel < 0 ||
        cel >= static_cast<int>(view_.loops[static_cast<std::size_t>(loop_)].cels.size()))
        return;
    cel_ = cel;
    QSignalBlocker block(cels_);
    cels_->setCurrentRow(cel);
    ShowCel();
}

void ViewPane::FillCels() {
    QSignalBlocker block(cels_);
    cels_->clear();
    if (view_.loops.empty()) {
        ShowCel();
        ShowFrame();
        return;
    }
    const auto& cels = view_.loops[static_cast<std::size_t>(loop_)].cels;
    cel_ = std::clamp(cel_, 0, static_cast<int>(cels.size()) - 1);
    for (std::size_t c = 0; c < cels.size(); ++c) {
        QImage icon = ToQImage(wf::CelThumbnail(cels[c], kCelIconSize, kCelIconSize));
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(icon)),
            QString("Cel %1\n%2 x %3").arg(c).arg(cels[c].width).arg(cels[c].height));
        item->setTextAlignment(Qt::AlignHCenter);
        cels_->addItem(item);
    }
    cels_->setCurrentRow(cel_);
    frame_ = std::min(frame_, static_cast<int>(cels.size()) - 1);
    ShowCel();
    ShowFrame();
}

void ViewPane::ShowCel() {
    if (view_.loops.empty()) {
        shownCel_ = {};
        celPicture_->clear();
        celInfo_->clear();
        return;
    }
    const wf::Cel& cel =
        view_.loops[static_cast<std::size_t>(loop_)].cels[static_cast<std::size_t>(cel_)];
    shownCel_ = CelOnCheckerboard(cel, Zoom());
    celPicture_->setPixmap(QPixmap::fromImage(shownCel_));
    celInfo_->setText(QString("Loop %1, cel %2: %3 x %4 pixels, placed at (%5, %6), transparent "
                              "colour %7")
                          .arg(loop_)
                          .arg(cel_)
                          .arg(cel.width)
                          .arg(cel.height)
                          .arg(cel.x)
                          .arg(cel.y)
                          .arg(cel.transparent));
}

void ViewPane::ShowFrame() {
    if (view_.loops.empty()) {
        shownFrame_ = {};
        animation_->clear();
        return;
    }
    // Every frame is drawn in the box that holds all the loop's cels, so the figure stands
    // still where the interpreter would keep it and only its cels change.
    const auto& cels = view_.loops[static_cast<std::size_t>(loop_)].cels;
    QRect box;
    for (const wf::Cel& cel : cels) box = box.united(CelPlace(cel));
    const wf::Cel& cel = cels[static_cast<std::size_t>(frame_)];
    QImage frame(box.size() * kAnimationZoom, QImage::Format_ARGB32);
    frame.fill(kBackground);
    QPainter painter(&frame);
    QPoint at = (CelPlace(cel).topLeft() - box.topLeft()) * kAnimationZoom;
    painter.drawImage(at, ToQImage(wf::CelImage(cel, kAnimationZoom)));
    painter.end();
    shownFrame_ = frame;
    animation_->setPixmap(QPixmap::fromImage(frame));
}

void ViewPane::SetZoom(int zoom) {
    zoom_->setValue(zoom);
}

int ViewPane::Zoom() const {
    return zoom_->value();
}

QStringList ViewPane::LoopLabels() const {
    QStringList labels;
    for (int i = 0; i < loops_->count(); ++i) labels << loops_->item(i)->text();
    return labels;
}

QStringList ViewPane::CelLabels() const {
    QStringList labels;
    for (int i = 0; i < cels_->count(); ++i) labels << cels_->item(i)->text();
    return labels;
}

QImage ViewPane::CelPicture() const {
    return shownCel_;
}

QImage ViewPane::AnimationFrame() const {
    return shownFrame_;
}

void ViewPane::SetPlaying(bool playing) {
    if (playing)
        timer_->start();
    else
        timer_->stop();
    QSignalBlocker block(play_);
    play_->setChecked(playing);
    play_->setText(playing ? "&Stop" : "&Play");
}

bool ViewPane::Playing() const {
    return timer_->isActive();
}

void ViewPane::Step() {
    if (view_.loops.empty()) return;
    const int count = static_cast<int>(view_.loops[static_cast<std::size_t>(loop_)].cels.size());
    frame_ = (frame_ + 1) % count;
    ShowFrame();
}

}  // namespace wf::app
