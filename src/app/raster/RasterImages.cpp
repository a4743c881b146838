/*
 * Turns core colour-index images into Qt images using RasterPalette plus one transparent entry,
 * and composes them into the pictures shown. Previews load a blob and call RasterPicture, at zoom
 * 2 for views and fonts and zoom 6 for cursors. Thumbnails use the first cel of loop 0, a short
 * text sample fitted to the box, or the cursor at zoom 4. View and cursor pictures are laid on a
 * checkerboard that shows each cel's extent.
 */
#include "app/raster/RasterImages.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "app/base/Pictures.h"
#include "core/base/EgaPalette.h"
#include "core/raster/FontResource.h"
#include "core/raster/ViewFormat.h"

namespace wf::app {

namespace {
constexpr int kPreviewZoom = 2;
constexpr int kCursorZoom = 6;
constexpr int kCursorThumbnailZoom = 4;
constexpr std::string_view kFontThumbnailSample = "AaBb123";
const QColor kBackground(240, 240, 240);

QList<QRgb> RasterColourTable() {
    QList<QRgb> table = ColourTable(wf::RasterPalette);
    // Alpha 0 lets transparent pixels show whatever lies under the image when it is drawn.
    table.push_back(qRgba(0, 0, 0, 0));  // kTransparentIndex
    return table;
}

/// Fits an image into the thumbnail box by an integer zoom or nearest-neighbour shrinking.
QImage FitThumbnail(const QImage& image) {
    if (image.isNull()) return image;
    // With KeepAspectRatio the image is scaled up or down to the largest size fitting the box;
    // FastTransformation picks nearest pixels without blending.
    return image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio,
                        Qt::FastTransformation);
}
}  // namespace

QImage OnCheckerboard(const QImage& picture, const std::vector<QRect>& cels, QColor background) {
    if (picture.isNull()) return picture;
    QImage out(picture.size(), QImage::Format_ARGB32);
    // The output starts as background, checker squares go only inside the cel rectangles, and the
    // picture is drawn last so its opaque pixels cover them.
    out.fill(background);
    QPainter painter(&out);
    constexpr int kSquare = 4;
    for (const QRect& cel : cels) {
        for (int y = cel.top(); y <= cel.bottom(); y += kSquare)
            for (int x = cel.left(); x <= cel.right(); x += kSquare) {
                // Squares are counted from each cel's own corner, so every cel begins with a light
                // square. For example, x 5 and y 0 from the corner are squares 1 and 0; the sum is
                // odd, so dark.
                bool dark = ((x - cel.left()) / kSquare + (y - cel.top()) / kSquare) % 2 != 0;
                // Clipping to the cel trims the last squares, so a 10-wide cel gets a 2-pixel
                // column of squares at offset 8.
                painter.fillRect(QRect(x, y, kSquare, kSquare).intersected(cel),
                                 dark ? QColor(160, 160, 160) : QColor(208, 208, 208));
            }
    }
    painter.drawImage(0, 0, picture);
    return out;
}

QImage ToQImage(const wf::IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    QImage out(image.width, image.height, QImage::Format_Indexed8);
    // A function-local static is built once and shared by every call, and the language makes its
    // first initialisation thread-safe.
    static const QList<QRgb> table = RasterColourTable();
    out.setColorTable(table);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y),
                    image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<std::size_t>(image.width));
    return out;
}

QImage RasterPicture(const wf::ViewResource& view) {
    wf::RasterSheet sheet = wf::ViewSheet(view, kPreviewZoom);
    std::vector<QRect> cels;
    for (const wf::SheetCell& cell : sheet.cells)
        cels.emplace_back(cell.left, cell.top, cell.width, cell.height);
    return OnCheckerboard(ToQImage(sheet.image), cels, kBackground);
}

QImage RasterPicture(const wf::FontResource& font) {
    wf::IndexedImage sample = wf::FontTextImage(font, wf::kFontPreviewSample);
    wf::IndexedImage sheet = wf::FontSheet(font, kPreviewZoom).image;
    constexpr int kGap = 8;
    // The sample goes above the sheet with an 8-pixel gap. For example, a 120×10 sample and a
    // 200×80 sheet give a 200×98 image.
    int width = std::max(sample.width, sheet.width);
    int height = sample.height + kGap + sheet.height;
    if (width <= 0 || height <= 0) return {};
    // A transparent fill lets the gap and the narrower part show through.
    wf::IndexedImage whole = wf::IndexedImage::Filled(width, height, wf::kTransparentIndex);
    whole.Paste(sample, 0, 0);
    whole.Paste(sheet, 0, sample.height + kGap);
    return ToQImage(whole);
}

QImage RasterPicture(const wf::CursorResource& cursor) {
    QImage image = ToQImage(wf::CursorImage(cursor, kCursorZoom));
    // A cursor has a single area, so the checkerboard covers the whole image.
    return OnCheckerboard(image, {image.rect()}, kBackground);
}

QImage ViewPreview(const wf::ResourceBlob& blob) {
    wf::ViewResource view;
    // A blob that does not load as a view gives a null image.
    if (!wf::LoadView(blob, view)) return {};
    return RasterPicture(view);
}

QImage FontPreview(const wf::ResourceBlob& blob) {
    wf::FontResource font;
    if (!wf::LoadFont(blob, font)) return {};
    return RasterPicture(font);
}

QImage CursorPreview(const wf::ResourceBlob& blob) {
    wf::CursorResource cursor;
    if (!wf::LoadCursor(blob, cursor)) return {};
    return RasterPicture(cursor);
}

QImage ViewThumbnail(const wf::ResourceBlob& blob) {
    wf::ViewResource view;
    if (!wf::LoadView(blob, view)) return {};
    // A view with no cel at loop 0, cel 0 gets no thumbnail.
    const wf::Cel* cel = view.CelAt({0, 0});
    if (!cel) return {};
    return ToQImage(wf::CelThumbnail(*cel, kThumbnailWidth, kThumbnailHeight));
}

QImage FontThumbnail(const wf::ResourceBlob& blob) {
    wf::FontResource font;
    if (!wf::LoadFont(blob, font)) return {};
    // The sample is drawn at its own size and then fitted to the box.
    return FitThumbnail(ToQImage(wf::FontTextImage(font, kFontThumbnailSample)));
}

QImage CursorThumbnail(const wf::ResourceBlob& blob) {
    wf::CursorResource cursor;
    if (!wf::LoadCursor(blob, cursor)) return {};
    return ToQImage(wf::CursorImage(cursor, kCursorThumbnailZoom));
}

}  // namespace wf::app
