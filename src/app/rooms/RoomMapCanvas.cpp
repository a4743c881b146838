/*
 * Draws the room map in a scroll area: each room at its laid-out cell scaled by zoom_, with its
 * rendered picture, number and shadow, plus an arrow for each exit whose target is on the map.
 * Pictures are rendered lazily: painting a room without one queues it on a RoomThumbnailWorker,
 * whose callback posts CollectThumbnails back to this widget to store the finished images.
 * SetRooms resets the layout, pictures, requests and worker together. The scroll bars follow the
 * content size and zoom; a held left button near an edge scrolls by timer, the wheel zooms about
 * the pointer and a double click activates a room.
 */
#include "app/rooms/RoomMapCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "app/pic/PicImages.h"

namespace wf::app {
namespace {

const QColor kOutside(128, 128, 64);
const QColor kBackground(144, 128, 80);
const QColor kShadow(100, 100, 60);
const QColor kLine(40, 40, 40);
const QColor kNotRendered(128, 128, 128);
/// Width of the band along each edge where a held left button scrolls, and the timer's beat.
constexpr int kScrollBand = 40;
constexpr int kScrollMilliseconds = 30;

QPoint ToQt(wf::PixelPoint p) {
    return {p.x, p.y};
}

// PixelRect's right and bottom are exclusive and QRect's are inclusive, hence the - 1: left 0 and
// right 10 gives a QRect 10 pixels wide.
QRect ToQt(const wf::PixelRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// An exit line ending in a filled triangle 7 pixels long and 8 across.
void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Below one pixel there is no usable direction, so only the line is drawn.
    if (length < 1) return;
    const QPointF unit = d / length;
    const QPointF across(-unit.y(), unit.x());
    const QPointF back = to - unit * 7.0;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(back + across * 4.0);
    head.lineTo(back - across * 4.0);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

// A rendered room picture; one without a pic is left empty and says so.
QImage PictureImage(const wf::RoomThumbnail& thumbnail, int picture) {
    // Converted to RGB32 so that a QPainter can draw the label onto it.
    QImage image = PlaneImage(thumbnail.visual).convertToFormat(QImage::Format_RGB32);
    if (thumbnail.hasPicture) return image;
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(28);
    p.setFont(font);
    p.setPen(Qt::darkGray);
    p.drawText(
        image.rect(), Qt::AlignCenter,
        picture < 0 ? QString("No picture") : QString("No pic %1").arg(picture, 3, 10, QChar('0')));
    return image;
}

}  // namespace

RoomMapCanvas::RoomMapCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
    // Tracking lets mouseMoveEvent update the hovered room without a button held.
    viewport()->setMouseTracking(true);
    scrollTimer_.setInterval(kScrollMilliseconds);
    connect(&scrollTimer_, &QTimer::timeout, this, &RoomMapCanvas::AutoScroll);
    UpdateScrollBars();
}

RoomMapCanvas::~RoomMapCanvas() {
    // The worker posts to this widget: it is stopped and joined before anything else goes.
    if (worker_) worker_->Stop();
}

void RoomMapCanvas::SetRooms(wf::RoomMap rooms) {
    // A new worker, so that no picture of the old map arrives after the new one is shown.
    worker_.reset();
    rooms_ = std::move(rooms);
    layout_ = wf::LayOutRooms(rooms_);
    pictures_.clear();
    requested_.clear();
    // A hovered room that is not in the new map is forgotten, so no frame is drawn for it.
    if (!rooms_.count(hovered_)) hovered_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

void RoomMapCanvas::SetMessage(const QString& text) {
    message_ = text;
    viewport()->update();
}

wf::PixelPoint RoomMapCanvas::Scroll() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

wf::PixelRect RoomMapCanvas::RoomPixels(const wf::RoomNode& room, wf::PixelPoint scroll) const {
    return wf::RoomRect(room.cell, layout_.bounds, zoom_, scroll);
}

void RoomMapCanvas::UpdateScrollBars() {
    const wf::PixelPoint content = wf::ContentSize(layout_.bounds, zoom_);
    const QSize view = viewport()->size();
    // The range is the content size minus the viewport, never below 0: content 2000 wide in an
    // 800-pixel viewport scrolls over 0..1200.
    horizontalScrollBar()->setRange(0, std::max(0, content.x - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.y - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    // One step is a quarter of kRoomCellWidth (or kRoomCellHeight) divided by the zoom, and never
    // less than one pixel.
    horizontalScrollBar()->setSingleStep(std::max(1, wf::kRoomCellWidth / zoom_ / 4));
    verticalScrollBar()->setSingleStep(std::max(1, wf::kRoomCellHeight / zoom_ / 4));
}

void RoomMapCanvas::SetZoom(int zoom, QPoint anchor) {
    // Clamped first, so a request beyond the limits that lands on the current zoom does nothing at
    // all.
    const int next = wf::ClampZoom(zoom);
    if (next == zoom_) return;
    // Computed from both zooms, the anchor and the current scroll, so it must run before zoom_ is
    // replaced.
    const wf::PixelPoint scroll =
        wf::ScrollAfterZoom(zoom_, next, {anchor.x(), anchor.y()}, Scroll());
    zoom_ = next;
    UpdateScrollBars();  // the bars clamp the new position to the content
    horizontalScrollBar()->setValue(scroll.x);
    verticalScrollBar()->setValue(scroll.y);
    viewport()->update();
}

void RoomMapCanvas::ZoomToFit() {
    const QSize view = viewport()->size();
    SetZoom(wf::ZoomToFit(layout_.bounds, {view.width(), view.height()}), QPoint());
    // The fitted map is then shown from its top-left corner, overriding the scroll SetZoom chose.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool RoomMapCanvas::ShowRoom(int room) {
    auto it = rooms_.find(room);
    if (it == rooms_.end()) return false;
    // Measured with no scroll, so its centre is in content coordinates; the bars clamp values
    // beyond their range.
    const wf::PixelRect at = RoomPixels(it->second, {0, 0});
    const QSize view = viewport()->size();
    horizontalScrollBar()->setValue(at.Centre().x - view.width() / 2);
    verticalScrollBar()->setValue(at.Centre().y - view.height() / 2);
    // The found room gets the hover frame until the pointer moves over another place on the map.
    hovered_ = room;
    viewport()->update();
    return true;
}

int RoomMapCanvas::RoomAt(QPoint point) const {
    // While a message is shown no room can be hit, matching Paint, which then draws only the
    // message.
    if (!message_.isEmpty()) return -1;
    for (const auto& [number, room] : rooms_) {
        // Searched in room-number order; the first rectangle containing the point wins.
        if (RoomPixels(room, Scroll()).Contains({point.x(), point.y()})) return number;
    }
    return -1;
}

QRect RoomMapCanvas::RoomRectangle(int room) const {
    auto it = rooms_.find(room);
    return it == rooms_.end() ? QRect() : ToQt(RoomPixels(it->second, Scroll()));
}

QImage RoomMapCanvas::Thumbnail(int room) const {
    auto it = pictures_.find(room);
    return it == pictures_.end() ? QImage() : it->second;
}

bool RoomMapCanvas::Rendering() const {
    return worker_ && worker_->Busy();
}

void RoomMapCanvas::Queue(const wf::RoomNode& room) {
    // requested_ holds every room queued since the last SetRooms, so a room painted many times
    // before its picture arrives is queued only once.
    if (!requested_.insert(room.number).second) return;
    if (!worker_) {
        // The callback only posts CollectThumbnails as a queued call, so finished results are
        // taken and stored on this widget's thread.
        worker_ = std::make_unique<wf::RoomThumbnailWorker>([this] {
            QMetaObject::invokeMethod(
                this, [this] { CollectThumbnails(); }, Qt::QueuedConnection);
        });
    }
    worker_->Queue({room.number, room.pic, room.views});
}

void RoomMapCanvas::CollectThumbnails() {
    if (!worker_) return;
    for (wf::RoomThumbnailResult& done : worker_->TakeFinished()) {
        // A room no longer on the map still has its image stored, labelled with picture -1.
        const auto it = rooms_.find(done.room);
        pictures_[done.room] =
            PictureImage(done.image, it == rooms_.end() ? -1 : it->second.picture);
    }
    viewport()->update();
}

void RoomMapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Only on-screen painting queues missing pictures; MapImage renders them itself instead.
    Paint(painter, Scroll(), viewport()->size(), true);
}

void RoomMapCanvas::Paint(QPainter& painter, wf::PixelPoint scroll, QSize area, bool queueMissing) {
    // The outside colour fills the whole area first, so space beyond the content is covered.
    painter.fillRect(QRect(QPoint(0, 0), area), kOutside);
    if (!message_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), area).adjusted(20, 20, -20, -20),
                         Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    const wf::PixelPoint content = wf::ContentSize(layout_.bounds, zoom_);
    // The content background is shifted by the scroll, so it starts off-screen when scrolled.
    painter.fillRect(QRect(-scroll.x, -scroll.y, content.x, content.y), kBackground);
    const QRect visible(QPoint(0, 0), area);
    for (const auto& [number, room] : rooms_) {
        // Only rooms touching the visible area are painted, and so only they are queued for
        // rendering.
        if (ToQt(RoomPixels(room, scroll)).intersects(visible))
            PaintRoom(painter, room, scroll, queueMissing);
    }
    // Arrows are drawn after every room, so no arrow is hidden under a neighbour's picture.
    for (const auto& [number, room] : rooms_) PaintArrows(painter, room, scroll);
}

void RoomMapCanvas::PaintRoom(QPainter& painter, const wf::RoomNode& room, wf::PixelPoint scroll,
                              bool queueMissing) {
    const wf::PixelRect r = RoomPixels(room, scroll);
    // Shadows along the bottom and right edges.
    painter.fillRect(QRect(r.left + 4, r.bottom, r.Width() - 4, 2), kShadow);
    painter.fillRect(QRect(r.right, r.top + 4, 2, r.Height() - 4), kShadow);
    // The hover frame is 2 pixels wide and inset by 1 so it stays inside the room's rectangle.
    if (room.number == hovered_) {
        painter.setPen(QPen(kLine, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQt(r).adjusted(1, 1, -1, -1));
    }
    // The picture sits 2 pixels in from each edge, leaving the hover frame visible around it.
    const QRect inside = ToQt(r.Shrunk(2));
    auto it = pictures_.find(room.number);
    if (it != pictures_.end()) {
        painter.drawImage(inside, it->second);
    } else {
        painter.fillRect(inside, kNotRendered);
        if (queueMissing) Queue(room);
    }
    const QString number = QString::number(room.number);
    // The baseline is set one ascent down, so the number sits in the top-left corner; it is drawn
    // black one pixel down and right, then white over it, as a shadow.
    const QPoint corner = inside.topLeft() + QPoint(2, painter.fontMetrics().ascent() + 1);
    painter.setPen(Qt::black);
    painter.drawText(corner + QPoint(1, 1), number);
    painter.setPen(Qt::white);
    painter.drawText(corner, number);
}

void RoomMapCanvas::PaintArrows(QPainter& painter, const wf::RoomNode& room,
                                wf::PixelPoint scroll) {
    painter.setPen(QPen(kLine, 2));
    // Antialiasing is on only for the arrows and switched off again, so the room rectangles stay
    // sharp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int e = 0; e < wf::kExitCount; ++e) {
        auto target = rooms_.find(room.exits[static_cast<std::size_t>(e)]);
        // An exit of 0, or a target not on the map, gets no arrow.
        if (room.exits[static_cast<std::size_t>(e)] == 0 || target == rooms_.end()) continue;
        const wf::ArrowLine line = wf::ExitArrow(
            RoomPixels(room, scroll), RoomPixels(target->second, scroll), static_cast<wf::Exit>(e));
        DrawArrow(painter, ToQt(line.start), ToQt(line.end));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QImage RoomMapCanvas::MapImage() {
    // Pictures not rendered yet are rendered here, so the image is complete.
    for (const auto& [number, room] : rooms_) {
        if (!pictures_.count(number))
            pictures_[number] = PictureImage(wf::RenderRoomThumbnail(room), room.picture);
    }
    const wf::PixelPoint content = wf::ContentSize(layout_.bounds, zoom_);
    // At least 1 x 1, so an empty map still gives a valid image.
    QImage out(std::max(1, content.x), std::max(1, content.y), QImage::Format_RGB32);
    QPainter painter(&out);
    // With no scroll and the whole content size, Paint draws the full map, and queueMissing false
    // starts no background work.
    Paint(painter, {0, 0}, out.size(), false);
    return out;
}

void RoomMapCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size, so they are recomputed after every resize.
    UpdateScrollBars();
}

void RoomMapCanvas::scrollContentsBy(int, int) {
    // The deltas are ignored because Paint reads the positions from the bars on each repaint.
    viewport()->update();
}

void RoomMapCanvas::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
    const int room = RoomAt(pointer_);
    if (room != hovered_) {
        hovered_ = room;
        viewport()->update();
    }
    const QRect band =
        viewport()->rect().adjusted(kScrollBand, kScrollBand, -kScrollBand, -kScrollBand);
    // Edge scrolling runs only while the left button is held and the pointer is within kScrollBand
    // of an edge; otherwise the timer stops and the cursor is reset.
    const bool nearEdge = (event->buttons() & Qt::LeftButton) && !band.contains(pointer_);
    if (nearEdge && !scrollTimer_.isActive()) scrollTimer_.start();
    if (!nearEdge) {
        scrollTimer_.stop();
        viewport()->unsetCursor();
    }
}

void RoomMapCanvas::mousePressEvent(QMouseEvent* event) {
    // Records the press position so AutoScroll has a current point even before the first move.
    pointer_ = event->position().toPoint();
}

void RoomMapCanvas::mouseReleaseEvent(QMouseEvent*) {
    scrollTimer_.stop();
    viewport()->unsetCursor();
}

void RoomMapCanvas::AutoScroll() {
    // Half the pointer's depth into the band, each beat, in each direction it is in.
    const QSize size = viewport()->size();
    int dx = 0, dy = 0;
    // The pointer at x 10 gives dx = -(40 - 10) / 2 = -15 pixels a beat; at x 39 the integer
    // division gives 0.
    if (pointer_.x() < kScrollBand) dx = -(kScrollBand - pointer_.x()) / 2;
    if (pointer_.x() > size.width() - kScrollBand)
        dx = (pointer_.x() - (size.width() - kScrollBand)) / 2;
    if (pointer_.y() < kScrollBand) dy = -(kScrollBand - pointer_.y()) / 2;
    if (pointer_.y() > size.height() - kScrollBand)
        dy = (pointer_.y() - (size.height() - kScrollBand)) / 2;
    // A pointer within a pixel of the band's inner edge moves nothing, so the timer stops until
    // the next move restarts it.
    if (dx == 0 && dy == 0) {
        scrollTimer_.stop();
        return;
    }
    // The cursor shows an up arrow when scrolling up, the vertical size cursor when scrolling
    // down, and the horizontal size cursor when scrolling only sideways.
    viewport()->setCursor(dy < 0   ? Qt::UpArrowCursor
                          : dy > 0 ? Qt::SizeVerCursor
                                   : Qt::SizeHorCursor);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void RoomMapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const int room = RoomAt(event->position().toPoint());
    // A double click off every room, or while a message is shown, activates nothing.
    if (room >= 0) emit roomActivated(room);
}

void RoomMapCanvas::wheelEvent(QWheelEvent* event) {
    // One step per 120 units of travel; away from the user makes the rooms smaller.
    wheelTravel_ += event->angleDelta().y();
    // Travel adds up across events so small high-resolution deltas still zoom: three events of 50
    // make 150, which is one step with 30 kept; negative travel truncates the same way toward
    // zero.
    const int steps = wheelTravel_ / wf::kWheelStep;
    if (steps == 0) return;
    wheelTravel_ -= steps * wf::kWheelStep;
    // The pointer's position is the anchor for the new scroll.
    SetZoom(wf::ZoomAfterWheel(zoom_, steps * wf::kWheelStep), event->position().toPoint());
    event->accept();
}

}  // namespace wf::app
