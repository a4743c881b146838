/*
 * Draws one cel enlarged into whole blocks of device pixels and converts between widget and cel
 * coordinates. The zoomed image is cached in image_ and rebuilt lazily by Image(). Changed() drops
 * that cache and resizes the widget, while ShowDraft patches only the changed blocks of the cache
 * in place. All layout follows from Extent(), the cel plus its marked pixel placed a fixed margin
 * in, so CelArea, OriginArea, CelPoint, WidgetRect and sizeHint agree. Mouse and key events reach
 * the tool in cel coordinates only while a cel is shown.
 */
#include "app/raster/CelCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/base/CanvasTool.h"
#include "app/raster/RasterImages.h"
#include "core/base/EgaPalette.h"
#include "core/raster/RasterImage.h"

namespace wf::app {

namespace {
// Free space around the cel, in widget pixels.
constexpr int kMargin = 16;
// Side of one checkerboard square behind transparent pixels, in widget pixels.
constexpr int kCheckerSquare = 8;
// How far the origin cross reaches beyond the origin pixel, in cel pixels.
constexpr int kCrossReach = 3;
// The grid shows from this zoom on.
constexpr int kGridZoom = 4;

// The colour a zoomed cel shows for one pixel (its transparent colour fully transparent).
QRgb PixelColour(const wf::Cel& cel, std::uint8_t p) {
    // The transparent index is tested before the palette lookup; other values use only their low
    // four bits as the palette index.
    if (p == cel.transparent) return qRgba(0, 0, 0, 0);
    const wf::Rgb c = wf::RasterPalette[p & 0x0F];
    return qRgb(c.r, c.g, c.b);
}

// A tile of four squares, dark at top-left and bottom-right on a light field; paintEvent sets the
// brush origin to the cel's corner so the squares stay anchored to the cel.
QBrush CheckerBrush() {
    QPixmap tile(2 * kCheckerSquare, 2 * kCheckerSquare);
    tile.fill(QColor(208, 208, 208));
    QPainter painter(&tile);
    painter.fillRect(0, 0, kCheckerSquare, kCheckerSquare, QColor(160, 160, 160));
    painter.fillRect(kCheckerSquare, kCheckerSquare, kCheckerSquare, kCheckerSquare,
                     QColor(160, 160, 160));
    return QBrush(tile);
}
}  // namespace

QRect CelRectAtOrigin(const wf::Cel& cel) {
    // The interpreter reads the y placement as an unsigned byte.
    const int bottom = static_cast<std::uint8_t>(cel.y);
    // Example: y = -1 is read as 255, so a 10-pixel-high cel spans rows 246..255; the width is
    // halved by integer division, so a cel 7 wide at x = 0 starts at column -3.
    return QRect(cel.x - cel.width / 2, bottom - cel.height + 1, cel.width, cel.height);
}

QPoint CelOrigin(const wf::Cel& cel) {
    // The object stands at (0, 0), so its cel pixel is the negated top-left: the 7-wide cel at x =
    // 0 puts the origin in column 3.
    return -CelRectAtOrigin(cel).topLeft();
}

int DeviceScale(int zoom, qreal devicePixelRatio) {
    // The ratio is multiplied into the zoom before rounding to whole device pixels: zoom 3 at
    // ratio 1.5 gives lround(4.5) = 5. Ratios below 1 count as 1, and zoom 16 at ratio 2 (32) is
    // clamped to kMaxDeviceScale.
    const int scale = static_cast<int>(std::lround(zoom * std::max<qreal>(devicePixelRatio, 1)));
    return std::clamp(scale, 1, kMaxDeviceScale);
}

QImage ScaledByBlocks(const QImage& image, int scale) {
    if (image.isNull() || scale < 1) return {};
    // ARGB32 lets each scan line be read as plain QRgb words.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.width() * scale, source.height() * scale, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(out.scanLine(y * scale));
        // Only the first device row of each source row is filled pixel by pixel; the remaining
        // scale - 1 rows are copied whole from it.
        for (int x = 0; x < source.width(); ++x) std::fill_n(first + x * scale, scale, in[x]);
        for (int r = 1; r < scale; ++r)
            std::memcpy(out.scanLine(y * scale + r), first,
                        static_cast<std::size_t>(out.bytesPerLine()));
    }
    return out;
}

QImage ZoomedCel(const wf::Cel& cel, int zoom, qreal devicePixelRatio) {
    QImage image =
        ScaledByBlocks(ToQImage(wf::CelImage(cel, 1)), DeviceScale(zoom, devicePixelRatio));
    // Tagging the ratio makes QPainter draw the image at widget size rather than at its device
    // size.
    if (!image.isNull()) image.setDevicePixelRatio(std::max<qreal>(devicePixelRatio, 1));
    return image;
}

void DrawOriginMark(QPainter& painter, const QRectF& originPixel, int reach) {
    const QPointF centre = originPixel.center();
    // The arms run half a pixel to the pixel's edge plus `reach` whole pixels beyond it.
    const qreal length = originPixel.width() * (reach + 0.5);
    const QLineF lines[] = {
        QLineF(centre.x() - length, centre.y(), centre.x() + length, centre.y()),
        QLineF(centre.x(), centre.y() - length, centre.x(), centre.y() + length)};
    const QPen under(Qt::white, 1);
    const QPen over(Qt::black, 1, Qt::DashLine);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A solid white pass goes first and a black dashed pass over it, so the gaps in the dashes
    // show white.
    for (const QPen& pen : {under, over}) {
        painter.setPen(pen);
        painter.drawLines(lines, 2);
        painter.drawRect(originPixel);
    }
    painter.restore();
}

CelCanvas::CelCanvas(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
}

void CelCanvas::ShowDraft(const wf::Cel& cel, QRect changed) {
    // A first cel, a new size or an empty change rectangle makes the whole cache rebuild.
    if (!cel_ || cel_->width != cel.width || cel_->height != cel.height || changed.isEmpty()) {
        cel_ = cel;
        Changed();
        return;
    }
    // Clipping to the cel keeps the loop below from writing outside the cached image.
    changed &= QRect(0, 0, cel.width, cel.height);
    cel_->pixels = cel.pixels;
    // The transparent index is copied too, because PixelColour compares every repainted pixel
    // against it.
    cel_->transparent = cel.transparent;
    // With no cache yet, Image() builds the whole image at the next paint, so only the widget
    // needs repainting.
    if (!image_.isNull()) {
        // Repaint only the changed pixels' blocks of the cached image.
        const int scale = DeviceScale(zoom_, image_.devicePixelRatio());
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            for (int x = changed.left(); x <= changed.right(); ++x) {
                const QRgb colour = PixelColour(cel, cel.At(x, y));
                for (int r = 0; r < scale; ++r)
                    std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y * scale + r)) + x * scale,
                                scale, colour);
            }
        }
    }
    // WidgetRect adds a pixel on each side, so rounding at fractional pixel sizes leaves no stale
    // edge.
    update(WidgetRect(changed));
}

void CelCanvas::SetTool(CanvasTool* tool) {
    // The previous tool is told to cancel before it stops receiving events.
    if (tool_) tool_->Cancel();
    tool_ = tool;
    // The canvas takes keyboard focus only while a tool can use the keys.
    setFocusPolicy(tool ? Qt::StrongFocus : Qt::NoFocus);
}

void CelCanvas::SetMark(CelMark mark) {
    mark_ = mark;
    Changed();
}

void CelCanvas::SetGrid(bool on) {
    grid_ = on;
    update();
}

void CelCanvas::SetSelection(std::optional<wf::CelRect> selection) {
    // A selection with no width or height counts as no selection.
    if (selection && (selection->width <= 0 || selection->height <= 0)) selection.reset();
    selection_ = selection;
    update();
}

QPoint CelCanvas::CelPoint(QPointF widgetPoint) const {
    if (!cel_) return {};
    const qreal px = PixelSize();
    const QPointF at = (widgetPoint - CelArea().topLeft()) / px;
    // floor rather than truncation, so points left of or above the cel give negative coordinates
    // instead of 0.
    return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

QPoint CelCanvas::WidgetPoint(QPoint celPoint) const {
    const qreal px = PixelSize();
    // Half a pixel is added to aim at the centre: pixel (2, 0) at pixel size 4 with the cel at
    // (16, 16) maps to (26, 18).
    return (CelArea().topLeft() + (QPointF(celPoint) + QPointF(0.5, 0.5)) * px).toPoint();
}

QRect CelCanvas::WidgetRect(QRect celRect) const {
    const qreal px = PixelSize();
    const QPointF topLeft = CelArea().topLeft() + QPointF(celRect.topLeft()) * px;
    return QRectF(topLeft, QSizeF(celRect.size()) * px).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QPoint CelCanvas::MarkPoint() const {
    if (!cel_) return {};
    // A hot spot is the placement itself; an origin is worked out from the placement and the cel's
    // size.
    return mark_ == CelMark::HotSpot ? QPoint(cel_->x, cel_->y) : CelOrigin(*cel_);
}

namespace {
ToolEvent ToolEventOf(const QMouseEvent* event, QPoint point) {
    return {point, event->button(), event->buttons(), event->modifiers(),
            event->position().toPoint()};
}
}  // namespace

void CelCanvas::mousePressEvent(QMouseEvent* event) {
    if (!tool_ || !cel_) return;
    setFocus();
    tool_->Press(ToolEventOf(event, CelPoint(event->position())));
}

void CelCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!cel_) return;
    const QPoint point = CelPoint(event->position());
    if (tool_) tool_->Move(ToolEventOf(event, point));
    const QString status = tool_ ? tool_->Status(point) : QString();
    // When the tool gives no status, the status line shows the cel coordinates under the mouse.
    emit statusChanged(status.isEmpty() ? QString("%1, %2").arg(point.x()).arg(point.y()) : status);
}

void CelCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (tool_ && cel_) tool_->Release(ToolEventOf(event, CelPoint(event->position())));
}

void CelCanvas::keyPressEvent(QKeyEvent* event) {
    // Keys the tool does not take go on to QWidget, which passes them to the parent.
    if (tool_ && tool_->Key(event)) return;
    QWidget::keyPressEvent(event);
}

void CelCanvas::SetCel(const wf::Cel& cel) {
    // The check uses the same conversion the canvas draws with; a cel it cannot turn into an image
    // is replaced by the message.
    if (ToQImage(wf::CelImage(cel, 1)).isNull()) {
        SetMessage("This cel holds no pixels.");
        return;
    }
    cel_ = cel;
    message_.clear();
    Changed();
}

void CelCanvas::SetMessage(const QString& message) {
    cel_.reset();
    message_ = message;
    Changed();
}

void CelCanvas::SetZoom(int zoom) {
    zoom = std::clamp(zoom, kMinCelZoom, kMaxCelZoom);
    // An unchanged zoom returns early so the cache is kept.
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Changed();
}

void CelCanvas::Changed() {
    // Dropping the cache makes the next Image() call rebuild it; updateGeometry and adjustSize
    // apply the new sizeHint.
    image_ = QImage();
    updateGeometry();
    adjustSize();
    update();
}

QImage CelCanvas::Image() const {
    if (!cel_) return {};
    const qreal dpr = std::max<qreal>(devicePixelRatioF(), 1);
    // The cache is also rebuilt when the widget's ratio changes, such as on a move to another
    // screen.
    if (image_.isNull() || image_.devicePixelRatio() != dpr) image_ = ZoomedCel(*cel_, zoom_, dpr);
    return image_;
}

qreal CelCanvas::PixelSize() const {
    const qreal dpr = std::max<qreal>(devicePixelRatioF(), 1);
    // Widget pixels per cel pixel, fractional when the ratio is: zoom 3 at ratio 1.5 gives 5 / 1.5
    // ≈ 3.33.
    return DeviceScale(zoom_, dpr) / dpr;
}

QRect CelCanvas::Extent() const {
    if (!cel_) return {};
    const QRect cel(0, 0, cel_->width, cel_->height);
    // A mark outside the cel widens the extent so the widget leaves room for it.
    return mark_ == CelMark::None ? cel : cel.united(QRect(MarkPoint(), QSize(1, 1)));
}

QRectF CelCanvas::CelArea() const {
    if (!cel_) return {};
    const qreal px = PixelSize();
    const QRect extent = Extent();
    // The extent's top-left sits at the margin, so a mark left of or above the cel pushes the cel
    // right or down: origin column -2 at pixel size 4 puts the cel's left edge at 16 + 8 = 24.
    return QRectF(kMargin - extent.left() * px, kMargin - extent.top() * px, cel_->width * px,
                  cel_->height * px);
}

QRectF CelCanvas::OriginArea() const {
    if (!cel_) return {};
    const qreal px = PixelSize();
    const QPointF topLeft = CelArea().topLeft() + QPointF(MarkPoint()) * px;
    return QRectF(topLeft, QSizeF(px, px));
}

QSize CelCanvas::sizeHint() const {
    if (!cel_) {
        // With no cel, the size fits the message text plus the margins.
        const QSize text = fontMetrics().size(0, message_);
        return text + QSize(2 * kMargin, 2 * kMargin);
    }
    const qreal px = PixelSize();
    const QRect extent = Extent();
    // Rounded up so a last fractional pixel is not cut off.
    return QSize(static_cast<int>(std::ceil(extent.width() * px)) + 2 * kMargin,
                 static_cast<int>(std::ceil(extent.height() * px)) + 2 * kMargin);
}

void CelCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!cel_) {
        painter.drawText(rect(), Qt::AlignCenter, message_);
        return;
    }
    // Only the exposed part of the cel is drawn: a drawing stroke exposes a few pixels.
    const QRectF area = CelArea();
    // Clipping to the update rectangle keeps a draft repaint to the few blocks it touched.
    const QRectF exposed = area.intersected(QRectF(event->rect()));
    const QImage image = Image();
    if (!exposed.isEmpty()) {
        painter.setBrushOrigin(area.topLeft());
        painter.fillRect(exposed, CheckerBrush());
        const qreal dpr = image.devicePixelRatio();
        // The source rectangle is in the image's device pixels, hence the scaling by its ratio.
        const QRectF source((exposed.topLeft() - area.topLeft()) * dpr, exposed.size() * dpr);
        painter.drawImage(exposed, image, source);
    }
    const qreal px = PixelSize();
    if (grid_ && zoom_ >= kGridZoom) {
        // A pen of width 0 is cosmetic, so grid lines stay one device pixel wide at any zoom.
        painter.setPen(QPen(QColor(0, 0, 0, 48), 0));
        // Only lines around the exposed cells are drawn; the + 1 in the loops adds the far edge of
        // the last cell.
        const QRect cells = QRect(CelPoint(exposed.topLeft()), CelPoint(exposed.bottomRight()))
                                .intersected(QRect(0, 0, cel_->width, cel_->height));
        QVector<QLineF> lines;
        for (int x = cells.left(); x <= cells.right() + 1; ++x)
            lines.append(QLineF(area.left() + x * px, exposed.top(), area.left() + x * px,
                                exposed.bottom()));
        for (int y = cells.top(); y <= cells.bottom() + 1; ++y)
            lines.append(
                QLineF(exposed.left(), area.top() + y * px, exposed.right(), area.top() + y * px));
        painter.drawLines(lines);
    }
    if (selection_) {
        // The selection is in cel pixels, measured from the cel's top-left.
        const QRectF box(area.topLeft() + QPointF(selection_->left, selection_->top) * px,
                         QSizeF(selection_->width, selection_->height) * px);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(box);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawRect(box);
    }
    // The mark is drawn last, over the grid and the selection.
    if (mark_ != CelMark::None) DrawOriginMark(painter, OriginArea(), kCrossReach);
}

}  // namespace wf::app
