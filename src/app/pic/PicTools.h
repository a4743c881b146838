#pragma once
// The pic editor's tools, each a CanvasTool over a PicToolHost (the canvas that shows the
// picture, owns the zoom, the pen texture, the floating paste's placement and the fake ego).
// A tool turns the mouse into commands of the document's model. The kinds of tool are declared
// once in kPicTools; the tool bar is built from it.

#include <QPoint>
#include <QPointF>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>

#include "app/base/CanvasTool.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicPaste.h"

namespace wf {
class PicEditModel;
}

namespace wf::app {

struct PicOverlays;

/// The tools of the pic canvas: Draw stands for the four drawing tools, told apart by the
/// command kind they add.
enum class PicTool { None, Draw, History, Zoom, Paste };

/// What the pic tools work on.
class PicToolHost {
  public:
    virtual ~PicToolHost() = default;
    virtual wf::PicEditModel& Model() = 0;
    /// Inserts a drawn command (or takes back its opposite); a failure goes to the status line.
    virtual void InsertDrawn(const wf::PicCommand& command) = 0;
    /// Shows a short note in the status line.
    virtual void Note(const QString& text) = 0;
    /// The screen shown (kScreenVisual, kScreenPriority or kScreenControl).
    virtual std::uint8_t Screen() const = 0;
    /// Whether guide lines run through the mouse point while drawing.
    virtual bool GridLines() const = 0;

    /// The texture of the next textured pen stamp, and a new random one when the canvas asks
    /// for one each stamp.
    virtual int Texture() const = 0;
    virtual void SetTexture(int texture) = 0;
    virtual void NewRandomTexture() = 0;

    /// The zoom, one zoom step about a widget point, and the picture point under a widget
    /// point (whole pixels, or in fractions of a pixel).
    virtual int Zoom() const = 0;
    virtual void ZoomStep(int direction, QPoint anchor) = 0;
    virtual QPoint PicturePoint(QPoint widgetPoint) const = 0;
    virtual QPointF PicturePointF(QPoint widgetPoint) const = 0;
    virtual QPoint GlobalPoint(QPoint widgetPoint) const = 0;

    /// Where the floating pasted commands are placed.
    virtual wf::PasteTransform& Placement() = 0;

    /// The fake ego: whether it is shown and under a picture point, its foot, moving it (the
    /// foot kept on the picture), placing it at a double click, and its menu.
    virtual bool OverEgo(QPoint point) = 0;
    virtual QPoint EgoFoot() const = 0;
    virtual void MoveEgo(QPoint foot) = 0;
    virtual void PlaceEgo(QPoint point) = 0;
    virtual void EgoMenu(QPoint globalPoint) = 0;
    virtual bool EgoShown() const = 0;

    /// Turns the tools off (the tool that asks may be gone when this returns).
    virtual void EndTool() = 0;
};

/// A tool of the pic canvas: a CanvasTool that also shows itself on the picture.
class PicCanvasTool : public CanvasTool {
  public:
    /// A second press of a double click; most tools take it as another press.
    virtual void DoubleClick(const ToolEvent& event) { Press(event); }
    /// Adds the tool's previews to the frame; `mouseOver` is false while the mouse is away.
    virtual void Overlay(PicOverlays&, bool /*mouseOver*/) const {}
    /// The mouse cursor over a picture point.
    virtual Qt::CursorShape Cursor(QPoint) { return Qt::ArrowCursor; }
};

/// One tool as the tool bar offers it.
struct PicToolInfo {
    const char* name;  ///< the action's object name
    const char* text;  ///< "status prompt\ntool tip"
    PicTool tool;
    wf::PicCommandKind kind;  ///< the command a drawing tool adds
};

/// The tools of the tool bar, in order.
inline constexpr std::array<PicToolInfo, 7> kPicTools = {{
    {"pen", "Draw with a solid or patterned circle or square\nPen", PicTool::Draw,
     wf::PicCommandKind::Pen},
    {"line", "Draw with the line tool.\nLine", PicTool::Draw, wf::PicCommandKind::Line},
    {"fill", "Fill an empty section of the picture.\nFill", PicTool::Draw,
     wf::PicCommandKind::Fill},
    {"ellipse", "Draw an ellipse\nEllipse", PicTool::Draw, wf::PicCommandKind::Circle},
    {"history",
     "History tool - right or left click on the picture to locate the last point that pixel "
     "changed.\nHistory",
     PicTool::History, wf::PicCommandKind::None},
    {"zoom", "Zoom in or out (left-click zooms in, right-click zooms out)\nZoom", PicTool::Zoom,
     wf::PicCommandKind::None},
    {"off", "Turn drawing controls off.\nOff", PicTool::None, wf::PicCommandKind::None},
}};

/// A new tool working on `host`; `kind` picks the drawing tool of PicTool::Draw.
std::unique_ptr<PicCanvasTool> MakePicTool(PicTool tool, wf::PicCommandKind kind,
                                           PicToolHost& host);

}  // namespace wf::app
