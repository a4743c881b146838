/*
 * Supports a property grid and a live preview for the View objects of a room script.
 * MakeRoomObjects takes each View instance; RoomValue answers a row from pending edits, then the
 * Priority, Ignore Actors and Add To Pic rows read from self sends in init, then the instance's
 * own properties, then the class chain of its current species. ParseRoomValue turns typed text
 * into a value that SetRoomValue records, and ReadValues turns values into the numbers and view
 * resource the preview uses. AnimateTick and MoveTick step cels and a walk, and DrawRoom paints
 * the objects over the pic by priority band.
 */
#include "core/rooms/RoomObjects.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/browse/BrowseSnapshot.h"
#include "core/pic/PicCel.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PriorityBands.h"
#include "core/resources/ResourceMap.h"
#include "core/rooms/InsertObject.h"

namespace wf {
namespace {

// These three rows are not properties of the instance: PseudoProperty reads them from self sends
// in init, and ParseRoomValue and RoomValueText treat them specially.
constexpr std::string_view kPriority = "Priority";
constexpr std::string_view kIgnoreActors = "Ignore Actors";
constexpr std::string_view kAddToPic = "Add To Pic";

// The text is the decimal form; a negative n is stored as its 16-bit pattern with negative set,
// e.g. -1 gives number 65535, negative true, text "-1".
ValueFields Number(int n) {
    ValueFields v;
    v.kind = ValueKind::Number;
    v.number = static_cast<std::uint16_t>(n);
    v.negative = n < 0;
    v.text = std::to_string(n);
    return v;
}

ValueFields Token(std::string text) {
    ValueFields v;
    v.kind = ValueKind::Token;
    v.text = std::move(text);
    return v;
}

// True for the rows whose choices are Boolean, which are typed and shown as true or false.
bool IsFlagRow(std::string_view property) {
    const RoomPropertyRow* row = FindRoomPropertyRow(property);
    return row && row->choices == RoomChoices::Boolean;
}

// The first `self` send of the init method (looking inside code blocks) with `selector`.
const SendParam* InitCall(const ClassDefinition& instance, std::string_view selector) {
    for (const auto& method : instance.methods) {
        if (method->name != "init") continue;
        const SendParam* found = nullptr;
        for (const auto& statement : method->body) {
            if (!statement) continue;
            // Traverse keeps visiting nodes after a match, so the found check makes the first
            // match stick and later sends cannot overwrite it.
            Traverse(*statement, [&](const SyntaxNode& node) {
                if (found || node.Kind() != NodeKind::SendCall) return;
                const auto& send = static_cast<const SendCall&>(node);
                if (send.objectName != "self") return;
                for (const auto& param : send.params) {
                    if (param->selector == selector) {
                        found = param.get();
                        return;
                    }
                }
            });
            if (found) return found;
        }
    }
    return nullptr;
}

// The number a call's first argument gives, when it is a plain number.
std::optional<int> FirstArgument(const SendParam& call) {
    if (call.arguments.empty() || !call.arguments.front()) return std::nullopt;
    const SyntaxNode* node = call.arguments.front()->node.get();
    // Anything but a literal number (a name, an expression, no argument) gives nothing; the number
    // is read as signed 16-bit, so 0xFFFF gives -1.
    if (!node || node->Kind() != NodeKind::ComplexValue) return std::nullopt;
    const auto& value = static_cast<const ComplexValue&>(*node);
    if (value.kind != ValueKind::Number) return std::nullopt;
    return static_cast<std::int16_t>(value.number);
}

std::optional<ValueFields> PseudoProperty(const ClassDefinition& instance,
                                          std::string_view property) {
    // A missing setPri call, or one whose argument is not a literal number, shows
    // kDefaultPriority.
    if (property == kPriority) {
        const SendParam* call = InitCall(instance, "setPri");
        return Number(call ? FirstArgument(*call).value_or(kDefaultPriority) : kDefaultPriority);
    }
    // An ignoreActors call without a literal argument counts as on; only a literal 0 turns it off,
    // and with no call at all it reads 0.
    if (property == kIgnoreActors) {
        const SendParam* call = InitCall(instance, "ignoreActors");
        return Number(call ? FirstArgument(*call).value_or(1) != 0 : 0);
    }
    // Add To Pic is 1 whenever init sends addToPic to self, whatever its arguments; any other
    // property gives nothing so RoomValue looks further.
    if (property == kAddToPic) return Number(InitCall(instance, "addToPic") ? 1 : 0);
    return std::nullopt;
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed, so "12x" fails; a value that overflows int also fails.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int> ParseHex(std::string_view digits) {
    int value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars takes no "0x" prefix; the caller strips the '$' first, and empty digits fail.
    auto [ptr, error] = std::from_chars(digits.data(), end, value, 16);
    if (digits.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

const std::vector<RoomPropertyRow>& RoomPropertyRows() {
    using C = RoomChoices;
    using E = RoomEditor;
    // Built once on first call and kept for the program's life, so the pointers
    // FindRoomPropertyRow returns stay valid.
    static const std::vector<RoomPropertyRow> rows{
        {"Name", C::None, E::Text, "Name of the object used in code."},
        {"Species", C::Species, E::DropDown, "Type of the object."},
        {"view", C::Views, E::Text, "Number of the View resource."},
        {"x", C::None, E::Text, "X coordinate of the object."},
        {"y", C::None, E::Text, "Y coordinate of the object."},
        {"loop", C::None, E::Text, "View loop used for the object."},
        {"cel", C::None, E::Text, "Loop cel used for the object."},
        {"z", C::None, E::Text,
         "The height of the object above the ground.  Unlike the y coordinate, this does not "
         "affect priority."},
        {kPriority, C::Priority, E::DropDown,
         "Determines whether an object appears in front of or behind objects.  Larger numbers "
         "are to the front."},
        {kIgnoreActors, C::Boolean, E::DropDown,
         "Determines whether an object will bump into other objects or not."},
        {kAddToPic, C::Boolean, E::DropDown,
         "Lets a snapshot of the object be added permanently to the background."},
        {"cycleSpeed", C::None, E::Spin,
         "The speed at which an object animates.  Lower numbers are faster."},
        {"doorBlock", C::ControlColours, E::EditableDropDown,
         "The control colour used to represent the line which an actor can't cross when the "
         "door is closed."},
        {"doorCtrl", C::ControlColours, E::EditableDropDown,
         "The control colour from where an actor can open or close a door."},
        {"entranceTo", C::None, E::Text, "The room number this door leads to."},
        {"roomCtrl", C::ControlColours, E::EditableDropDown,
         "The control colour next to a door, from where an actor will go to a new room."},
        {"moveSpeed", C::None, E::Spin,
         "The speed at which an actor moves.  Lower numbers are faster."},
        {"xStep", C::None, E::Spin,
         "The amount an actor moves in the x direction in each cycle.  Together with "
         "moveSpeed, this controls the perceived speed of an actor."},
        {"yStep", C::None, E::Spin,
         "The amount an actor moves in the y direction in each cycle.  Together with "
         "moveSpeed, this controls the perceived speed of an actor."},
    };
    return rows;
}

const RoomPropertyRow* FindRoomPropertyRow(std::string_view name) {
    // A linear search by exact, case-sensitive name; nullptr for a name with no row.
    for (const auto& row : RoomPropertyRows()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

std::optional<ValueFields> RoomValue(const RoomObject& object, std::string_view property,
                                     const BrowseSnapshot& browse) {
    // Values are looked up in a fixed order: name and species, then pending edits in changed, then
    // the pseudo-properties, then the instance's own properties, then the class chain, so a
    // pending edit hides the script's value.
    if (property == "Name") return Token(object.name);
    if (property == "Species") return Token(object.species);
    if (auto it = object.changed.find(property); it != object.changed.end()) return it->second;
    if (!object.instance) return std::nullopt;
    // With an instance the three pseudo rows always yield a value here, so RoomRowsFor lists them
    // whenever its table names them.
    if (auto pseudo = PseudoProperty(*object.instance, property)) return pseudo;
    for (const auto& own : object.instance->properties) {
        if (own->name == property) return static_cast<const ValueFields&>(own->value);
    }
    // The class chain, by the species the object has now.
    ClassDefinition asSpecies;
    asSpecies.superclass = object.species;
    asSpecies.script = object.instance->script;
    if (auto number = browse.PropertyNumber(property, asSpecies)) {
        ValueFields v;
        v.kind = ValueKind::Number;
        v.number = *number;
        v.text = std::to_string(*number);
        return v;
    }
    return std::nullopt;
}

std::optional<int> RoomNumber(const RoomObject& object, const ValueFields& value,
                              const BrowseSnapshot& browse) {
    // The negative flag picks the reading: Number(-1) stores 65535 with negative set and gives -1,
    // while a typed 65535 has it clear and gives 65535.
    if (value.kind == ValueKind::Number) {
        return value.negative ? static_cast<std::int16_t>(value.number) : int{value.number};
    }
    if (value.kind == ValueKind::Token) {
        // A defined name resolves against the instance's script, or with a null script when the
        // object has no instance; the define's value is not sign-folded.
        const Script* script = object.instance ? object.instance->script : nullptr;
        if (auto defined = browse.DefineValue(script, value.text)) return int{*defined};
    }
    return std::nullopt;
}

std::string RoomValueText(std::string_view property, const ValueFields& value) {
    if (value.kind == ValueKind::Number) {
        const int signedValue = static_cast<std::int16_t>(value.number);
        // Priority shows "default" for kDefaultPriority, flag rows show true or false, and a
        // negative number shows its signed text; everything else goes through DescribeValue.
        if (property == kPriority && signedValue == kDefaultPriority) return "default";
        if (IsFlagRow(property)) return value.number != 0 ? "true" : "false";
        if (value.negative) return std::to_string(signedValue);
    }
    return DescribeValue(value);
}

Valued<ValueFields> ParseRoomValue(std::string_view property, std::string_view text) {
    // Name and Species must be identifiers; flag rows take only the words true and false; other
    // rows take '$' hex, a decimal starting with a digit or '-', or an identifier.
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (property == "Name" || property == "Species") {
        if (Result named = CheckIdentifier(text, "an object"); !named) return named;
        return Token(std::string(text));
    }
    if (property == kPriority && text == "default") return Number(kDefaultPriority);
    if (IsFlagRow(property)) {
        if (text == "true") return Number(1);
        if (text == "false") return Number(0);
        return Result::Fail(kInvalidArg, quoted + " is not true or false.");
    }
    if (text.empty()) return Result::Fail(kInvalidArg, "Type a value.");
    std::optional<ValueFields> value;
    // Example: "$1f" gives 31 with the hex flag set; "$10000" is rejected as wider than 16 bits.
    if (text.front() == '$') {
        auto number = ParseHex(text.substr(1));
        if (!number) return Result::Fail(kInvalidArg, quoted + " is not a hexadecimal number.");
        if (*number > 0xFFFF) {
            return Result::Fail(kInvalidArg, quoted + " does not fit in 16 bits ($0 to $ffff).");
        }
        ValueFields v = Number(*number);
        v.hex = true;
        value = v;
    } else if (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-') {
        auto number = ParseDecimal(text);
        if (!number) return Result::Fail(kInvalidArg, quoted + " is not a number.");
        // Both signed and unsigned 16-bit ranges are allowed: "-5" is stored as 65531 with
        // negative set, "65535" as 65535.
        if (*number < -32768 || *number > 0xFFFF) {
            return Result::Fail(kInvalidArg,
                                quoted + " does not fit in 16 bits (-32768 to 65535).");
        }
        value = Number(*number);
    } else {
        if (Result named = CheckIdentifier(text, "a value"); !named) return named;
        value = Token(std::string(text));
    }
    // A priority must be a number from kDefaultPriority to 15 read as signed 16-bit, so a defined
    // name is refused here even when it is a valid identifier.
    if (property == kPriority) {
        const int p = static_cast<std::int16_t>(value->number);
        if (value->kind != ValueKind::Number || p < kDefaultPriority || p > 15) {
            return Result::Fail(kInvalidArg, "A priority is default or 0 to 15.");
        }
    }
    return *value;
}

std::vector<std::string_view> RoomRowsFor(const RoomObject& object, const BrowseSnapshot& browse) {
    struct SpeciesRows {
        std::string_view species;
        std::vector<std::string_view> rows;
    };
    // Entries are tried in this order and the first class the species descends from decides the
    // rows; a species under none of them shows no rows.
    static const std::vector<SpeciesRows> table{
        {"Act",
         {"view", "x", "y", "cycleSpeed", "moveSpeed", "xStep", "yStep", "loop", "cel", "z",
          kPriority, kIgnoreActors}},
        {"Door",
         {"view", "x", "y", "loop", "doorBlock", "doorCtrl", "roomCtrl", "cycleSpeed", "cel",
          "entranceTo", "z", kPriority, kIgnoreActors}},
        {"Prop", {"view", "x", "y", "loop", "cycleSpeed", "cel", "z", kPriority, kIgnoreActors}},
        {"View", {"view", "x", "y", "loop", "cel", "z", kPriority, kIgnoreActors, kAddToPic}},
    };
    std::vector<std::string_view> shown;
    for (const auto& entry : table) {
        if (!browse.IsSubclass(object.species, entry.species)) continue;
        for (std::string_view row : entry.rows) {
            // A row is listed only when RoomValue finds a value for it, so a property neither set
            // nor inherited is left out.
            if (RoomValue(object, row, browse)) shown.push_back(row);
        }
        break;
    }
    return shown;
}

std::vector<RoomObject> MakeRoomObjects(const Script& script, const BrowseSnapshot& browse) {
    std::vector<RoomObject> objects;
    // Every View (or subclass) instance becomes an object in script order, its species starting as
    // its superclass and with no edits.
    for (const auto& definition : script.classes) {
        if (!definition->isInstance || !browse.IsSubclass(definition->superclass, "View")) {
            continue;
        }
        RoomObject object;
        object.instance = definition.get();
        object.name = definition->name;
        object.species = definition->superclass;
        objects.push_back(std::move(object));
    }
    return objects;
}

std::optional<int> RoomPictureNumber(const Script& script, const BrowseSnapshot& browse) {
    for (const auto& definition : script.classes) {
        // Only the first instance of Rm or a subclass is consulted; when its picture has no value
        // the result is empty even if a later instance has one.
        if (!definition->isInstance || !browse.IsSubclass(definition->superclass, "Rm")) continue;
        RoomObject room;
        room.instance = definition.get();
        room.species = definition->superclass;
        if (auto value = RoomValue(room, "picture", browse))
            return RoomNumber(room, *value, browse);
        return std::nullopt;
    }
    return std::nullopt;
}

void ReadValues(RoomObject& object, const BrowseSnapshot& browse, ResourceMap* map) {
    // A missing value or a name that does not resolve falls back, e.g. an unknown define in x
    // gives 0.
    auto read = [&](std::string_view property, int fallback) {
        auto value = RoomValue(object, property, browse);
        return value ? RoomNumber(object, *value, browse).value_or(fallback) : fallback;
    };
    const int oldView = object.view;
    object.view = read("view", 0);
    object.loop = read("loop", 0);
    object.cel = read("cel", 0);
    object.x = read("x", 0);
    object.y = read("y", 0);
    object.z = read("z", 0);
    object.cycleSpeed = read("cycleSpeed", 0);
    object.moveSpeed = read("moveSpeed", 0);
    object.xStep = read("xStep", 0);
    object.yStep = read("yStep", 0);
    // Priority falls back to kDefaultPriority, and a negative priority makes DrawBand take the
    // band from y.
    object.priority = read(kPriority, kDefaultPriority);
    object.actor = browse.IsSubclass(object.species, "Act");
    // The view is reloaded only with a resource map and only when none is loaded or its number
    // changed; reset first so a failed load leaves none, and a view without loops is not kept, so
    // with no readable view every call tries again.
    if (map && (!object.viewResource || oldView != object.view)) {
        object.viewResource.reset();
        if (auto blob = map->Load(ResourceType::View, object.view)) {
            auto view = std::make_shared<ViewResource>();
            if (view->Load(*blob).ok() && !view->loops.empty()) object.viewResource = view;
        }
    }
}

bool SetRoomValue(RoomObject& object, std::string_view property, const ValueFields& value) {
    // Returns whether the value changed; Name and Species are set on the object itself, the rest
    // go into changed.
    if (property == "Name") {
        if (object.name == value.text) return false;
        object.name = value.text;
        return true;
    }
    if (property == "Species") {
        if (object.species == value.text) return false;
        object.species = value.text;
        return true;
    }
    auto it = object.changed.find(property);
    // Kind, number and text must all match to count as unchanged; the hex and negative flags are
    // not compared.
    if (it != object.changed.end() && it->second.kind == value.kind &&
        it->second.number == value.number && it->second.text == value.text) {
        return false;
    }
    object.changed.insert_or_assign(std::string(property), value);
    return true;
}

const Cel* ShownCel(const RoomObject& object) {
    // Both indices go through WrapCelIndex before indexing; a running animation's cel wins over
    // the stored one until StopAnimating sets it back to -1.
    if (!object.viewResource || object.viewResource->loops.empty()) return nullptr;
    const auto& loops = object.viewResource->loops;
    const auto& loop =
        loops[static_cast<std::size_t>(WrapCelIndex(object.loop, static_cast<int>(loops.size())))];
    if (loop.cels.empty()) return nullptr;
    const int cel = object.animatedCel >= 0 ? object.animatedCel : object.cel;
    return &loop.cels[static_cast<std::size_t>(
        WrapCelIndex(cel, static_cast<int>(loop.cels.size())))];
}

std::pair<int, int> ShownPosition(const RoomObject& object) {
    // While walking the object is drawn at its walk position; otherwise z lifts it, e.g. y 100 and
    // z 20 draw at row 80.
    if (object.moving) return {object.moveX, object.moveY};
    return {object.x, object.y - object.z};
}

int DrawBand(const RoomObject& object) {
    // An explicit priority is capped at 15; a negative one takes the band of row y, not y - z, so
    // z does not change the band.
    if (object.priority >= 0) return std::min(object.priority, 15);
    return PriorityOfRow(object.y);
}

namespace {
CelImage ImageOf(const Cel& cel) {
    // Gathers the cel's size, x and y, transparent colour and pixels into the CelImage that
    // PlacedCelRect and DrawCelWithPriority take.
    return CelImage{cel.width, cel.height, cel.x, cel.y, cel.transparent, cel.pixels};
}
}  // namespace

PicRect ShownRect(const RoomObject& object) {
    const Cel* cel = ShownCel(object);
    if (!cel) return {};
    const auto [x, y] = ShownPosition(object);
    return PlacedCelRect(x, y, ImageOf(*cel));
}

void AnimateTick(RoomObject& object) {
    // A negative cycleSpeed acts as 0, advancing every tick; cycleSpeed 2 gives a period of 3, so
    // the cel advances on every third call.
    const int period = std::max(object.cycleSpeed, 0) + 1;
    object.cycleCounter = (object.cycleCounter + 1) % period;
    if (object.cycleCounter != 0) return;
    if (!object.viewResource || object.viewResource->loops.empty()) return;
    const auto& loops = object.viewResource->loops;
    const auto& loop =
        loops[static_cast<std::size_t>(WrapCelIndex(object.loop, static_cast<int>(loops.size())))];
    const int cels = static_cast<int>(loop.cels.size());
    if (cels == 0) return;
    const int current = object.animatedCel >= 0 ? object.animatedCel : object.cel;
    // The inner wrap brings the current cel into range before stepping; e.g. with 3 cels, cel 2
    // goes to 0.
    object.animatedCel = WrapCelIndex(WrapCelIndex(current, cels) + 1, cels);
}

void StartMoving(RoomObject& object) {
    // Only actors walk; the walk starts kRoomWalkReach below (x, y), at the bottom edge of the
    // square it circles.
    object.moving = object.actor;
    object.moveX = object.x;
    object.moveY = object.y + kRoomWalkReach;
    object.phase = 0;
    object.moveCounter = 0;
}

void MoveTick(RoomObject& object) {
    if (!object.actor) return;
    if (!object.moving) StartMoving(object);
    // moveSpeed works like cycleSpeed: a period of moveSpeed + 1 ticks, a negative value counting
    // as 0.
    const int period = std::max(object.moveSpeed, 0) + 1;
    object.moveCounter = (object.moveCounter + 1) % period;
    if (object.moveCounter != 0) return;
    // A step of 0 would never leave a side; walk at least one pixel.
    const int xStep = std::max(object.xStep, 1);
    const int yStep = std::max(object.yStep, 1);
    // The phases go right, up, left and down, each until the walk passes the reach, tracing a loop
    // round (x, y) that repeats from phase 0.
    switch (object.phase) {
        case 0:
            object.moveX += xStep;
            if (object.moveX > object.x + kRoomWalkReach) object.phase = 1;
            break;
        case 1:
            object.moveY -= yStep;
            if (object.moveY < object.y - kRoomWalkReach) object.phase = 2;
            break;
        case 2:
            object.moveX -= xStep;
            if (object.moveX < object.x - kRoomWalkReach) object.phase = 3;
            break;
        default:
            object.moveY += yStep;
            if (object.moveY > object.y + kRoomWalkReach) object.phase = 0;
            break;
    }
}

void StopAnimating(RoomObject& object) {
    // Clears all animation state so ShownCel and ShownPosition go back to the stored cel and
    // position, and the next MoveTick starts a fresh walk.
    object.animatedCel = -1;
    object.cycleCounter = 0;
    object.moving = false;
    object.moveCounter = 0;
    object.phase = 0;
}

std::vector<std::uint8_t> DrawRoom(const PicScreens& screens, std::span<const RoomObject> objects) {
    // Draws on a copy of the visual screen, bands 0 to 15 in ascending order and objects of one
    // band in the order given; an object with no cel or a band outside 0 to 15 is not drawn.
    std::vector<std::uint8_t> plane = screens.visual;
    for (int band = 0; band < 16; ++band) {
        for (const auto& object : objects) {
            if (DrawBand(object) != band) continue;
            const Cel* cel = ShownCel(object);
            if (!cel) continue;
            const auto [x, y] = ShownPosition(object);
            DrawCelWithPriority(plane, screens.priority, static_cast<std::uint8_t>(band), x, y,
                                ImageOf(*cel), false);
        }
    }
    return plane;
}

int WrapSelection(int current, int step, int count) {
    // An empty list gives -1 and an out-of-range current restarts at 0; otherwise the double
    // modulo wraps both ways, e.g. current 0, step -1, count 5 gives 4.
    if (count <= 0) return -1;
    if (current < 0 || current >= count) return 0;
    return ((current + step) % count + count) % count;
}

}  // namespace wf
