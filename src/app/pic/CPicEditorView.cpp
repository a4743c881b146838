/*
 * Paints one screen of the pic document, scaled by an integer zoom, and repaints whenever the
 * document reports a change. The widget's size is fixed to the pic size times the zoom, so SetZoom
 * resizes it as well.
 */
#include "app/pic/CPicEditorView.h"

#include <QPainter>
#include <algorithm>

#include "app/pic/CEditPicDoc.h"
#include "app/pic/PicImages.h"

namespace wf::app {

namespace {
constexpr int kMinZoom = 1, kMaxZoom = 8;
}

CPicEditorView::CPicEditorView(CEditPicDoc& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), screen_(wf::kScreenVisual) {
    // qOverload picks the no-argument update() overload as the slot.
    connect(&doc, &CEditPicDoc::changed, this, qOverload<>(&QWidget::update));
    setFixedSize(sizeHint());
}

void CPicEditorView::SetScreen(std::uint8_t screen) {
    screen_ = screen;
    update();
}

void CPicEditorView::SetZoom(int zoom) {
    // Zoom is kept between 1 and 8; a request for 12 gives 8.
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    setFixedSize(sizeHint());
    update();
}

QSize CPicEditorView::sizeHint() const {
    return {wf::kPicWidth * zoom_, wf::kPicHeight * zoom_};
}

void CPicEditorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The screen image is stretched over the whole widget, so at zoom 3 each pic pixel covers a 3
    // by 3 block.
    painter.drawImage(QRect(0, 0, wf::kPicWidth * zoom_, wf::kPicHeight * zoom_),
                      ScreenImage(doc_.Screens(), screen_));
}

}  // namespace wf::app
