#pragma once
// RoomPreview: a room's picture at twice its size with the room's view objects drawn in their
// priority bands. The mouse picks, drags and re-prioritises objects; the arrow keys nudge the
// selected one and, with Ctrl, select the previous or next. The preview changes no object
// itself: it asks its owner (the room-objects dialog) through signals, and the owner sets the
// values and repaints it. Without objects it is a place picker: a click places a marker.

#include <QWidget>
#include <vector>

#include "core/pic/PicScreens.h"

namespace wf {
struct RoomObject;
}

namespace wf::app {

/// The picture of a room with its objects.
class RoomPreview : public QWidget {
    Q_OBJECT
  public:
    /// How many screen pixels a picture pixel takes.
    static constexpr int kZoom = 2;

    explicit RoomPreview(QWidget* parent = nullptr);

    /// The rendered picture (its visual and priority screens).
    void SetPicture(wf::PicScreens screens);
    /// The objects drawn and picked (owned by the caller; null for a place picker).
    void SetObjects(const std::vector<wf::RoomObject>* objects);
    /// The selected object (-1 for none).
    int Selected() const { return selected_; }
    /// Selects an object (-1 for none) and repaints; tells selectionChanged when it changed.
    void Select(int index);
    /// Where the place picker's marker stands.
    void SetMarker(int x, int y);

    QSize sizeHint() const override;

  signals:
    /// Another object (or none) was selected.
    void selectionChanged(int index);
    /// The selected object is to stand at (x, y): dragged or nudged.
    void moveRequested(int index, int x, int y);
    /// The priority menu chose a priority (-1 for default) for an object.
    void priorityChosen(int index, int priority);
    /// The place picker was clicked at picture pixel (x, y).
    void placeChosen(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QPoint PicturePoint(const QPoint& widgetPoint) const;
    /// The objects whose cel covers a picture pixel, in list order.
    std::vector<int> ObjectsAt(const QPoint& p) const;
    int Count() const;
    void ShowPriorityMenu(const QPoint& globalPos);

    wf::PicScreens screens_;
    const std::vector<wf::RoomObject>* objects_ = nullptr;
    int selected_ = -1;
    std::vector<int> hovered_;
    bool dragging_ = false;
    QPoint dragLast_;
    QPoint marker_{-1, -1};
};

}  // namespace wf::app
