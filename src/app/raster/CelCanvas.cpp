#include "app/raster/CelCanvas.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/raster/RasterImages.h"
#include "core/raster/RasterImage.h"

namespace wf::app {

namespace {
// Free space around the cel, in widget pixels.
constexpr int kMargin = 16;
// Side of one checkerboard square behind transparent pixels, in widget pixels.
constexpr int kCheckerSquare = 8;
// How far the origin cross reaches beyond the origin pixel, in cel pixels.
constexpr int kCrossReach = 3;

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
    return QRect(cel.x - cel.width / 2, bottom - cel.height + 1, cel.width, cel.height);
}

QPoint CelOrigin(const wf::Cel& cel) {
    return -CelRectAtOrigin(cel).topLeft();
}

int DeviceScale(int zoom, qreal devicePixelRatio) {
    const int scale = static_cast<int>(std::lround(zoom * std::max<qreal>(devicePixelRatio, 1)));
    return std::clamp(scale, 1, kMaxDeviceScale);
}

QImage ScaledByBlocks(const QImage& image, int scale) {
    if (image.isNull() || scale < 1) return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.width() * scale, source.height() * scale, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(out.scanLine(y * scale));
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
    if (!image.isNull()) image.setDevicePixelRatio(std::max<qreal>(devicePixelRatio, 1));
    return image;
}

void DrawOriginMark(QPainter& painter, const QRectF& originPixel, int reach) {
    const QPointF centre = originPixel.center();
    const qreal length = originPixel.width() * (reach + 0.5);
    const QLineF lines[] = {
        QLineF(centre.x() - length, centre.y(), centre.x() + length, centre.y()),
        QLineF(centre.x(), centre.y() - length, centre.x(), centre.y() + length)};
    const QPen under(Qt::white, 1);
    const QPen over(Qt::black, 1, Qt::DashLine);
    painter.save();
    painter.setBrush(Qt::NoBrush);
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
}

void CelCanvas::SetCel(const wf::Cel& cel) {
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
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Changed();
}

void CelCanvas::Changed() {
    image_ = QImage();
    updateGeometry();
    adjustSize();
    update();
}

QImage CelCanvas::Image() const {
    if (!cel_) return {};
    const qreal dpr = std::max<qreal>(devicePixelRatioF(), 1);
    if (image_.isNull() || image_.devicePixelRatio() != dpr) image_ = ZoomedCel(*cel_, zoom_, dpr);
    return image_;
}

qreal CelCanvas::PixelSize() const {
    const qreal dpr = std::max<qreal>(devicePixelRatioF(), 1);
    return DeviceScale(zoom_, dpr) / dpr;
}

QRect CelCanvas::Extent() const {
    if (!cel_) return {};
    const QPoint origin = CelOrigin(*cel_);
    return QRect(0, 0, cel_->width, cel_->height).united(QRect(origin, QSize(1, 1)));
}

QRectF CelCanvas::CelArea() const {
    if (!cel_) return {};
    const qreal px = PixelSize();
    const QRect extent = Extent();
    return QRectF(kMargin - extent.left() * px, kMargin - extent.top() * px, cel_->width * px,
                  cel_->height * px);
}

QRectF CelCanvas::OriginArea() const {
    if (!cel_) return {};
    const qreal px = PixelSize();
    const QPointF topLeft = CelArea().topLeft() + QPointF(CelOrigin(*cel_)) * px;
    return QRectF(topLeft, QSizeF(px, px));
}

QSize CelCanvas::sizeHint() const {
    if (!cel_) {
        const QSize text = fontMetrics().size(0, message_);
        return text + QSize(2 * kMargin, 2 * kMargin);
    }
    const qreal px = PixelSize();
    const QRect extent = Extent();
    return QSize(static_cast<int>(std::ceil(extent.width() * px)) + 2 * kMargin,
                 static_cast<int>(std::ceil(extent.height() * px)) + 2 * kMargin);
}

void CelCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!cel_) {
        painter.drawText(rect(), Qt::AlignCenter, message_);
        return;
    }
    const QRectF area = CelArea();
    painter.setBrushOrigin(area.topLeft());
    painter.fillRect(area, CheckerBrush());
    painter.drawImage(area.topLeft(), Image());

    DrawOriginMark(painter, OriginArea(), kCrossReach);
}

}  // namespace wf::app
