/*
 * Adds an empty pic resource to an open game when the requested number has none, and builds the
 * message that reports this. The returned flag is true only when a new pic was actually saved. A
 * missing game gives a failure, and an existing pic gives success with false.
 */
#include "core/tools/RoomPicture.h"

#include "core/base/ByteStream.h"
#include "core/pic/PicResource.h"
#include "core/resources/ResourceMap.h"

namespace wf {

Valued<bool> MakeRoomPictureIfMissing(ResourceMap& map, int number) {
    if (!map.HasGame()) return {Result::Fail(kInvalidArg, "No game is open."), false};
    if (map.Has(ResourceType::Pic, number)) return {Result::Success(), false};
    PicResource pic;
    pic.InitNew();
    ByteStream out;
    // A serialize failure is passed on, and nothing is saved.
    if (Result r = pic.Serialize(out); !r) return {r, false};
    // The new pic is saved with the package value 1.
    Result saved = map.Save(ResourceBlob::FromBytes(ResourceType::Pic, number, out.Take(), 1));
    return {saved, saved.ok()};
}

std::string RoomPictureMadeMessage(int room, int pic) {
    return "Room " + std::to_string(room) + " draws pic " + std::to_string(pic) +
           ", which the game did not have: an empty pic " + std::to_string(pic) +
           " was added. Draw it in the pic editor.";
}

}  // namespace wf
