#pragma once
// RoomMapCanvas: paints the room explorer's map: each room as its picture at the cell the
// layout gave it, with its number and an arrow for every exit to another room. Pictures are
// rendered by a RoomThumbnailWorker as rooms first come into view; a grey box stands in until
// then, and a room without a picture gets an empty one that says so. The wheel zooms about
// the pointer, a left drag near an edge scrolls, and a double click opens the room's script.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <map>
#include <memory>
#include <set>

#include "core/rooms/RoomGeometry.h"
#include "core/rooms/RoomLayout.h"
#include "core/rooms/RoomThumbnailWorker.h"

namespace wf::app {

/// The room map widget.
class RoomMapCanvas : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit RoomMapCanvas(QWidget* parent = nullptr);
    /// Stops and joins the thumbnail worker before anything else goes.
    ~RoomMapCanvas() override;

    /// Shows a map (rooms with their resources loaded); zoom and scroll are kept. Pictures
    /// are rendered again as rooms come into view.
    void SetRooms(wf::RoomMap rooms);
    /// Shows a line of text instead of the map (empty: the map).
    void SetMessage(const QString& text);
    const QString& Message() const { return message_; }

    const wf::RoomMap& Rooms() const { return rooms_; }
    const wf::RoomLayout& Layout() const { return layout_; }
    int Zoom() const { return zoom_; }
    /// Sets the zoom divisor (bounded), keeping the map point under `anchor` in place.
    void SetZoom(int zoom, QPoint anchor);
    /// The smallest divisor at which the whole map fits the window.
    void ZoomToFit();
    /// Scrolls the room into view and marks it; false when there is no such room.
    bool ShowRoom(int room);
    /// The room under a point of the viewport; -1 for none.
    int RoomAt(QPoint point) const;
    /// The room marked by the pointer or by ShowRoom; -1 for none.
    int HoveredRoom() const { return hovered_; }
    /// The viewport rectangle of a room at the current zoom and scroll.
    QRect RoomRectangle(int room) const;
    /// The rendered picture of a room (null until it is rendered).
    QImage Thumbnail(int room) const;
    /// True while pictures are queued or rendering.
    bool Rendering() const;
    /// The whole map at the current zoom, every picture rendered (missing ones now).
    QImage MapImage();

  signals:
    /// A room was double-clicked.
    void roomActivated(int room);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Paint(QPainter& painter, wf::PixelPoint scroll, QSize area, bool queueMissing);
    void PaintRoom(QPainter& painter, const wf::RoomNode& room, wf::PixelPoint scroll,
                   bool queueMissing);
    void PaintArrows(QPainter& painter, const wf::RoomNode& room, wf::PixelPoint scroll);
    void Queue(const wf::RoomNode& room);
    void CollectThumbnails();
    void UpdateScrollBars();
    void AutoScroll();
    wf::PixelPoint Scroll() const;
    wf::PixelRect RoomPixels(const wf::RoomNode& room, wf::PixelPoint scroll) const;

    wf::RoomMap rooms_;
    wf::RoomLayout layout_;
    QString message_;
    int zoom_ = wf::kRoomStartZoom;
    int wheelTravel_ = 0;
    int hovered_ = -1;
    std::map<int, QImage> pictures_;  // rendered 320 x 190 pictures by room
    std::set<int> requested_;
    QTimer scrollTimer_;
    QPoint pointer_;
    std::unique_ptr<wf::RoomThumbnailWorker> worker_;  // created on the first paint
};

}  // namespace wf::app
