#include "app/pic/PicCanvas.h"

#include <QPainter>
#include <algorithm>

#include "app/pic/PicDocument.h"
#include "app/pic/PicImages.h"

namespace wf::app {

namespace {
constexpr int kMinZoom = 1, kMaxZoom = 8;
}

PicCanvas::PicCanvas(PicDocument& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), screen_(wf::kScreenVisual) {
    connect(&doc, &PicDocument::changed, this, qOverload<>(&QWidget::update));
    setFixedSize(sizeHint());
}

void PicCanvas::SetScreen(std::uint8_t screen) {
    screen_ = screen;
    update();
}

void PicCanvas::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    setFixedSize(sizeHint());
    update();
}

QSize PicCanvas::sizeHint() const {
    return {wf::kPicWidth * zoom_, wf::kPicHeight * zoom_};
}

void PicCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, wf::kPicWidth * zoom_, wf::kPicHeight * zoom_),
                      ScreenImage(doc_.Screens(), screen_));
}

}  // namespace wf::app
