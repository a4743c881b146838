/*
 * Draws a room thumbnail: the pic is rendered into fresh screens, then each view object's cel is
 * drawn at its place, hidden behind the pic's priority screen. Without a pic, the untouched visual
 * screen is still returned, with hasPicture false.
 */
#include "core/rooms/RoomThumbnail.h"

#include "core/pic/PicCel.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/pic/PriorityBands.h"
#include "core/raster/ViewResource.h"

namespace wf {

const Cel* RoomObjectCel(const RoomViewObject& object) {
    if (!object.resource || object.resource->loops.empty()) return nullptr;
    const auto& loops = object.resource->loops;
    // The loop is wrapped first, then the cel within that loop's own count.
    const int loop = WrapCelIndex(object.loop, static_cast<int>(loops.size()));
    const auto& cels = loops[static_cast<std::size_t>(loop)].cels;
    if (cels.empty()) return nullptr;
    const int cel = WrapCelIndex(object.cel, static_cast<int>(cels.size()));
    return &cels[static_cast<std::size_t>(cel)];
}

RoomThumbnail RenderRoomThumbnail(const PicResource* pic, std::span<const RoomViewObject> views) {
    PicScreens screens;
    RoomThumbnail out;
    if (pic) {
        RenderPic(pic->commands, pic->commands.size(), screens);
        out.hasPicture = true;
        for (const RoomViewObject& object : views) {
            const Cel* cel = RoomObjectCel(object);
            if (!cel) continue;
            const CelImage image{cel->width, cel->height,      cel->x,
                                 cel->y,     cel->transparent, cel->pixels};
            // The priority is the band of the object's row, not a priority of the object's own.
            const auto priority = static_cast<std::uint8_t>(PriorityOfRow(object.y));
            DrawCelWithPriority(screens, priority, object.x, object.y, image, false);
        }
    }
    out.visual = std::move(screens.visual);
    return out;
}

}  // namespace wf
