#pragma once
// Qt images of views, fonts and cursors for the preview pane, the resource-list thumbnails and
// the raster windows, drawn from core's colour-index images in the raster palette.

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

#include "core/raster/RasterImage.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// An indexed image as a Qt image: RasterPalette plus a fully transparent entry.
QImage ToQImage(const wf::IndexedImage& image);

/// A raster picture with the transparent pixels of its cels shown as a grey checkerboard, so
/// that a cel's extent shows even where it draws nothing; outside the cels stays `background`.
QImage OnCheckerboard(const QImage& picture, const std::vector<QRect>& cels, QColor background);

/// Every loop and cel of a view, mirrors drawn flipped (null when the view cannot be read).
QImage ViewPreview(const wf::ResourceBlob& blob);
/// A font's sample line above its glyph sheet (null when the font cannot be read).
QImage FontPreview(const wf::ResourceBlob& blob);
/// A cursor, enlarged (null when the cursor cannot be read).
QImage CursorPreview(const wf::ResourceBlob& blob);

/// List thumbnails, fitted into the thumbnail box; null when the resource cannot be read.
/// Safe on any thread.
QImage ViewThumbnail(const wf::ResourceBlob& blob);
QImage FontThumbnail(const wf::ResourceBlob& blob);
QImage CursorThumbnail(const wf::ResourceBlob& blob);

/// The picture of a loaded raster resource as a raster window shows it.
QImage RasterPicture(const wf::ViewResource& view);
QImage RasterPicture(const wf::FontResource& font);
QImage RasterPicture(const wf::CursorResource& cursor);

}  // namespace wf::app
