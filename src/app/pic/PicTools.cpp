#include "app/pic/PicTools.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/pic/PicFrame.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicEditModel.h"

namespace wf::app {

namespace {

// How near (in picture pixels) a press must be to a floating box's corner to rotate it.
constexpr int kCornerReach = 5;
// Degrees a keypad 7 or 9 turns a floating paste.
constexpr double kPasteTurnStep = 5;

bool OnPicture(QPoint p) {
    return p.x() >= 0 && p.x() < wf::kPicWidth && p.y() >= 0 && p.y() < wf::kPicHeight;
}

// The paste tool's direction from a box centre to a point, in degrees.
double Direction(QPointF centre, QPointF p) {
    if (p.y() == centre.y()) return p.x() > centre.x() ? 270 : 90;
    double a = std::atan((p.x() - centre.x()) / (p.y() - centre.y())) * 57.324840764331206;
    if (p.y() > centre.y()) a += 180;
    return a;
}

// What the four drawing tools share: they act on presses over the picture, show a cross and
// the guide lines.
class DrawTool : public PicCanvasTool {
  public:
    explicit DrawTool(PicToolHost& host) : host_(host) {}
    void Press(const ToolEvent& event) override {
        if (OnPicture(event.point)) Click(event.point, event.button);
    }
    void Overlay(PicOverlays& o, bool mouseOver) const override {
        if (!mouseOver) return;
        o.gridLines = host_.GridLines() && OnPicture(o.mouse);
        Preview(o);
    }
    Qt::CursorShape Cursor(QPoint) override { return Qt::CrossCursor; }

  protected:
    virtual void Click(QPoint p, Qt::MouseButton button) = 0;
    virtual void Preview(PicOverlays&) const {}

    PicToolHost& host_;
};

class PenTool : public DrawTool {
  public:
    explicit PenTool(PicToolHost& host) : DrawTool(host) { host_.NewRandomTexture(); }

  protected:
    void Click(QPoint p, Qt::MouseButton button) override {
        if (button == Qt::RightButton) {
            host_.SetTexture((host_.Texture() + 1) % wf::kTextureCount);
        } else if (button == Qt::LeftButton) {
            host_.InsertDrawn(wf::PicCommand::MakePen(p.x(), p.y(), host_.Model().CurrentPenStyle(),
                                                      host_.Texture()));
            host_.NewRandomTexture();
        }
    }
    void Preview(PicOverlays& o) const override {
        if (!OnPicture(o.mouse)) return;
        o.penPreview = true;
        o.pen = host_.Model().CurrentPenStyle();
        o.texture = host_.Texture();
    }
};

// Click, click, ... draws a polyline (a right click ends it); a press, drag and release draws
// the line between, and the polyline goes on from its end.
class LineTool : public DrawTool {
  public:
    using DrawTool::DrawTool;
    void Release(const ToolEvent& event) override {
        if (event.button != Qt::LeftButton || !press_) return;
        const QPoint from = *press_;
        press_.reset();
        if (event.point != from && OnPicture(event.point)) {
            host_.InsertDrawn(
                wf::PicCommand::MakeLine(from.x(), from.y(), event.point.x(), event.point.y()));
            start_ = event.point;
        }
    }
    void Cancel() override {
        press_.reset();
        start_.reset();
    }

  protected:
    void Click(QPoint p, Qt::MouseButton button) override {
        if (button == Qt::RightButton) {
            start_.reset();
        } else if (button == Qt::LeftButton) {
            if (start_)
                host_.InsertDrawn(wf::PicCommand::MakeLine(start_->x(), start_->y(), p.x(), p.y()));
            start_ = p;
            press_ = p;
        }
    }
    void Preview(PicOverlays& o) const override {
        if (start_) o.lineFrom = start_;
    }

  private:
    std::optional<QPoint> start_;  ///< where the next line of the polyline begins
    std::optional<QPoint> press_;  ///< where the left button went down
};

class FillTool : public DrawTool {
  public:
    using DrawTool::DrawTool;

  protected:
    void Click(QPoint p, Qt::MouseButton button) override {
        if (button != Qt::LeftButton) return;
        wf::PicEditModel& model = host_.Model();
        // As in the game, a fill spreads only over empty pixels: on a painted one it would do
        // nothing, so nothing is added and the author is told why.
        if (const wf::PicScreens* screens = model.Screens(wf::kScreenAll);
            screens && !wf::FillFindsRoom(*screens, model.StateAt(), p.x(), p.y())) {
            host_.Note(
                "A fill only spreads over empty pixels; this one is painted, "
                "so the fill would do nothing.");
            return;
        }
        host_.InsertDrawn(wf::PicCommand::MakeFill(p.x(), p.y()));
    }
};

// The first click sets one corner of the ellipse's box, the second the other.
class EllipseTool : public DrawTool {
  public:
    using DrawTool::DrawTool;
    void Cancel() override { corner_.reset(); }

  protected:
    void Click(QPoint p, Qt::MouseButton button) override {
        if (button == Qt::RightButton) {
            corner_.reset();
        } else if (button == Qt::LeftButton) {
            if (corner_) {
                host_.InsertDrawn(
                    wf::PicCommand::MakeCircle(corner_->x(), corner_->y(), p.x(), p.y()));
                corner_.reset();
            } else {
                corner_ = p;
            }
        }
    }
    void Preview(PicOverlays& o) const override {
        if (corner_) o.ellipseFrom = corner_;
    }

  private:
    std::optional<QPoint> corner_;
};

// A click moves the editing position to the last command that changed the pixel on the shown
// screen: left to before it, right to after it.
class HistoryTool : public PicCanvasTool {
  public:
    explicit HistoryTool(PicToolHost& host) : host_(host) {}
    void Press(const ToolEvent& event) override {
        const QPoint p = event.point;
        if (!OnPicture(p)) return;
        wf::PicEditModel& model = host_.Model();
        const int last = model.LastChangeAt(p.x(), p.y(), host_.Screen());
        if (event.button == Qt::LeftButton)
            model.SetPosition(last >= 0 ? static_cast<std::size_t>(last) : model.Commands().size());
        else if (event.button == Qt::RightButton)
            model.SetPosition(last >= 0 ? static_cast<std::size_t>(last) + 1 : 0);
    }
    Qt::CursorShape Cursor(QPoint) override { return Qt::WhatsThisCursor; }

  private:
    PicToolHost& host_;
};

class ZoomTool : public PicCanvasTool {
  public:
    explicit ZoomTool(PicToolHost& host) : host_(host) {}
    void Press(const ToolEvent& event) override {
        host_.ZoomStep(event.button == Qt::LeftButton ? 1 : -1, event.widgetPoint);
    }
    Qt::CursorShape Cursor(QPoint) override { return Qt::PointingHandCursor; }

  private:
    PicToolHost& host_;
};

// Places the model's floating pasted commands: a drag inside the box moves it, a drag from a
// corner turns it, the arrows size it and the keypad flips and turns it. A double click
// commits; a right click or Escape discards, and so does leaving the tool.
class PasteTool : public PicCanvasTool {
  public:
    explicit PasteTool(PicToolHost& host) : host_(host) {}
    void Press(const ToolEvent& event) override {
        if (event.button == Qt::RightButton) {
            host_.EndTool();
            return;
        }
        if (event.button != Qt::LeftButton) return;
        const QPoint p = host_.PicturePoint(event.widgetPoint);
        dragFrom_ = event.widgetPoint;
        dragStart_ = host_.Placement();
        if (NearCorner(p))
            drag_ = Drag::Rotate;
        else if (Inside(p))
            drag_ = Drag::Move;
        else
            drag_ = Drag::None;
    }
    void DoubleClick(const ToolEvent& event) override {
        if (event.button != Qt::LeftButton) {
            Press(event);
            return;
        }
        // The first click of the pair has already begun a drag; the pair commits.
        drag_ = Drag::None;
        if (wf::Result r = host_.Model().CommitPaste(host_.Placement()); !r)
            host_.Note(QString::fromStdString(r.Text()));
        host_.EndTool();
    }
    void Move(const ToolEvent& event) override {
        if (event.buttons & Qt::LeftButton) DragTo(event.widgetPoint);
    }
    void Release(const ToolEvent& event) override {
        if (event.button == Qt::LeftButton) drag_ = Drag::None;
    }
    bool Key(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            host_.EndTool();
        else
            SizeOrTurn(event);
        return true;
    }
    void Cancel() override { host_.Model().DiscardPaste(); }
    void Overlay(PicOverlays& o, bool) const override {
        const wf::PicEditModel& model = host_.Model();
        if (!model.PasteFloating()) return;
        o.floating = model.FloatingCommands();
        o.paste = &host_.Placement();
    }
    Qt::CursorShape Cursor(QPoint p) override {
        if (drag_ == Drag::Rotate || NearCorner(p)) return Qt::ClosedHandCursor;
        if (Inside(p)) return Qt::SizeAllCursor;
        return Qt::ArrowCursor;
    }

  private:
    enum class Drag { None, Move, Rotate };

    bool Inside(QPoint p) const {
        const wf::PicRect& t = host_.Placement().target;
        return p.x() >= t.left && p.x() < t.right && p.y() >= t.top && p.y() < t.bottom;
    }
    bool NearCorner(QPoint p) const {
        const wf::PicRect& t = host_.Placement().target;
        const QPoint corners[4] = {
            {t.left, t.top}, {t.right, t.top}, {t.left, t.bottom}, {t.right, t.bottom}};
        return std::any_of(std::begin(corners), std::end(corners), [p](QPoint c) {
            return std::abs(p.x() - c.x()) <= kCornerReach &&
                   std::abs(p.y() - c.y()) <= kCornerReach;
        });
    }
    void DragTo(QPoint v) {
        wf::PasteTransform& paste = host_.Placement();
        if (drag_ == Drag::Move) {
            // Whole picture pixels of the mouse's way since the press.
            const int z = host_.Zoom();
            const int dx = (v.x() - dragFrom_.x()) / z, dy = (v.y() - dragFrom_.y()) / z;
            paste = dragStart_;
            paste.target.left += dx;
            paste.target.right += dx;
            paste.target.top += dy;
            paste.target.bottom += dy;
        } else if (drag_ == Drag::Rotate) {
            const wf::PicRect& t = dragStart_.target;
            const QPointF centre((t.left + t.right) / 2.0, (t.top + t.bottom) / 2.0);
            paste = dragStart_;
            paste.angle = dragStart_.angle + Direction(centre, host_.PicturePointF(v)) -
                          Direction(centre, host_.PicturePointF(dragFrom_));
        }
    }
    void SizeOrTurn(QKeyEvent* event) {
        wf::PasteTransform& paste = host_.Placement();
        const bool keypad = event->modifiers() & Qt::KeypadModifier;
        wf::PicRect& t = paste.target;
        if (!keypad) {
            switch (event->key()) {
                case Qt::Key_Left:
                    t.right = std::max(t.left + 1, t.right - 1);
                    break;
                case Qt::Key_Right:
                    ++t.right;
                    break;
                case Qt::Key_Up:
                    t.bottom = std::max(t.top + 1, t.bottom - 1);
                    break;
                case Qt::Key_Down:
                    ++t.bottom;
                    break;
                default:
                    break;
            }
            return;
        }
        // Keypad keys, with Num Lock on (digits) or off (the arrows and page keys they carry).
        switch (event->key()) {
            case Qt::Key_2:
            case Qt::Key_8:
            case Qt::Key_Down:
            case Qt::Key_Up:
                paste.flipHorizontal = !paste.flipHorizontal;
                break;
            case Qt::Key_4:
            case Qt::Key_6:
            case Qt::Key_Left:
            case Qt::Key_Right:
                paste.flipVertical = !paste.flipVertical;
                break;
            case Qt::Key_7:
            case Qt::Key_Home:
                paste.angle -= kPasteTurnStep;
                break;
            case Qt::Key_9:
            case Qt::Key_PageUp:
                paste.angle += kPasteTurnStep;
                break;
            default:
                break;
        }
    }

    PicToolHost& host_;
    Drag drag_ = Drag::None;
    QPoint dragFrom_;  ///< widget point where a drag began
    wf::PasteTransform dragStart_;
};

// With the drawing tools off the mouse moves the fake ego: a drag moves it, a double click
// places it, a right click opens its menu.
class EgoTool : public PicCanvasTool {
  public:
    explicit EgoTool(PicToolHost& host) : host_(host) {}
    void Press(const ToolEvent& event) override {
        if (!host_.OverEgo(event.point)) return;
        if (event.button == Qt::LeftButton) {
            dragging_ = true;
            grab_ = event.point - host_.EgoFoot();
        } else if (event.button == Qt::RightButton) {
            host_.EgoMenu(host_.GlobalPoint(event.widgetPoint));
        }
    }
    void DoubleClick(const ToolEvent& event) override {
        if (!host_.EgoShown() || event.button != Qt::LeftButton) {
            Press(event);
            return;
        }
        dragging_ = false;
        host_.PlaceEgo(event.point);
    }
    void Move(const ToolEvent& event) override {
        if (dragging_ && (event.buttons & Qt::LeftButton)) host_.MoveEgo(event.point - grab_);
    }
    void Release(const ToolEvent& event) override {
        if (event.button == Qt::LeftButton) dragging_ = false;
    }
    Qt::CursorShape Cursor(QPoint p) override {
        return dragging_ || host_.OverEgo(p) ? Qt::SizeAllCursor : Qt::ArrowCursor;
    }

  private:
    PicToolHost& host_;
    bool dragging_ = false;
    QPoint grab_;  ///< picture offset from the ego's foot to where it was grabbed
};

// A drawing tool of a command kind no tool adds: it does nothing.
class IdleTool : public PicCanvasTool {
  public:
    void Press(const ToolEvent&) override {}
};

}  // namespace

std::unique_ptr<PicCanvasTool> MakePicTool(PicTool tool, wf::PicCommandKind kind,
                                           PicToolHost& host) {
    switch (tool) {
        case PicTool::None:
            return std::make_unique<EgoTool>(host);
        case PicTool::History:
            return std::make_unique<HistoryTool>(host);
        case PicTool::Zoom:
            return std::make_unique<ZoomTool>(host);
        case PicTool::Paste:
            return std::make_unique<PasteTool>(host);
        case PicTool::Draw:
            break;
    }
    switch (kind) {
        case wf::PicCommandKind::Pen:
            return std::make_unique<PenTool>(host);
        case wf::PicCommandKind::Line:
            return std::make_unique<LineTool>(host);
        case wf::PicCommandKind::Fill:
            return std::make_unique<FillTool>(host);
        case wf::PicCommandKind::Circle:
            return std::make_unique<EllipseTool>(host);
        default:
            return std::make_unique<IdleTool>();
    }
}

}  // namespace wf::app
