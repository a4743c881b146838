/*
 * Paints a room picture, magnified kZoom times, with an object list drawn into it, and turns mouse
 * and key input into signals. It reads the list through a pointer but never changes it: drags,
 * arrow keys and the right-click menu emit moveRequested and priorityChosen, and the owner applies
 * them and repaints. With no list it works as a place picker: a left click on the picture sets a
 * red cross and emits placeChosen.
 */
#include "app/rooms/RoomPreview.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/pic/PicImages.h"
#include "core/pic/PicCommand.h"
#include "core/rooms/RoomObjects.h"

namespace wf::app {

RoomPreview::RoomPreview(QWidget* parent) : QWidget(parent) {
    // Fixed to the picture's size times kZoom.
    setFixedSize(sizeHint());
    // Mouse tracking lets hover outlines follow the pointer with no button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize RoomPreview::sizeHint() const {
    return {wf::kPicWidth * kZoom, wf::kPicHeight * kZoom};
}

void RoomPreview::SetPicture(wf::PicScreens screens) {
    screens_ = std::move(screens);
    update();
}

void RoomPreview::SetObjects(const std::vector<wf::RoomObject>* objects) {
    objects_ = objects;
    selected_ = -1;
    hovered_.clear();
    update();
}

int RoomPreview::Count() const {
    return objects_ ? static_cast<int>(objects_->size()) : 0;
}

void RoomPreview::Select(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (index == selected_) return;
    selected_ = index;
    update();
    emit selectionChanged(index);
}

void RoomPreview::SetMarker(int x, int y) {
    marker_ = {x, y};
    update();
}

QPoint RoomPreview::PicturePoint(const QPoint& widgetPoint) const {
    // Integer division; if kZoom were 2, the widget point (7, 5) would map to picture point (3,
    // 2).
    return {widgetPoint.x() / kZoom, widgetPoint.y() / kZoom};
}

std::vector<int> RoomPreview::ObjectsAt(const QPoint& p) const {
    // Every object whose shown rectangle holds the point, in list order, so overlapping objects
    // are all found.
    std::vector<int> found;
    for (int i = 0; i < Count(); ++i) {
        if (wf::ShownRect((*objects_)[static_cast<std::size_t>(i)]).Contains(p.x(), p.y())) {
            found.push_back(i);
        }
    }
    return found;
}

void RoomPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 128));
    // With no picture only the navy background is painted.
    if (screens_.visual.empty()) return;
    const std::vector<std::uint8_t> plane =
        objects_ ? wf::DrawRoom(screens_, *objects_) : screens_.visual;
    painter.drawImage(QRect(0, 0, wf::kPicWidth * kZoom, wf::kPicHeight * kZoom),
                      PlaneImage(plane));
    auto box = [](const wf::PicRect& r) {
        // One pixel is taken off because drawRect's outline covers width + 1 pixels.
        return QRect(r.left * kZoom, r.top * kZoom, r.Width() * kZoom - 1, r.Height() * kZoom - 1);
    };
    if (selected_ >= 0) {
        const wf::PicRect r = wf::ShownRect((*objects_)[static_cast<std::size_t>(selected_)]);
        if (!r.Empty()) {
            // The selection gets a translucent white fill, plus a red outline only while the
            // widget has focus.
            painter.fillRect(box(r), QColor(255, 255, 255, 96));
            if (hasFocus()) {
                painter.setPen(QColor(255, 0, 0));
                painter.drawRect(box(r));
            }
        }
    }
    painter.setPen(Qt::white);
    for (int i : hovered_) {
        // The white hover outline is skipped where the red selection outline is drawn.
        if (i == selected_ && hasFocus()) continue;
        const wf::PicRect r = wf::ShownRect((*objects_)[static_cast<std::size_t>(i)]);
        if (!r.Empty()) painter.drawRect(box(r));
    }
    if (!objects_ && marker_.x() >= 0) {
        const QPoint at(marker_.x() * kZoom, marker_.y() * kZoom);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLine(at - QPoint(8, 0), at + QPoint(8, 0));
        painter.drawLine(at - QPoint(0, 8), at + QPoint(0, 8));
    }
}

void RoomPreview::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint p = PicturePoint(event->position().toPoint());
    if (!objects_) {
        if (event->button() == Qt::LeftButton && p.x() < wf::kPicWidth && p.y() < wf::kPicHeight) {
            SetMarker(p.x(), p.y());
            emit placeChosen(p.x(), p.y());
        }
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const std::vector<int> under = ObjectsAt(p);
    // Keeps the current selection when it is under the pointer, so a drag on overlapping objects
    // moves the selected one; otherwise the first object there is taken.
    if (std::find(under.begin(), under.end(), selected_) == under.end()) {
        Select(under.empty() ? -1 : under.front());
    }
    if (selected_ < 0) return;
    if (event->button() == Qt::RightButton) {
        ShowPriorityMenu(event->globalPosition().toPoint());
        return;
    }
    dragging_ = true;
    dragLast_ = p;
}

void RoomPreview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = PicturePoint(event->position().toPoint());
    if (dragging_ && selected_ >= 0) {
        // The drag sends the object's current position plus the movement since the last event. The
        // position only changes once the owner applies moveRequested.
        const QPoint delta = p - dragLast_;
        dragLast_ = p;
        if (!delta.isNull()) {
            const wf::RoomObject& object = (*objects_)[static_cast<std::size_t>(selected_)];
            emit moveRequested(selected_, object.x + delta.x(), object.y + delta.y());
        }
    }
    std::vector<int> under = ObjectsAt(p);
    // Repaints only when the set of objects under the pointer changes.
    if (under != hovered_) {
        hovered_ = std::move(under);
        update();
    }
}

void RoomPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void RoomPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!objects_) return;
    // The next object under the mouse after the selected one, wrapping round.
    const std::vector<int> under = ObjectsAt(PicturePoint(event->position().toPoint()));
    if (under.empty()) return;
    const auto at = std::find(under.begin(), under.end(), selected_);
    const int position = at == under.end() ? -1 : static_cast<int>(at - under.begin());
    Select(under[static_cast<std::size_t>(
        wf::WrapSelection(position, 1, static_cast<int>(under.size())))]);
}

void RoomPreview::keyPressEvent(QKeyEvent* event) {
    int dx = 0, dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Ctrl with an arrow steps the selection through all objects; a plain arrow nudges the
    // selected object by one picture pixel.
    if (event->modifiers() & Qt::ControlModifier) {
        Select(wf::WrapSelection(selected_, dx + dy, Count()));
    } else if (selected_ >= 0) {
        const wf::RoomObject& object = (*objects_)[static_cast<std::size_t>(selected_)];
        emit moveRequested(selected_, object.x + dx, object.y + dy);
    }
}

void RoomPreview::focusOutEvent(QFocusEvent* event) {
    // Ends a drag on focus loss so a release elsewhere cannot leave it running. The repaint is
    // needed because the red outline depends on focus.
    dragging_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void RoomPreview::ShowPriorityMenu(const QPoint& globalPos) {
    QMenu menu(this);
    // The index is captured, so the choice applies to the object selected when the menu opened.
    const int index = selected_;
    menu.addAction("Default priority", this, [this, index] { emit priorityChosen(index, -1); });
    for (int p = 0; p < 16; ++p) {
        menu.addAction(QString("Pri %1").arg(p), this,
                       [this, index, p] { emit priorityChosen(index, p); });
    }
    menu.exec(globalPos);
}

}  // namespace wf::app
