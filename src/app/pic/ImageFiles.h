#pragma once
// Images from outside the game for the pic editor (tracing images and image-to-pic
// conversion): the file chooser's filter and the passage between QImage and core's pixels.

#include <QImage>
#include <QString>

#include "core/pic/convert/ImagePreparation.h"

namespace wf::app {

/// The file chooser filter for images the editor can read.
QString ImageFileFilter();

/// An image as core's 32-bit pixels (red, green, blue, alpha); empty for a null image.
wf::PixelImage ToPixelImage(const QImage& image);

/// Core's pixels as an image; null when `pixels` is not valid.
QImage ToQImage(const wf::PixelImage& pixels);

}  // namespace wf::app
