#pragma once
// CelCanvas: one cel enlarged by a whole zoom, its transparent colour shown as a checkerboard,
// an optional pixel grid, the selection, and the point the interpreter stands it on (a view's
// origin, a cursor's hot spot) marked with a cross. Each cel pixel becomes a whole square of
// device pixels, so the cel stays sharp on screens with a device pixel ratio above 1.
//
// With a tool set, the canvas hands its mouse and key events to the tool in cel pixels. A draft
// shown while drawing repaints only the pixels that changed.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

#include "core/raster/Cel.h"

namespace wf::app {
class CanvasTool;
}

namespace wf::app {

/// Smallest and largest zoom of the view window.
inline constexpr int kMinCelZoom = 1;
inline constexpr int kMaxCelZoom = 16;
/// Largest block of device pixels one cel pixel becomes (keeps a large cel on a dense screen
/// within memory).
inline constexpr int kMaxDeviceScale = 16;

/// The rectangle, in screen pixels, that the interpreter draws a cel in for an object standing
/// at (0, 0): the bottom row is the y placement (read unsigned), the left column the x
/// placement less half the width.
QRect CelRectAtOrigin(const wf::Cel& cel);
/// The cel pixel that an object's position falls on; it may lie outside the cel.
QPoint CelOrigin(const wf::Cel& cel);

/// Device pixels one cel pixel becomes at a zoom and device pixel ratio (1..kMaxDeviceScale).
int DeviceScale(int zoom, qreal devicePixelRatio);
/// An image scaled by nearest neighbour: every pixel becomes a `scale` × `scale` block.
QImage ScaledByBlocks(const QImage& image, int scale);
/// A cel as the canvas draws it: DeviceScale(zoom, dpr) device pixels per cel pixel, tagged
/// with `dpr`, its transparent colour fully transparent. Null when the cel holds no pixels.
QImage ZoomedCel(const wf::Cel& cel, int zoom, qreal devicePixelRatio);

/// Marks an origin: its pixel (in painter coordinates) outlined and a cross through its centre
/// reaching `reach` pixels of that size beyond it, white under black dashes so that it shows on
/// any colour.
void DrawOriginMark(QPainter& painter, const QRectF& originPixel, int reach);

/// Which point of the cel the canvas marks.
enum class CelMark {
    None,
    Origin,   ///< a view's origin, from the placement
    HotSpot,  ///< a cursor's hot spot: the placement is the pixel itself
};

/// Shows one cel, or a message when there is no cel to show.
class CelCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit CelCanvas(QWidget* parent = nullptr);

    /// Shows a copy of the cel; a cel without pixels shows a message instead.
    void SetCel(const wf::Cel& cel);
    /// Shows a cel being drawn: only `changed` (cel pixels; empty for all) is drawn again when
    /// the size is unchanged.
    void ShowDraft(const wf::Cel& cel, QRect changed);
    /// The cel shown (null while a message shows).
    const wf::Cel* ShownCel() const { return cel_ ? &*cel_ : nullptr; }
    /// The tool that mouse and keys go to (null: none); the canvas does not own it.
    void SetTool(CanvasTool* tool);
    /// Which point is marked.
    void SetMark(CelMark mark);
    /// Shows a grid between the pixels (at zooms of 4 and more).
    void SetGrid(bool on);
    bool Grid() const { return grid_; }
    /// The selection outlined on the cel.
    void SetSelection(std::optional<wf::CelRect> selection);
    /// The cel pixel under a widget point (may lie outside the cel).
    QPoint CelPoint(QPointF widgetPoint) const;
    /// The widget point at the centre of a cel pixel.
    QPoint WidgetPoint(QPoint celPoint) const;
    /// Shows the message instead of a cel.
    void SetMessage(const QString& message);
    /// Sets the zoom, kept in kMinCelZoom..kMaxCelZoom.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    /// The message shown, empty while a cel is shown.
    QString Message() const { return message_; }
    /// The cel image as drawn at the widget's device pixel ratio (null while a message shows).
    QImage Image() const;
    /// Where the cel's top-left corner and its origin's pixel are drawn, in widget coordinates.
    QRectF CelArea() const;
    QRectF OriginArea() const;

    QSize sizeHint() const override;

  signals:
    /// The text for the status line changed (the mouse moved over the cel).
    void statusChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    /// Cel pixels covered by the canvas: the cel and its origin pixel.
    QRect Extent() const;
    qreal PixelSize() const;
    void Changed();

    QPoint MarkPoint() const;
    QRect WidgetRect(QRect celRect) const;

    std::optional<wf::Cel> cel_;
    CanvasTool* tool_ = nullptr;
    CelMark mark_ = CelMark::Origin;
    bool grid_ = false;
    std::optional<wf::CelRect> selection_;
    QString message_;
    int zoom_ = 4;
    mutable QImage image_;  ///< cache of ZoomedCel at image_.devicePixelRatio()
};

}  // namespace wf::app
