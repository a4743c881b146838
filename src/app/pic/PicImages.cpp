/*
 * Turns pic screens into images. PlaneImage copies a 320 x 190 plane into an indexed image with
 * the EGA colour table. ScreenImage does the same for one screen, and the thumbnail and preview
 * render a pic's visual screen from a blob through RenderVisual.
 */
#include "app/pic/PicImages.h"

#include <cstring>

#include "app/base/Pictures.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"

namespace wf::app {

namespace {
// Renders a whole pic resource's visual screen; null when the bytes do not load at all.
QImage RenderVisual(const wf::ResourceBlob& blob) {
    wf::PicResource pic;
    // A damaged pic still shows the commands read before the damage.
    if (!pic.Load(blob) && pic.commands.empty()) return {};
    wf::PicScreens screens;
    wf::RenderPic(pic.commands, pic.commands.size(), screens, wf::kScreenVisual);
    return ScreenImage(screens, wf::kScreenVisual);
}
}  // namespace

QImage PlaneImage(std::span<const std::uint8_t> plane) {
    if (plane.size() < static_cast<std::size_t>(wf::kPicWidth) * wf::kPicHeight) return {};
    QImage image(wf::kPicWidth, wf::kPicHeight, QImage::Format_Indexed8);
    // The colour table is built on the first call and shared by every later one.
    static const QList<QRgb> colours = ColourTable(wf::EgaPalette);
    image.setColorTable(colours);
    for (int y = 0; y < wf::kPicHeight; ++y) {
        uchar* row = image.scanLine(y);
        const std::uint8_t* source = plane.data() + static_cast<std::size_t>(y) * wf::kPicWidth;
        // Masking to the low four bits keeps every index inside the 16-entry colour table.
        for (int x = 0; x < wf::kPicWidth; ++x) row[x] = source[x] & 0x0F;
    }
    return image;
}

QImage ScreenImage(const wf::PicScreens& screens, std::uint8_t screen) {
    return PlaneImage(screens.Plane(screen));
}

QImage PicThumbnail(const wf::ResourceBlob& blob) {
    QImage visual = RenderVisual(blob);
    if (visual.isNull()) return {};
    return visual.convertToFormat(QImage::Format_RGB32)
        .scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PicPreview(const wf::ResourceBlob& blob) {
    return RenderVisual(blob);
}

}  // namespace wf::app
