#pragma once
// The resource types of an SCI0 game, declared once in kResourceTypes; every name, filter and
// range check is derived from that table. A ResourceType is what the code passes around: it
// holds any type the map's 5-bit field can store, named (0..9) or not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

/// A resource type as stored in the map's id word; the enumerators are the named types.
enum class ResourceType : int {
    View = 0,
    Pic = 1,
    Script = 2,
    Text = 3,
    Sound = 4,
    Memory = 5,
    Vocab = 6,
    Font = 7,
    Cursor = 8,
    Patch = 9,
};

/// Names of one resource type: lower-case (file names) and capitalised (game.ini, messages).
struct ResourceTypeInfo {
    ResourceType type;
    const char* lowerName;
    const char* name;
};

inline constexpr std::array<ResourceTypeInfo, 10> kResourceTypes = {{
    {ResourceType::View, "view", "View"},
    {ResourceType::Pic, "pic", "Pic"},
    {ResourceType::Script, "script", "Script"},
    {ResourceType::Text, "text", "Text"},
    {ResourceType::Sound, "sound", "Sound"},
    {ResourceType::Memory, "memory", "Memory"},
    {ResourceType::Vocab, "vocab", "Vocab"},
    {ResourceType::Font, "font", "Font"},
    {ResourceType::Cursor, "cursor", "Cursor"},
    {ResourceType::Patch, "patch", "Patch"},
}};

/// Number of named types (0..9).
inline constexpr int kNamedTypeCount = static_cast<int>(kResourceTypes.size());
/// Types 0..11 are tracked and rebuilt; 10 and 11 have no names.
inline constexpr int kTrackedTypeCount = 12;
/// The id word keeps the type in its top 5 bits, so a stored type is 0..31.
inline constexpr int kResourceTypeBits = 5;
inline constexpr int kStoredTypeCount = 1 << kResourceTypeBits;
inline constexpr int kMaxStoredType = kStoredTypeCount - 1;
/// The id word keeps the number in its low 11 bits, so a stored number is 0..0x7FF.
inline constexpr int kResourceNumberBits = 11;
inline constexpr int kMaxStoredNumber = (1 << kResourceNumberBits) - 1;
/// Highest resource number a user can choose (resource files are named with three digits).
inline constexpr int kMaxResourceNumber = 999;
/// A resource that has no number yet (new in an editor), or "any number" in a search.
inline constexpr int kNoNumber = -1;

/// The type's number (0..31) as stored and as an index.
inline constexpr int TypeIndex(ResourceType type) {
    return static_cast<int>(type);
}
/// The type of a stored type number (any int; only 0..31 can come from a map).
inline constexpr ResourceType TypeOfIndex(int index) {
    return static_cast<ResourceType>(index);
}
/// True for a named type 0..9.
inline constexpr bool IsNamedType(ResourceType type) {
    return TypeIndex(type) >= 0 && TypeIndex(type) < kNamedTypeCount;
}
/// True for a type the map's id word can hold (0..31).
inline constexpr bool IsStoredType(ResourceType type) {
    return TypeIndex(type) >= 0 && TypeIndex(type) <= kMaxStoredType;
}
/// The lower-case name of a type ("view"), or "" for unnamed types.
inline const char* TypeLowerName(ResourceType type) {
    return IsNamedType(type) ? kResourceTypes[static_cast<std::size_t>(type)].lowerName : "";
}
/// The capitalised name of a type ("View"), or "" for unnamed types.
inline const char* TypeName(ResourceType type) {
    return IsNamedType(type) ? kResourceTypes[static_cast<std::size_t>(type)].name : "";
}
/// The type whose lower-case name is given (case-insensitive); nothing for another word.
std::optional<ResourceType> TypeFromLowerName(std::string_view name);
/// The open-file filter of a type: "View resources (view.*)|view.*|All files (*.*)|*.*|".
std::string TypeFileFilter(ResourceType type);
/// The mask bit of a type for enumerations.
inline constexpr std::uint32_t TypeMaskBit(ResourceType type) {
    return 1u << TypeIndex(type);
}
/// A mask with every tracked type set.
inline constexpr std::uint32_t kAllTypesMask = (1u << kTrackedTypeCount) - 1;

}  // namespace wf
