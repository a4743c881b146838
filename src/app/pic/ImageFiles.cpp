/*
 * Converts between Qt images and core's PixelImage of tightly packed RGBA bytes, and supplies the
 * file chooser's filter for the image formats the editor reads. Both conversions copy one row at a
 * time, using a row width of exactly 4 bytes per pixel.
 */
#include "app/pic/ImageFiles.h"

#include <cstring>

namespace wf::app {

QString ImageFileFilter() {
    return "Image Files (*.jpg *.jpeg *.bmp *.gif *.png *.tif *.tiff *.emf);;All Files (*)";
}

wf::PixelImage ToPixelImage(const QImage& image) {
    if (image.isNull()) return {};
    // Converting to RGBA8888 first fixes the byte order to red, green, blue, alpha, whatever
    // format the source had; a failed conversion gives an empty PixelImage.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) return {};
    wf::PixelImage pixels;
    pixels.width = rgba.width();
    pixels.height = rgba.height();
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    pixels.rgba.resize(rowBytes * static_cast<std::size_t>(pixels.height));
    // Rows of a QImage may be padded, so they are copied one by one.
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(pixels.rgba.data() + rowBytes * y, rgba.constScanLine(y), rowBytes);
    return pixels;
}

QImage ToQImage(const wf::PixelImage& pixels) {
    if (!pixels.Valid()) return {};
    QImage image(pixels.width, pixels.height, QImage::Format_RGBA8888);
    if (image.isNull()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.scanLine(y), pixels.rgba.data() + rowBytes * y, rowBytes);
    return image;
}

}  // namespace wf::app
