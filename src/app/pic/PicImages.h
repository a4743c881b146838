#pragma once
// Pictures of pics: one rendered screen as an 8-bit image with the EGA colour table, and the
// thumbnail and preview images of pic resources.

#include <QImage>
#include <cstdint>
#include <span>

#include "core/pic/PicScreens.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// A 320 x 190 plane of EGA colour numbers as an indexed image in the EGA colours: the one
/// place a pic screen becomes an image. Null when the plane holds fewer pixels.
QImage PlaneImage(std::span<const std::uint8_t> plane);
/// One screen (kScreenVisual, kScreenPriority or kScreenControl) as a 320 x 190 indexed image
/// in the EGA colours.
QImage ScreenImage(const wf::PicScreens& screens, std::uint8_t screen);
/// The visual screen of a pic resource scaled to the thumbnail size; null when it cannot load.
QImage PicThumbnail(const wf::ResourceBlob& blob);
/// The visual screen of a pic resource at full size; null when it cannot load.
QImage PicPreview(const wf::ResourceBlob& blob);

}  // namespace wf::app
