#pragma once
// PicCanvas: the picture of a pic editor. It shows one screen (visual, priority or control)
// at the editing position, zoomed with nearest-neighbour pixels, with the overlays of
// PicFrame. Mouse and keys go to the active tool (PicTools: the drawing tools, the history and
// zoom tools, placing floating pasted commands, moving the fake ego); the canvas itself pans
// with the middle button and zooms with the wheel.
//
// Each paint renders at most once: the model caches its screens per edit and position, and
// the overlays are drawn onto a copy.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>

#include "app/pic/PicTools.h"
#include "app/pic/TracingImage.h"
#include "core/pic/PicCel.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicFakeEgo.h"
#include "core/pic/PicPaste.h"
#include "core/raster/ViewResource.h"

namespace wf::app {

class PicDocument;

/// The canvas of a pic document.
class PicCanvas : public QAbstractScrollArea, private PicToolHost {
    Q_OBJECT
  public:
    /// A canvas over a document; `settings` gives the fake ego's box size (defaults when null).
    explicit PicCanvas(PicDocument& doc, const wf::AppSettings* settings = nullptr,
                       QWidget* parent = nullptr);

    PicDocument& Document() { return doc_; }

    /// Chooses a tool; `kind` picks the drawing tool (Line, Pen, Fill or Circle). Leaving the
    /// paste tool discards the floating commands.
    void SetTool(PicTool tool, wf::PicCommandKind kind = wf::PicCommandKind::Pen);
    PicTool Tool() const { return tool_; }
    wf::PicCommandKind DrawKind() const { return drawKind_; }
    /// Shows kScreenVisual, kScreenPriority or kScreenControl.
    void SetScreen(std::uint8_t screen);
    std::uint8_t Screen() const override { return screen_; }

    /// The texture the next textured pen stamp uses (0..127).
    int Texture() const override { return texture_; }
    void SetTexture(int texture) override { texture_ = texture & 0x7F; }
    /// Whether each textured stamp draws a new random texture afterwards.
    void SetNewTextureEachStamp(bool on) { newTextureEachStamp_ = on; }

    void SetPriorityLines(bool on);
    bool PriorityLines() const { return priorityLines_; }
    void SetLightUpLines(bool on);
    bool LightUpLines() const { return lightUpLines_; }

    /// The tracing image (fitted to 320 x 190 when loaded), whether it is shown, its opacity.
    TracingImage& Tracing() { return tracing_; }
    bool HasTracingImage() const { return tracing_.HasImage(); }
    void SetTracingShown(bool on);
    bool TracingShown() const { return tracing_.Shown(); }
    void SetTracingOpacity(int percent);
    int TracingOpacity() const { return tracing_.Opacity(); }

    /// Shows or hides the fake ego; showing it turns the tools off.
    void SetEgoShown(bool on);
    bool EgoShown() const override { return egoShown_; }
    const wf::FakeEgo& Ego() const { return ego_; }
    /// The ego's priority: kPriorityByRow or 0..15.
    void SetEgoPriority(int priority);
    /// Whether the ego stops at control lines (one choice for every editor).
    static void SetObserveControlLines(bool on);
    static bool ObserveControlLines();
    /// The view drawn as the ego (one choice for every editor), or kNoNumber for the box.
    static void SetEgoView(int number);
    static int EgoView();
    /// Where the fake ego of the last pic editor stood (new room objects start there).
    static wf::FakeEgo LastEgo();
    /// True while the ego is a view's cel rather than the box (a view is chosen, it can be
    /// read from the game, and the settings do not ask for the box).
    bool ViewEgo();
    /// The ego's box on the picture: the box ego's, or the rectangle of the shown cel.
    wf::PicRect EgoBox();

    /// Starts placing the model's floating pasted commands (the paste tool).
    void BeginPlacingPaste();
    const wf::PasteTransform& PastePlacement() const { return paste_; }

    /// One zoom step in (+1) or out (-1) keeping picture point `anchor` (viewport
    /// coordinates) where it is.
    void ZoomStep(int direction, QPoint anchor) override;
    /// The picture point under a viewport point (may lie outside the picture).
    QPoint PicturePoint(QPoint viewportPoint) const override;
    /// The viewport point of the top-left corner of a picture pixel.
    QPoint ViewportPoint(QPoint picturePoint) const;

    /// The 320 x 190 frame as shown (screen and overlays, unzoomed): what Copy puts on the
    /// clipboard.
    QImage Frame();
    /// The status text for the mouse: "x,y" and the priority band of its row.
    QString StatusText() const;

  signals:
    /// The mouse moved over the picture (the text is the tool's status, or StatusText()), or a
    /// tool has a note.
    void statusChanged(const QString& text);
    /// The tool changed (the window checks its buttons).
    void toolChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // What the tools use.
    wf::PicEditModel& Model() override;
    void InsertDrawn(const wf::PicCommand& command) override;
    void Note(const QString& text) override;
    bool GridLines() const override { return gridLines_; }
    void NewRandomTexture() override;
    int Zoom() const override;
    QPointF PicturePointF(QPoint viewportPoint) const override;
    QPoint GlobalPoint(QPoint viewportPoint) const override;
    wf::PasteTransform& Placement() override { return paste_; }
    bool OverEgo(QPoint p) override;
    QPoint EgoFoot() const override { return {ego_.x, ego_.y}; }
    void MoveEgo(QPoint foot) override;
    void PlaceEgo(QPoint point) override;
    void EgoMenu(QPoint globalPos) override;
    void EndTool() override { SetTool(PicTool::None); }

    static bool OnPicture(QPoint p);
    void UpdateScrollRanges();
    void UpdateCursor();
    void DrawLightUpLines(QPainter& painter);
    void DrawEgoLabel(QPainter& painter);
    const wf::Cel* EgoCel();
    int EgoBaseWidth();
    void StepEgoCel(int loopStep, int celStep);
    std::span<const std::uint8_t> ControlPlane();

    PicDocument& doc_;
    PicTool tool_ = PicTool::None;
    wf::PicCommandKind drawKind_ = wf::PicCommandKind::Pen;
    std::unique_ptr<PicCanvasTool> active_;
    std::unique_ptr<PicCanvasTool> retired_;  ///< the tool just left, kept while it may run
    std::uint8_t screen_;
    QPoint mouse_;  ///< last mouse point, picture coordinates
    bool mouseOver_ = false;
    int texture_ = 0;
    bool newTextureEachStamp_ = true;
    bool priorityLines_ = false;
    bool lightUpLines_ = false;
    TracingImage tracing_;
    bool egoShown_ = false;
    wf::FakeEgo ego_;
    int egoWidth_ = wf::kFakeEgoWidth;
    int egoHeight_ = wf::kFakeEgoHeight;
    bool useBoxEgo_ = false;  ///< the settings ask for the box even when a view is chosen
    std::optional<wf::ViewResource> egoView_;  ///< the chosen view as last read
    int egoViewRead_ = wf::kNoNumber;          ///< the number egoView_ was read for
    bool gridLines_ = false;  ///< guide lines through the mouse point while drawing
    wf::PasteTransform paste_;
    bool panning_ = false;
    QPoint panFrom_;
    int wheelRemainder_ = 0;
    bool zoomChosen_ = false;  ///< the first-display zoom has been chosen
};

}  // namespace wf::app
