#pragma once
// CanvasTool: a drawing tool as an object. A canvas turns its mouse and key events into calls
// of the active tool, with points in its own pixels (a cel's pixels, or the picture's), and
// shows the tool's status text; it never branches on which tool is active. The pic and the
// raster canvases share this shape.

#include <QPoint>
#include <QString>
#include <Qt>

class QKeyEvent;

namespace wf::app {

/// A mouse event as a tool sees it.
struct ToolEvent {
    QPoint point;              ///< in the canvas's pixels (may lie outside the image)
    Qt::MouseButton button;    ///< the button pressed or released (NoButton for a move)
    Qt::MouseButtons buttons;  ///< the buttons held
    Qt::KeyboardModifiers modifiers;
    QPoint widgetPoint;  ///< where in the canvas widget, for tools that work on the screen
};

/// One tool of a canvas.
class CanvasTool {
  public:
    virtual ~CanvasTool() = default;
    /// A button went down over the canvas.
    virtual void Press(const ToolEvent& event) = 0;
    /// The mouse moved (with or without a button held).
    virtual void Move(const ToolEvent&) {}
    /// A button came up.
    virtual void Release(const ToolEvent&) {}
    /// A key was pressed while the canvas had the focus; true when the tool used it.
    virtual bool Key(QKeyEvent*) { return false; }
    /// The status-line text for the mouse at a point (empty: the canvas's own text).
    virtual QString Status(QPoint) const { return {}; }
    /// Drops whatever the tool has in progress (the tool is left, Escape).
    virtual void Cancel() {}
};

}  // namespace wf::app
