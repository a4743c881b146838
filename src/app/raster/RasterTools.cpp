/*
 * Implements the raster editor's canvas tools behind CanvasTool, all working through a
 * RasterToolHost. Stroke tools copy the edited cel into a draft on press, redraw the draft on each
 * move and show it with ShowDraft. On release they commit it as one cel edit, or drop it when no
 * pixel changed, and Cancel or Escape drops it too. Fill, picker, replace and origin act once on
 * press without a draft. MakeRasterTool maps each tool kind to its class, and PixelStatus formats
 * the coordinates and colour under the pointer.
 */
#include "app/raster/RasterTools.h"

#include <QKeyEvent>
#include <algorithm>

#include "core/raster/CelDrawing.h"

namespace wf::app {

namespace {

wf::CelPoint At(QPoint p) {
    return {p.x(), p.y()};
}

bool InsideCel(const wf::Cel& cel, QPoint p) {
    // Width and height are exclusive bounds, so a 4-wide cel covers x 0 to 3.
    return p.x() >= 0 && p.y() >= 0 && p.x() < cel.width && p.y() < cel.height;
}

// The pixels of the box with corners a and b, both included. (QRect::normalized() would drop
// the corner columns and rows when b lies left of or above a.)
QRect Span(QPoint a, QPoint b) {
    // For example, a = (5, 2) and b = (1, 4) give left 1, right 5, top 2 and bottom 4, a width of
    // 5.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// What every tool shares: the host, the status text and the draft drawn while a button is held.
class ToolBase : public CanvasTool {
  public:
    explicit ToolBase(RasterToolHost& host) : host_(host) {}
    // While a stroke is drawn the status tells the colour drawn, not the one stored.
    QString Status(QPoint point) const override {
        return PixelStatus(draft_ ? &*draft_ : host_.EditedCel(), point);
    }
    void Cancel() override {
        // With no stroke under way there is nothing to drop.
        if (!draft_) return;
        draft_.reset();
        host_.DropDraft();
    }
    bool Key(QKeyEvent* event) override {
        // Escape is taken only while a stroke is under way; otherwise it is passed on.
        if (event->key() != Qt::Key_Escape || !draft_) return false;
        Cancel();
        return true;
    }

  protected:
    // Starts a draft from the edited cel; false when there is no cel.
    bool Begin(const ToolEvent& event) {
        const wf::Cel* cel = host_.EditedCel();
        // A second button pressed mid-stroke is ignored, because a draft already exists.
        if (!cel || draft_) return false;
        draft_ = *cel;
        // The original is kept so Finish can compare against it and ShapeTool can restore pixels
        // under a shape that moves.
        original_ = *cel;
        button_ = event.button;
        // The colour is fixed at press for the whole stroke, even if the host's colours change
        // meanwhile.
        colour_ = host_.ButtonColour(event.button);
        return true;
    }
    void Finish(const QString& text) {
        if (!draft_) return;
        wf::Cel done = std::move(*draft_);
        draft_.reset();
        // A stroke that changes no pixel makes no undo command; the host only drops the draft.
        if (done == original_)
            host_.DropDraft();
        else
            host_.CommitCel(text, done);
    }

    RasterToolHost& host_;
    std::optional<wf::Cel> draft_;
    wf::Cel original_;
    Qt::MouseButton button_ = Qt::NoButton;
    std::uint8_t colour_ = 0;
};

class PencilTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        if (!Begin(event)) return;
        last_ = event.point;
        // The press sets one pixel; later moves join points with lines, so a fast drag leaves no
        // gaps.
        wf::PutPixel(*draft_, At(last_), colour_);
        host_.ShowDraft(*draft_, QRect(last_, QSize(1, 1)));
    }
    void Move(const ToolEvent& event) override {
        // A pointer still on the same pixel draws nothing.
        if (!draft_ || event.point == last_) return;
        wf::DrawLine(*draft_, At(last_), At(event.point), colour_);
        // Only the new segment's box is passed as the changed area.
        host_.ShowDraft(*draft_, Span(last_, event.point));
        last_ = event.point;
    }
    void Release(const ToolEvent& event) override {
        // Releasing a button other than the one that began the stroke keeps it going.
        if (event.button == button_) Finish("Pencil");
    }

  private:
    QPoint last_;
};

class ShapeTool : public ToolBase {
  public:
    ShapeTool(RasterToolHost& host, wf::ShapeKind kind, QString text)
        : ToolBase(host), kind_(kind), text_(std::move(text)) {}
    void Press(const ToolEvent& event) override {
        if (!Begin(event)) return;
        // Start and end are both the press point, giving a one-pixel shape at first.
        start_ = end_ = event.point;
        Draw(event.point);
    }
    void Move(const ToolEvent& event) override {
        if (draft_ && event.point != end_) Draw(event.point);
    }
    void Release(const ToolEvent& event) override {
        if (event.button != button_ || !draft_) return;
        // The release point is drawn once more before committing, in case no move reached it.
        Draw(event.point);
        Finish(text_);
    }

  private:
    void Draw(QPoint end) {
        // The old box must be taken before end_ moves, since it marks the pixels the previous
        // shape may have changed.
        const QRect before = Span(start_, end_);
        end_ = end;
        // Only the shape's old and new boxes can differ from the original.
        for (int y = std::max(0, before.top()); y <= std::min(before.bottom(), draft_->height - 1);
             ++y)
            for (int x = std::max(0, before.left());
                 x <= std::min(before.right(), draft_->width - 1); ++x)
                draft_->At(x, y) = original_.At(x, y);
        wf::DrawShape(*draft_, kind_, At(start_), At(end_), colour_);
        // Both boxes are reported, so shrinking a shape repaints the area it has left.
        host_.ShowDraft(*draft_, before.united(Span(start_, end_)));
    }

    wf::ShapeKind kind_;
    QString text_;
    QPoint start_, end_;
};

class FillTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        // Clicks outside the cel do nothing.
        if (!cel || !InsideCel(*cel, event.point)) return;
        wf::Cel filled = *cel;
        // When FloodFill reports no change, nothing is committed and the host shows a note
        // instead.
        if (wf::FloodFill(filled, At(event.point), host_.ButtonColour(event.button)))
            host_.CommitCel("Fill", filled);
        else
            host_.Note("The area already has that colour: nothing to fill.");
    }
};

class PickerTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        if (cel && InsideCel(*cel, event.point))
            host_.SetButtonColour(event.button, cel->At(event.point.x(), event.point.y()));
    }
};

class ReplaceTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        if (!cel || !InsideCel(*cel, event.point)) return;
        wf::Cel changed = *cel;
        // The colour under the pointer is replaced by the button's colour, within the host's
        // current selection when there is one.
        const std::uint8_t from = cel->At(event.point.x(), event.point.y());
        if (wf::ReplaceColour(changed, from, host_.ButtonColour(event.button), host_.Selection()))
            host_.CommitCel("Replace colour", changed);
    }
};

class OriginTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        // Only the left button places the origin, and only inside the cel.
        if (event.button == Qt::LeftButton && cel && InsideCel(*cel, event.point))
            host_.PlaceOrigin(event.point);
    }
};

// Drags out a selection; a drag that starts inside the selection moves its pixels, leaving the
// transparent colour behind.
class SelectTool : public ToolBase {
  public:
    using ToolBase::ToolBase;
    void Press(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        if (!cel || event.button != Qt::LeftButton) return;
        const std::optional<wf::CelRect> selection = host_.Selection();
        // The anchor serves both as the corner of a new selection and as the start of a move.
        anchor_ = event.point;
        if (selection && QRect(selection->left, selection->top, selection->width, selection->height)
                             .contains(event.point)) {
            // If Begin refuses because a stroke is under way, the press changes nothing.
            if (!Begin(event)) return;
            piece_ = wf::CopyRegion(*cel, *selection);
            // The base is the cel with the selected area filled with its transparent colour; every
            // move pastes the piece onto this same base.
            base_ = *cel;
            wf::FillRegion(base_, *selection, cel->transparent);
            from_ = *selection;
            return;
        }
        // A press outside the selection drops the old selection and starts a new one.
        selecting_ = true;
        host_.SetSelection(std::nullopt);
    }
    void Move(const ToolEvent& event) override {
        const wf::Cel* cel = host_.EditedCel();
        if (!cel) return;
        if (selecting_) {
            // The selection is the box from the anchor to the pointer, clipped to the cel.
            host_.SetSelection(wf::ClipToCel(*cel, wf::SpanRect(At(anchor_), At(event.point))));
        } else if (draft_) {
            // The offset is taken from the press point. Pressing at (4, 4) and pointing at (6, 3)
            // moves a selection at (2, 2) to (4, 1).
            const QPoint offset = event.point - anchor_;
            *draft_ = base_;
            const wf::CelRect to{from_.left + offset.x(), from_.top + offset.y(), from_.width,
                                 from_.height};
            wf::PasteRegion(*draft_, piece_, {to.left, to.top}, true);
            host_.SetSelection(to);
            host_.ShowDraft(*draft_, QRect());
        }
    }
    void Release(const ToolEvent& event) override {
        if (event.button != Qt::LeftButton) return;
        if (selecting_) {
            selecting_ = false;
            // A click with no drag clears the selection.
            if (event.point == anchor_) host_.SetSelection(std::nullopt);
        } else if (draft_) {
            // The release point is applied as a last move; Finish then drops the draft if it
            // matches the cel as pressed.
            Move(event);
            Finish("Move selection");
        }
    }
    void Cancel() override {
        // Cancelling a move puts the selection back where it began; ToolBase::Cancel then drops
        // the draft.
        if (draft_) host_.SetSelection(from_);
        selecting_ = false;
        ToolBase::Cancel();
    }
    // Escape puts back a selection being moved, or else lets the selection go.
    bool Key(QKeyEvent* event) override {
        // Escape first cancels a move under way; only when none is under way does it clear the
        // selection.
        if (ToolBase::Key(event)) return true;
        if (event->key() != Qt::Key_Escape || !host_.Selection()) return false;
        selecting_ = false;
        host_.SetSelection(std::nullopt);
        return true;
    }

  private:
    bool selecting_ = false;
    QPoint anchor_;
    wf::Cel piece_;
    wf::Cel base_;
    wf::CelRect from_;
};

}  // namespace

std::unique_ptr<CanvasTool> MakeRasterTool(RasterToolKind kind, RasterToolHost& host) {
    switch (kind) {
        case RasterToolKind::Pencil:
            return std::make_unique<PencilTool>(host);
        case RasterToolKind::Line:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::Line, "Line");
        case RasterToolKind::Rectangle:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::Rectangle, "Rectangle");
        case RasterToolKind::SolidRectangle:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::SolidRectangle,
                                               "Solid rectangle");
        case RasterToolKind::RoundedRectangle:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::RoundedRectangle,
                                               "Rounded rectangle");
        case RasterToolKind::SolidRoundedRectangle:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::SolidRoundedRectangle,
                                               "Solid rounded rectangle");
        case RasterToolKind::Ellipse:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::Ellipse, "Ellipse");
        case RasterToolKind::SolidEllipse:
            return std::make_unique<ShapeTool>(host, wf::ShapeKind::SolidEllipse, "Solid ellipse");
        case RasterToolKind::Fill:
            return std::make_unique<FillTool>(host);
        case RasterToolKind::Picker:
            return std::make_unique<PickerTool>(host);
        case RasterToolKind::Select:
            return std::make_unique<SelectTool>(host);
        case RasterToolKind::Replace:
            return std::make_unique<ReplaceTool>(host);
        case RasterToolKind::Origin:
            return std::make_unique<OriginTool>(host);
    }
    // A kind not handled by the switch gives a null tool.
    return nullptr;
}

QString PixelStatus(const wf::Cel* cel, QPoint point) {
    const QString where = QString("%1, %2").arg(point.x()).arg(point.y());
    // With no cel, or a point outside it, only the coordinates are shown; inside, the text reads
    // like "3, 7: colour 15".
    if (!cel || !InsideCel(*cel, point)) return where;
    return QString("%1: colour %2").arg(where).arg(cel->At(point.x(), point.y()));
}

}  // namespace wf::app
