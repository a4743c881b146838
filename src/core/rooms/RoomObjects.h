#pragma once
// The room-objects model: the view objects of a room script as the room-objects dialog shows,
// edits, animates and moves them over the room's picture. A RoomObject stands for one
// instance of the parsed script; its edits are kept beside the instance (the instance is never
// changed), so that Cancel has nothing to undo and OK can write exactly the edits back into the
// script text. The rows of the property list are one table, RoomPropertyRows.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/pic/PicRect.h"
#include "core/pic/PicScreens.h"
#include "core/raster/ViewResource.h"
#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

class BrowseSnapshot;
class ResourceMap;

/// The editor a property row opens over its value.
enum class RoomEditor : std::uint8_t { Text, DropDown, Spin, EditableDropDown };

/// Where a row's choices come from.
enum class RoomChoices : std::uint8_t {
    None,
    Species,         ///< "View" and its subclasses
    Views,           ///< the game's view numbers
    Priority,        ///< "default", "0" ... "15"
    Boolean,         ///< "true", "false"
    ControlColours,  ///< kControlColourNames
};

/// One row the property list can show.
struct RoomPropertyRow {
    std::string_view name;
    RoomChoices choices;
    RoomEditor editor;
    std::string_view help;
};

/// Every row, in the order of the table.
const std::vector<RoomPropertyRow>& RoomPropertyRows();
/// The row of a property; null for a property with no row.
const RoomPropertyRow* FindRoomPropertyRow(std::string_view name);

/// The names of the 16 control colours, in the order of their values (ctlBLACK is 0).
inline constexpr std::array<std::string_view, 16> kControlColourNames{
    "ctlBLACK", "ctlNAVY",    "ctlGREEN",  "ctlTEAL", "ctlMAROON", "ctlPURPLE",
    "ctlBROWN", "ctlSILVER",  "ctlGREY",   "ctlBLUE", "ctlLIME",   "ctlCYAN",
    "ctlRED",   "ctlFUCHSIA", "ctlYELLOW", "ctlWHITE"};

/// The Priority value meaning "the band of the object's y".
inline constexpr int kDefaultPriority = -1;
/// The ticks of the Animate and Move timer, in milliseconds.
inline constexpr int kRoomAnimationTickMs = 100;
/// How far the square walk of a moving actor reaches from its place.
inline constexpr int kRoomWalkReach = 20;

/// One view object of the room script.
struct RoomObject {
    const ClassDefinition* instance = nullptr;  ///< in the parsed script the dialog holds
    std::string name;
    std::string species;
    /// Edited values by property name; they shadow the instance's values.
    std::map<std::string, ValueFields, std::less<>> changed;

    // The current values, read again after every change (ReadValues).
    int view = 0, loop = 0, cel = 0, x = 0, y = 0, z = 0;
    int cycleSpeed = 0, moveSpeed = 0, xStep = 0, yStep = 0;
    int priority = kDefaultPriority;  ///< signed: -1 is "default"
    bool actor = false;               ///< the species is Act or below it

    /// The view as loaded for `view`; null when it could not be loaded.
    std::shared_ptr<const ViewResource> viewResource;

    int animatedCel = -1;  ///< -1 when not animating
    int cycleCounter = 0;
    bool moving = false;
    int moveX = 0, moveY = 0, phase = 0, moveCounter = 0;
};

/// A property's value for an object: "Name", "Species", an edit, the pseudo-properties
/// "Priority", "Ignore Actors" and "Add To Pic" (read from the calls of its init method), or
/// the value of the instance and its class chain; nothing when none has it.
std::optional<ValueFields> RoomValue(const RoomObject& object, std::string_view property,
                                     const BrowseSnapshot& browse);
/// A value as a number: a Number as it stands (negative ones signed), a Token by its define;
/// nothing for other values or an unknown name.
std::optional<int> RoomNumber(const RoomObject& object, const ValueFields& value,
                              const BrowseSnapshot& browse);
/// The text the property list shows for a value ("default" for Priority -1, "true"/"false"
/// for the flag rows).
std::string RoomValueText(std::string_view property, const ValueFields& value);
/// The value typed text gives a property, or a failure in words: a number that does not read
/// whole (`12ab`) or does not fit 16 bits (`70000`), a name that is not an identifier, a
/// choice the row does not offer.
Valued<ValueFields> ParseRoomValue(std::string_view property, std::string_view text);

/// The rows shown for an object after "Name" and "Species": those of the first of Act, Door,
/// Prop and View that its species is or is below, less the rows it has no value for.
std::vector<std::string_view> RoomRowsFor(const RoomObject& object, const BrowseSnapshot& browse);

/// Makes the objects of a script: every instance of View or a class below it.
std::vector<RoomObject> MakeRoomObjects(const Script& script, const BrowseSnapshot& browse);
/// The picture of the room: the `picture` of the script's instance of Rm or below it.
std::optional<int> RoomPictureNumber(const Script& script, const BrowseSnapshot& browse);

/// Reads the object's current values again (after a change) and reloads its view from `map`
/// when the view number changed or it has none (a view that does not load leaves none).
void ReadValues(RoomObject& object, const BrowseSnapshot& browse, ResourceMap* map);
/// Sets an edited value; false when the object already had that value (nothing changed).
bool SetRoomValue(RoomObject& object, std::string_view property, const ValueFields& value);

/// The cel the object shows: its loop and its animated cel (or cel) wrapped into its view, so
/// a loop or cel past the view's end shows the last one round; null without a view or cels.
const Cel* ShownCel(const RoomObject& object);
/// Where the object stands on the picture: its moving place while moving, else (x, y - z).
std::pair<int, int> ShownPosition(const RoomObject& object);
/// The priority band it is drawn in: its Priority, or the band of its y by default.
int DrawBand(const RoomObject& object);
/// The pixels its cel covers on the picture (empty without a cel).
PicRect ShownRect(const RoomObject& object);

/// One tick of Animate: the cycle counter runs modulo cycleSpeed + 1 and on 0 the animated
/// cel steps to the next cel of the loop, wrapping.
void AnimateTick(RoomObject& object);
/// One tick of Move for an actor: the move counter runs modulo moveSpeed + 1 and on 0 it takes
/// a step of its square walk round its place.
void MoveTick(RoomObject& object);
/// Starts the square walk from (x, y + 20).
void StartMoving(RoomObject& object);
/// Ends animation and movement.
void StopAnimating(RoomObject& object);

/// The picture's visual screen with the objects drawn in band order, each hidden behind the
/// picture's priority screen; `screens` holds the rendered picture.
std::vector<std::uint8_t> DrawRoom(const PicScreens& screens, std::span<const RoomObject> objects);

/// The index `step` places after `current` among `count`, wrapping round; -1 when there are
/// none, 0 when nothing was selected.
int WrapSelection(int current, int step, int count);

/// The script text with the objects' edits written into their instances: each edited property
/// the instance has gets its new value in place, one it lacks is added after its last
/// property. Priority, Ignore Actors and Add To Pic, names and species are not written; they
/// are listed in `skipped`. Fails, changing nothing, when an edit has nowhere to go.
Valued<std::string> WriteBackRoomObjects(std::string_view text, ScriptLanguage syntax,
                                         std::span<const RoomObject> objects,
                                         std::vector<std::string>* skipped = nullptr);

}  // namespace wf
