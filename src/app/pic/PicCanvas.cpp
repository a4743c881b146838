/*
 * A scrollable, zoomable view of a pic document. It paints a composed frame of the chosen screen
 * with overlays (tool feedback, priority lines, tracing image, fake ego) and passes mouse, wheel
 * and key input to the active drawing tool. Picture coordinates come from viewport points through
 * the zoom and the scroll offsets; the middle button pans, and the wheel with Shift or Ctrl zooms
 * around the pointer. The fake ego's position, priority, view choice and control-line setting live
 * in file-level variables, so they carry over from one canvas to the next. Tools are swapped only
 * through SetTool, which keeps the previous tool object alive until the following swap.
 */
#include "app/pic/PicCanvas.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/pic/PicDocument.h"
#include "app/pic/PicFrame.h"
#include "core/base/AppSettings.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PriorityBands.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {

// The window beyond the picture.
const QColor kOutside(0, 0, 128);
// Line end points near the mouse.
const QColor kLightUp(255, 192, 128);
// How near (in picture pixels, both directions) an end point must be to light up.
constexpr int kLightUpReach = 20;
// One notch of a mouse wheel, in angleDelta units.
constexpr int kWheelNotch = 120;
// The widest a zoomed picture may grow.
constexpr int kMaxZoomedWidth = 5120;

// The ego's control-line choice and where it stood last hold for every editor.
bool observeControlLines = false;
// Copied into each new canvas, and rewritten whenever the ego moves, is placed, changes priority
// or steps its cel.
wf::FakeEgo lastEgo;
// kNoNumber means no view is chosen, so the ego is drawn as a box.
int egoViewNumber = wf::kNoNumber;

// A view cel as the pic drawing code takes it.
wf::CelImage CelPixels(const wf::Cel& cel) {
    // Packs the cel's size, position, transparent colour and pixels in the order CelImage takes
    // them.
    return wf::CelImage{cel.width, cel.height, cel.x, cel.y, cel.transparent, cel.pixels};
}

}  // namespace

PicCanvas::PicCanvas(PicDocument& doc, const wf::AppSettings* settings, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), screen_(wf::kScreenVisual) {
    if (settings != nullptr) {
        // Clamping keeps a zero or oversized fake-ego size from the settings to a box at least one
        // pixel large that fits on the picture.
        egoWidth_ = std::clamp(settings->fakeEgoX, 1, wf::kPicWidth);
        egoHeight_ = std::clamp(settings->fakeEgoY, 1, wf::kPicHeight);
        gridLines_ = settings->gridLines != 0;
        useBoxEgo_ = settings->useBoxEgo != 0;
    }
    // A new canvas shows the ego where and as the last canvas left it.
    ego_ = lastEgo;
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&doc_, &PicDocument::picChanged, this, [this](quint32 hints) {
        // A new pen style switches to the pen.
        if (hints & wf::kPicHintPenStyle) SetTool(PicTool::Draw, wf::PicCommandKind::Pen);
        viewport()->update();
    });
    connect(&doc_, &PicDocument::zoomChanged, this, [this] {
        UpdateScrollRanges();
        viewport()->update();
    });
    // The first tool is made here, before any event handler can use active_.
    active_ = MakePicTool(tool_, drawKind_, *this);
    UpdateScrollRanges();
    UpdateCursor();
}

void PicCanvas::SetTool(PicTool tool, wf::PicCommandKind kind) {
    // Leaving a tool drops what it has in progress (the paste tool its floating commands).
    if (tool != tool_) active_->Cancel();
    // Picking the same tool again, such as Draw with another command kind, skips Cancel, yet the
    // tool object is still replaced below.
    tool_ = tool;
    if (tool == PicTool::Draw) drawKind_ = kind;
    // The tool left may be the one asking for the change: it lives on until the next change.
    retired_ = std::move(active_);
    active_ = MakePicTool(tool_, drawKind_, *this);
    UpdateCursor();
    viewport()->update();
    emit toolChanged();
}

void PicCanvas::SetScreen(std::uint8_t screen) {
    screen_ = screen;
    viewport()->update();
}

void PicCanvas::SetPriorityLines(bool on) {
    priorityLines_ = on;
    viewport()->update();
}

void PicCanvas::SetLightUpLines(bool on) {
    lightUpLines_ = on;
    viewport()->update();
}

void PicCanvas::SetTracingShown(bool on) {
    tracing_.SetShown(on);
    viewport()->update();
}

void PicCanvas::SetTracingOpacity(int percent) {
    tracing_.SetOpacity(percent);
    viewport()->update();
}

void PicCanvas::SetEgoShown(bool on) {
    egoShown_ = on;
    // Showing the ego switches to PicTool::None, which cancels whatever the current tool had in
    // progress.
    if (on) SetTool(PicTool::None);
    viewport()->update();
}

void PicCanvas::SetEgoPriority(int priority) {
    ego_.priority = priority;
    // Stored in lastEgo so the next canvas opened starts with this priority.
    lastEgo = ego_;
    viewport()->update();
}

void PicCanvas::SetObserveControlLines(bool on) {
    observeControlLines = on;
}

bool PicCanvas::ObserveControlLines() {
    return observeControlLines;
}

void PicCanvas::SetEgoView(int number) {
    // Only the number is stored; EgoCel sees that it differs from egoViewRead_ and reads the view
    // on its next call.
    egoViewNumber = number;
}

int PicCanvas::EgoView() {
    return egoViewNumber;
}

wf::FakeEgo PicCanvas::LastEgo() {
    return lastEgo;
}

const wf::Cel* PicCanvas::EgoCel() {
    // With the box-ego setting on or no view chosen there is no cel, and every caller falls back
    // to the box.
    if (useBoxEgo_ || egoViewNumber == wf::kNoNumber) return nullptr;
    if (egoViewRead_ != egoViewNumber) {
        // Read once per choice; a view that is missing or unreadable leaves the box.
        egoViewRead_ = egoViewNumber;
        egoView_.reset();
        if (auto blob = doc_.Map().Load(wf::ResourceType::View, egoViewNumber)) {
            wf::ViewResource view;
            if (view.Load(*blob).ok() && !view.loops.empty()) egoView_ = std::move(view);
        }
    }
    if (!egoView_) return nullptr;
    const auto& loops = egoView_->loops;
    // The loop and cel indices are brought back into range by WrapCelIndex on every call, because
    // a newly read view may have fewer loops or cels than the one before.
    ego_.loop = wf::WrapCelIndex(ego_.loop, static_cast<int>(loops.size()));
    const auto& cels = loops[static_cast<std::size_t>(ego_.loop)].cels;
    // A loop without cels also leaves the ego a box.
    if (cels.empty()) return nullptr;
    ego_.cel = wf::WrapCelIndex(ego_.cel, static_cast<int>(cels.size()));
    return &cels[static_cast<std::size_t>(ego_.cel)];
}

bool PicCanvas::ViewEgo() {
    return EgoCel() != nullptr;
}

int PicCanvas::EgoBaseWidth() {
    const wf::Cel* cel = EgoCel();
    // A view ego measures its base by the cel's width, a box ego by the configured width; MoveEgo
    // and PlaceEgo pass this to the ego's control-line checks.
    return cel != nullptr ? cel->width : egoWidth_;
}

void PicCanvas::StepEgoCel(int loopStep, int celStep) {
    // A non-null cel means egoView_ is loaded, so the next line can use it.
    if (EgoCel() == nullptr) return;
    const auto& loops = egoView_->loops;
    // The loop moves first and the cel is then wrapped against the new loop's cel count, since
    // loops can hold different numbers of cels.
    ego_.loop = wf::WrapCelIndex(ego_.loop + loopStep, static_cast<int>(loops.size()));
    const int cels = static_cast<int>(loops[static_cast<std::size_t>(ego_.loop)].cels.size());
    ego_.cel = wf::WrapCelIndex(ego_.cel + celStep, cels);
    lastEgo = ego_;
    viewport()->update();
}

wf::PicRect PicCanvas::EgoBox() {
    if (const wf::Cel* cel = EgoCel()) return wf::PlacedCelRect(ego_.x, ego_.y, CelPixels(*cel));
    return wf::FakeEgoBox(ego_.x, ego_.y, egoWidth_, egoHeight_);
}

bool PicCanvas::OverEgo(QPoint p) {
    // A hidden ego is never under the mouse.
    return egoShown_ && EgoBox().Contains(p.x(), p.y());
}

std::span<const std::uint8_t> PicCanvas::ControlPlane() {
    // The control plane comes only with all screens rendered; when the model gives no screens, an
    // empty span is passed on.
    const wf::PicScreens* screens = doc_.Model().Screens(wf::kScreenAll);
    return screens != nullptr ? std::span<const std::uint8_t>(screens->control)
                              : std::span<const std::uint8_t>();
}

void PicCanvas::EgoMenu(QPoint globalPos) {
    QMenu menu(this);
    QAction* observe = menu.addAction("Observe control lines");
    observe->setCheckable(true);
    observe->setChecked(observeControlLines);
    // The setting is file-wide, so the lambda needs no canvas.
    connect(observe, &QAction::toggled, this, [](bool on) { SetObserveControlLines(on); });
    QAction* byRow = menu.addAction("Default priority");
    byRow->setCheckable(true);
    byRow->setChecked(ego_.priority == wf::kPriorityByRow);
    connect(byRow, &QAction::triggered, this, [this] { SetEgoPriority(wf::kPriorityByRow); });
    // Fixed priorities 0 to 15 follow the row-based default; the item matching the ego's current
    // priority is shown checked.
    for (int p = 0; p < 16; ++p) {
        QAction* fixed = menu.addAction(QString("Pri %1").arg(p));
        fixed->setCheckable(true);
        fixed->setChecked(ego_.priority == p);
        connect(fixed, &QAction::triggered, this, [this, p] { SetEgoPriority(p); });
    }
    menu.addSeparator();
    QAction* asView = menu.addAction("Draw as view...");
    connect(asView, &QAction::triggered, this, [this] {
        bool ok = false;
        const int number =
            QInputDialog::getInt(this, "Fake ego", "View number:", std::max(egoViewNumber, 0), 0,
                                 wf::kMaxResourceNumber, 1, &ok);
        if (!ok) return;
        SetEgoView(number);
        // ViewEgo reads the new view right away, so a view that cannot be drawn is reported now
        // instead of silently showing a box.
        if (!ViewEgo())
            emit statusChanged(
                QString("View %1 cannot be drawn; the ego stays a box.").arg(number));
        viewport()->update();
    });
    QAction* asBox = menu.addAction("Draw as box");
    asBox->setCheckable(true);
    // Checked whenever the ego is not drawn from a view, including when the chosen view failed to
    // load.
    asBox->setChecked(!ViewEgo());
    connect(asBox, &QAction::triggered, this, [this] {
        SetEgoView(wf::kNoNumber);
        viewport()->update();
    });
    menu.exec(globalPos);
}

void PicCanvas::BeginPlacingPaste() {
    // Nothing happens unless the model holds floating pasted commands.
    if (!doc_.Model().PasteFloating()) return;
    SetTool(PicTool::Paste);
    paste_ = doc_.Model().FloatingStart();
    viewport()->update();
}

void PicCanvas::NewRandomTexture() {
    // A new texture is drawn only when the option is on and the current pen is textured; bounded
    // gives 0 to kTextureCount - 1.
    if (newTextureEachStamp_ && doc_.Model().CurrentPenStyle().textured)
        texture_ = static_cast<int>(QRandomGenerator::global()->bounded(wf::kTextureCount));
}

wf::PicEditModel& PicCanvas::Model() {
    return doc_.Model();
}

void PicCanvas::InsertDrawn(const wf::PicCommand& command) {
    // A failed insert does not throw or open a box: its text goes to the status line.
    if (wf::Result r = doc_.Model().InsertWithToggle(command); !r)
        Note(QString::fromStdString(r.Text()));
}

void PicCanvas::Note(const QString& text) {
    emit statusChanged(text);
}

void PicCanvas::MoveEgo(QPoint foot) {
    // The foot stays on the picture however far the mouse goes.
    ego_.MoveTo(std::clamp(foot.x(), 0, wf::kPicWidth - 1),
                std::clamp(foot.y(), 0, wf::kPicHeight - 1), EgoBaseWidth(), ControlPlane(),
                observeControlLines);
    lastEgo = ego_;
}

void PicCanvas::PlaceEgo(QPoint p) {
    // Placed with its feet half its height below the click, even where it is blocked.
    const int x = std::clamp(p.x(), 0, wf::kPicWidth - 1);
    const int y = std::clamp(p.y(), 0, wf::kPicHeight - 1);
    // The box height is used here even when the ego is drawn from a view.
    ego_.PlaceAt(x, wf::PlacedEgoBottom(y, egoHeight_), EgoBaseWidth(), ControlPlane(),
                 observeControlLines);
    lastEgo = ego_;
    viewport()->update();
}

bool PicCanvas::OnPicture(QPoint p) {
    return p.x() >= 0 && p.x() < wf::kPicWidth && p.y() >= 0 && p.y() < wf::kPicHeight;
}

// ---------------------------------------------------------------------------------------
// Geometry and zoom

QPoint PicCanvas::PicturePoint(QPoint v) const {
    // Viewport point plus scroll offset gives the position in the zoomed picture, which is divided
    // by the zoom below.
    const int z = doc_.Zoom();
    const int wx = v.x() + horizontalScrollBar()->value();
    const int wy = v.y() + verticalScrollBar()->value();
    // Floor division, so points left of or above the picture stay outside it.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(wx * wf::kPicWidth, wf::kPicWidth * z),
            floorDiv(wy * wf::kPicHeight, wf::kPicHeight * z)};
}

QPointF PicCanvas::PicturePointF(QPoint v) const {
    // Keeps the fraction within a picture pixel, for callers that need positions finer than whole
    // pixels.
    const double z = doc_.Zoom();
    return {(v.x() + horizontalScrollBar()->value()) / z,
            (v.y() + verticalScrollBar()->value()) / z};
}

QPoint PicCanvas::GlobalPoint(QPoint v) const {
    return viewport()->mapToGlobal(v);
}

int PicCanvas::Zoom() const {
    return doc_.Zoom();
}

QPoint PicCanvas::ViewportPoint(QPoint p) const {
    const int z = doc_.Zoom();
    // The inverse of PicturePoint: the top-left of the pixel's zoomed square; at zoom 4 with
    // scroll 10, picture x 5 maps to viewport x 10.
    return {p.x() * z - horizontalScrollBar()->value(), p.y() * z - verticalScrollBar()->value()};
}

void PicCanvas::UpdateScrollRanges() {
    const int z = doc_.Zoom();
    const QSize view = viewport()->size();
    // The range is the zoomed picture size less the viewport, and 0 when the whole picture fits,
    // so a small picture cannot be scrolled.
    horizontalScrollBar()->setRange(0, std::max(0, wf::kPicWidth * z - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, wf::kPicHeight * z - view.height()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    // One arrow step scrolls by 8 picture pixels at any zoom.
    horizontalScrollBar()->setSingleStep(z * 8);
    verticalScrollBar()->setSingleStep(z * 8);
}

void PicCanvas::ZoomStep(int direction, QPoint anchor) {
    const int z = doc_.Zoom();
    int next = std::clamp(z + (direction > 0 ? 1 : -1), kPicMinZoom, kPicMaxZoom);
    // A zoom whose picture would grow wider than kMaxZoomedWidth is refused as if at the zoom
    // limit.
    if (wf::kPicWidth * next > kMaxZoomedWidth) next = z;
    if (next == z) return;  // at a limit the view stays exactly where it is
    // The picture point under the anchor, in fractions of a picture pixel.
    const double px = (anchor.x() + horizontalScrollBar()->value()) / static_cast<double>(z);
    const double py = (anchor.y() + verticalScrollBar()->value()) / static_cast<double>(z);
    doc_.SetZoom(next);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(px * next - anchor.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(py * next - anchor.y())));
}

void PicCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void PicCanvas::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // The fitting zoom is chosen only on the first show, so showing the canvas again keeps the
    // zoom the user set.
    if (zoomChosen_) return;
    zoomChosen_ = true;
    // The largest zoom that shows the whole picture, at least 2, within the zoom range.
    const QSize view = viewport()->size();
    // Example: a viewport three picture widths wide and four heights tall gives fit 3; a fit of 0
    // or 1 is raised to 2.
    const int fit = std::min(view.width() / wf::kPicWidth, view.height() / wf::kPicHeight);
    doc_.SetZoom(std::clamp(std::max(fit, 2), kPicMinZoom, kPicMaxZoom));
    UpdateScrollRanges();
}

void PicCanvas::scrollContentsBy(int, int) {
    // Painting places the frame from the scroll values itself, so scrolling only needs a repaint,
    // not a move of the viewport's pixels.
    viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Painting

QImage PicCanvas::Frame() {
    wf::PicEditModel& model = doc_.Model();
    // The fake ego is hidden by the priority screen, so it needs it whatever is shown.
    const std::uint8_t wanted =
        screen_ == wf::kScreenVisual && !egoShown_ ? wf::kScreenVisual : wf::kScreenAll;
    const wf::PicScreens* screens = model.Screens(wanted);
    if (screens == nullptr) return {};
    PicOverlays o;
    o.screen = screen_;
    o.state = &model.StateAt();
    o.priorityLines = priorityLines_;
    o.mouse = mouse_;
    // The active tool adds its own overlay, told whether the mouse is over the view.
    active_->Overlay(o, mouseOver_);
    if (egoShown_) {
        // The ego's priority comes from its fixed priority or, with the row-based default, from
        // the row of its feet.
        const int priority = wf::FakeEgoPriority(ego_.priority, ego_.y);
        if (const wf::Cel* cel = EgoCel()) {
            // Outlined while the mouse is on it, so a hidden ego can still be found.
            const bool outline = mouseOver_ && OverEgo(mouse_);
            // The lambda captures the cel image, position, priority and outline flag by value, so
            // it holds all that the ego's drawing needs when ComposeFrame calls it.
            o.ego = [image = CelPixels(*cel), x = ego_.x, y = ego_.y, priority, outline](
                        std::vector<std::uint8_t>& plane, const wf::PicScreens& s) {
                wf::DrawCelWithPriority(plane, s.priority, static_cast<std::uint8_t>(priority), x,
                                        y, image, outline);
            };
        } else {
            const wf::PicRect box = EgoBox();
            o.ego = [box, priority](std::vector<std::uint8_t>& plane, const wf::PicScreens& s) {
                wf::PaintBoxEgo(plane, s.priority, box, priority);
            };
        }
    }
    if (tracing_.Shown()) {
        o.tracing = &tracing_.Image();
        o.tracingOpacity = tracing_.Opacity();
    }
    return ComposeFrame(*screens, o);
}

void PicCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kOutside);
    const QImage frame = Frame();
    const int z = doc_.Zoom();
    // The whole zoomed picture is drawn, shifted up and left by the scroll offsets; the painter
    // keeps what falls outside the viewport off screen.
    const QRect target(-horizontalScrollBar()->value(), -verticalScrollBar()->value(),
                       wf::kPicWidth * z, wf::kPicHeight * z);
    // Whole picture pixels: no smoothing, at any device pixel ratio.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, frame);
    if (lightUpLines_ && mouseOver_) DrawLightUpLines(painter);
    if (mouseOver_ && OverEgo(mouse_)) DrawEgoLabel(painter);
}

void PicCanvas::DrawEgoLabel(QPainter& painter) {
    const QString text = QString::fromStdString(wf::FakeEgoLabel(ego_, !ViewEgo()));
    const wf::PicRect box = EgoBox();
    const QPoint top = ViewportPoint({(box.left + box.right) / 2, box.top});
    const QFontMetrics metrics(painter.font());
    QRect area = metrics.boundingRect(text).adjusted(-3, -2, 3, 2);
    area.moveCenter(QPoint(top.x(), top.y() - area.height() / 2 - 2));
    painter.fillRect(area, QColor(0, 0, 0, 128));
    painter.setPen(Qt::black);
    painter.drawText(area.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(ego_.blocked ? QColor(250, 0, 0) : QColor(Qt::white));
    painter.drawText(area, Qt::AlignCenter, text);
}

void PicCanvas::DrawLightUpLines(QPainter& painter) {
    // The end points of the lines drawn up to the position, from the render just made.
    const wf::PicDrawState& state = doc_.Model().RenderedState();
    const int z = doc_.Zoom();
    // The markers grow with the zoom, with a half-size of at least 2 pixels.
    const int half = std::max(2, z);
    painter.setPen(QPen(kLightUp, 1));
    painter.setBrush(Qt::NoBrush);
    // lineXs and lineYs hold line end points in pairs; a pair is used only when both of its points
    // exist in both lists.
    for (std::size_t i = 0; i + 1 < state.lineXs.size() && i + 1 < state.lineYs.size(); i += 2) {
        const QPoint a(state.lineXs[i], state.lineYs[i]);
        const QPoint b(state.lineXs[i + 1], state.lineYs[i + 1]);
        auto near = [&](QPoint p) {
            return std::abs(p.x() - mouse_.x()) < kLightUpReach &&
                   std::abs(p.y() - mouse_.y()) < kLightUpReach;
        };
        // Only lines with an end point within kLightUpReach pixels of the mouse in both directions
        // are lit.
        if (!near(a) && !near(b)) continue;
        // Markers are centred on the middle of the zoomed pixel, not its corner.
        const QPoint centre(z / 2, z / 2);
        const QPoint va = ViewportPoint(a) + centre, vb = ViewportPoint(b) + centre;
        // The start point gets a square, the end point a cross, and a line joins the two.
        painter.drawRect(QRect(va - QPoint(half, half), va + QPoint(half, half)));
        painter.drawLine(vb - QPoint(half, half), vb + QPoint(half, half));
        painter.drawLine(vb + QPoint(-half, half), vb + QPoint(half, -half));
        painter.drawLine(va, vb);
    }
}

QString PicCanvas::StatusText() const {
    // Clamping keeps the shown position on the picture while the mouse is outside it.
    const int x = std::clamp(mouse_.x(), 0, wf::kPicWidth - 1);
    const int y = std::clamp(mouse_.y(), 0, wf::kPicHeight - 1);
    return QString::asprintf("%3d,%3d    Priority: %2d", x, y, wf::PriorityOfRow(y));
}

void PicCanvas::UpdateCursor() {
    // Panning shows the closed hand over any cursor the tool would choose.
    viewport()->setCursor(panning_ ? Qt::ClosedHandCursor : active_->Cursor(mouse_));
}

// ---------------------------------------------------------------------------------------
// Mouse

namespace {
ToolEvent ToolEventOf(const QMouseEvent* event, QPoint point) {
    return {point, event->button(), event->buttons(), event->modifiers(),
            event->position().toPoint()};
}
}  // namespace

void PicCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint v = event->position().toPoint();
    const QPoint p = PicturePoint(v);
    mouse_ = p;
    // The middle button starts panning and never reaches the tool.
    if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = v;
        UpdateCursor();
        return;
    }
    active_->Press(ToolEventOf(event, p));
    viewport()->update();
}

void PicCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        // A middle double click starts a pan like a press; other double clicks go to the tool.
        mousePressEvent(event);
        return;
    }
    active_->DoubleClick(ToolEventOf(event, PicturePoint(event->position().toPoint())));
    viewport()->update();
}

void PicCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint v = event->position().toPoint();
    mouse_ = PicturePoint(v);
    mouseOver_ = true;
    if (panning_) {
        // Each move scrolls by the distance since the last one, in the opposite direction, so the
        // picture follows the hand.
        const QPoint d = v - panFrom_;
        panFrom_ = v;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
    }
    // The tool still gets moves while panning.
    active_->Move(ToolEventOf(event, mouse_));
    UpdateCursor();
    const QString status = active_->Status(mouse_);
    // A status text from the tool wins; otherwise the line shows the position and the priority
    // band of its row.
    emit statusChanged(status.isEmpty() ? StatusText() : status);
    viewport()->update();
}

void PicCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The tool gets every release, the middle button's included.
    if (event->button() == Qt::MiddleButton) panning_ = false;
    active_->Release(ToolEventOf(event, PicturePoint(event->position().toPoint())));
    UpdateCursor();
}

void PicCanvas::leaveEvent(QEvent* event) {
    mouseOver_ = false;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------
// Wheel and keys

void PicCanvas::wheelEvent(QWheelEvent* event) {
    // Either modifier zooms; the wheel alone scrolls as usual.
    const bool zoom = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!zoom) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Fine-grained wheels send small deltas: whole notches are taken, the rest kept.
    // With Shift some platforms turn the vertical wheel into a horizontal one.
    const QPoint delta = event->angleDelta();
    // Example: a fine wheel sending 40 three times adds up to 120, one zoom step in, leaving 0.
    wheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const QPoint anchor = event->position().toPoint();
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        ZoomStep(1, anchor);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        ZoomStep(-1, anchor);
    }
    // Accepted so the zoom wheel does not also scroll.
    event->accept();
}

void PicCanvas::keyPressEvent(QKeyEvent* event) {
    // The tool gets the first chance at every key, Escape included.
    if (active_->Key(event)) {
        viewport()->update();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        active_->Cancel();
        viewport()->update();
        return;
    }
    // The arrows step the ego only when it is shown and drawn from a view; otherwise they fall
    // through to scrolling.
    if (egoShown_ && ViewEgo()) {
        // The arrows pick the view ego's cel (left, right) and loop (up, down).
        switch (event->key()) {
            case Qt::Key_Left:
                StepEgoCel(0, -1);
                return;
            case Qt::Key_Right:
                StepEgoCel(0, 1);
                return;
            case Qt::Key_Up:
                StepEgoCel(-1, 0);
                return;
            case Qt::Key_Down:
                StepEgoCel(1, 0);
                return;
            default:
                break;
        }
    }
    // Keys left unhandled go to the scroll area, which scrolls with the arrows and paging keys.
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace wf::app
