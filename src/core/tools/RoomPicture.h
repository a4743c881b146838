#pragma once
// A new room's picture. A room whose picture the game does not have compiles, but the
// interpreter stops as soon as the room is entered; so a new room that names a missing pic
// gets an empty one of that number (white, with no control lines), ready for the pic editor.

#include <string>

#include "core/base/Result.h"

namespace wf {

class ResourceMap;

/// Saves an empty pic `number` into the game when it has none. True when one was made.
Valued<bool> MakeRoomPictureIfMissing(ResourceMap& map, int number);

/// The line that tells the user an empty pic was made for a new room.
std::string RoomPictureMadeMessage(int room, int pic);

}  // namespace wf
