/*
 * Plays a loop's cels as frames of one shared size, so each cel sits where the interpreter would
 * draw it relative to the object's position. LoopBounds and LoopFrame build unscaled frames, and
 * Render scales the current frame into whole device pixels and marks the origin. A QTimer paced by
 * the speed box calls Step, which advances frame_ through ShowFrame and emits frameShown.
 * UpdateTimer decides whether the timer runs and is called when playing, the speed, the loop or
 * visibility change; hiding stops it directly.
 */
#include "app/raster/LoopAnimation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/raster/CelCanvas.h"
#include "app/raster/RasterImages.h"
#include "core/raster/RasterImage.h"

namespace wf::app {

QRect LoopBounds(const std::vector<wf::Cel>& cels) {
    if (cels.empty()) return {};
    // The bounds start as the origin pixel (0, 0), so the origin lies inside every frame even when
    // no cel covers it.
    QRect bounds(0, 0, 1, 1);
    for (const wf::Cel& cel : cels) bounds |= CelRectAtOrigin(cel);
    return bounds;
}

QImage LoopFrame(const std::vector<wf::Cel>& cels, int frame) {
    // An out-of-range frame, which includes any frame of an empty loop, gives a null image.
    if (frame < 0 || frame >= static_cast<int>(cels.size())) return {};
    const QRect bounds = LoopBounds(cels);
    QImage out(bounds.size(), QImage::Format_ARGB32);
    // Each frame is transparent outside its cel, and all frames share the loop's bounds, so a cel
    // placed differently shifts within the frame.
    out.fill(Qt::transparent);
    const wf::Cel& cel = cels[static_cast<std::size_t>(frame)];
    const QImage image = ToQImage(wf::CelImage(cel, 1));
    if (!image.isNull()) {
        QPainter painter(&out);
        // Subtracting the bounds' top-left turns a screen placement into frame coordinates.
        painter.drawImage(CelRectAtOrigin(cel).topLeft() - bounds.topLeft(), image);
    }
    return out;
}

LoopAnimation::LoopAnimation(QWidget* parent) : QWidget(parent) {
    stage_ = new QLabel;
    stage_->setAlignment(Qt::AlignCenter);
    stage_->setBackgroundRole(QPalette::Base);
    stage_->setAutoFillBackground(true);
    auto* scroll = new QScrollArea;
    scroll->setWidget(stage_);
    scroll->setWidgetResizable(true);

    play_ = new QToolButton;
    play_->setCheckable(true);
    play_->setText("Play");
    play_->setToolTip("Play or pause the loop");
    speed_ = new QSpinBox;
    speed_->setRange(kMinAnimationSpeed, kMaxAnimationSpeed);
    speed_->setValue(kDefaultAnimationSpeed);
    speed_->setSuffix(" cels/s");
    speed_->setToolTip("Animation speed");
    auto* controls = new QHBoxLayout;
    controls->addWidget(play_);
    controls->addWidget(new QLabel("Speed:"));
    controls->addWidget(speed_);
    controls->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Animation"));
    layout->addWidget(scroll, 1);
    layout->addLayout(controls);

    connect(play_, &QToolButton::toggled, this, &LoopAnimation::SetPlaying);
    connect(speed_, &QSpinBox::valueChanged, this, [this] { UpdateTimer(); });
    connect(&timer_, &QTimer::timeout, this, &LoopAnimation::Step);
    UpdateTimer();
}

void LoopAnimation::SetLoop(std::vector<wf::Cel> cels, const QString& emptyMessage) {
    cels_ = std::move(cels);
    // frame_ = -1 marks an empty loop; Render then draws nothing and the label keeps the message.
    frame_ = cels_.empty() ? -1 : 0;
    if (cels_.empty()) {
        stage_->setPixmap(QPixmap());
        stage_->setText(emptyMessage);
    }
    // Play is offered only for two or more cels.
    play_->setEnabled(cels_.size() > 1);
    Render();
    UpdateTimer();
    // An empty loop emits no frameShown.
    if (frame_ >= 0) emit frameShown(frame_);
}

void LoopAnimation::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinCelZoom, kMaxCelZoom);
    Render();
}

void LoopAnimation::SetSpeed(int celsPerSecond) {
    speed_->setValue(celsPerSecond);
}

int LoopAnimation::Speed() const {
    return speed_->value();
}

void LoopAnimation::SetPlaying(bool playing) {
    playing_ = playing;
    if (play_->isChecked() != playing) play_->setChecked(playing);
    play_->setText(playing ? "Pause" : "Play");
    UpdateTimer();
}

void LoopAnimation::ShowFrame(int frame) {
    if (frame < 0 || frame >= static_cast<int>(cels_.size())) return;
    frame_ = frame;
    Render();
    emit frameShown(frame_);
}

QString LoopAnimation::Message() const {
    return cels_.empty() ? stage_->text() : QString();
}

void LoopAnimation::Step() {
    if (cels_.empty()) return;
    // Wraps from the last cel back to the first.
    ShowFrame((frame_ + 1) % static_cast<int>(cels_.size()));
}

void LoopAnimation::Render() {
    if (frame_ < 0) return;
    const qreal dpr = std::max<qreal>(devicePixelRatioF(), 1);
    QImage image = ScaledByBlocks(LoopFrame(cels_, frame_), DeviceScale(zoom_, dpr));
    image.setDevicePixelRatio(dpr);
    // The origin, where the object stands.
    const QRect bounds = LoopBounds(cels_);
    // The same widget-pixel size CelCanvas uses, so the mark lands on the scaled origin pixel at
    // minus the bounds' top-left.
    const qreal px = DeviceScale(zoom_, dpr) / dpr;
    QPainter painter(&image);
    DrawOriginMark(painter, QRectF(-bounds.left() * px, -bounds.top() * px, px, px), 2);
    painter.end();
    stage_->setPixmap(QPixmap::fromImage(image));
}

void LoopAnimation::UpdateTimer() {
    // Interval in milliseconds from cels per second, for example 8 gives 125 ms; the max keeps a
    // zero value from dividing by zero.
    timer_.setInterval(1000 / std::max(speed_->value(), 1));
    // The timer runs only while playing, with more than one cel and while the widget is not
    // hidden.
    const bool run = playing_ && cels_.size() > 1 && !isHidden();
    if (run && !timer_.isActive()) timer_.start();
    if (!run) timer_.stop();
}

void LoopAnimation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the widget again resumes a loop that was playing.
    UpdateTimer();
}

void LoopAnimation::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

}  // namespace wf::app
