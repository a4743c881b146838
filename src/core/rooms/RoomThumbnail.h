#pragma once
// RoomThumbnail: a room's picture as the explorer shows it: the pic's visual screen with the
// room's views standing in it, each hidden where the pic's priority screen lies in front of
// the band of the row it stands on. A loop or cel number out of range wraps into the view (as
// the pic editor's ego does), so no number reads outside it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/rooms/RoomMap.h"

namespace wf {

class PicResource;
struct Cel;

/// A rendered room picture.
struct RoomThumbnail {
    /// 320 x 190 EGA colour numbers, row by row.
    std::vector<std::uint8_t> visual;
    /// False when there was no pic to render: the picture is empty (white) and the window
    /// labels it.
    bool hasPicture = false;
};

/// Renders a pic (null: none) and draws `views` into it.
RoomThumbnail RenderRoomThumbnail(const PicResource* pic, std::span<const RoomViewObject> views);

/// The same for a room.
inline RoomThumbnail RenderRoomThumbnail(const RoomNode& room) {
    return RenderRoomThumbnail(room.pic.get(), room.views);
}

/// The cel a view object draws, its loop and cel wrapped into the view; null when the view is
/// missing or the loop has no cels.
const Cel* RoomObjectCel(const RoomViewObject& object);

}  // namespace wf
