#pragma once
// The resource types of an SCI0 game, declared once in kResourceTypes; every name, filter and
// range check is derived from that table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wf {

/// The ten named resource types (numbers as stored in the map's id word).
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
/// Highest resource number a user can choose.
inline constexpr int kMaxResourceNumber = 999;

/// True for a named type 0..9.
inline constexpr bool IsNamedType(int type) {
    return type >= 0 && type < kNamedTypeCount;
}
/// The lower-case name of a type ("view"), or "" for unnamed types.
inline const char* TypeLowerName(int type) {
    return IsNamedType(type) ? kResourceTypes[type].lowerName : "";
}
/// The capitalised name of a type ("View"), or "" for unnamed types.
inline const char* TypeName(int type) {
    return IsNamedType(type) ? kResourceTypes[type].name : "";
}
/// The type whose lower-case name is given (case-insensitive), or -1.
int TypeFromLowerName(std::string_view name);
/// The open-file filter of a type: "View resources (view.*)|view.*|All files (*.*)|*.*|".
std::string TypeFileFilter(int type);
/// The mask bit of a type for enumerations.
inline constexpr std::uint32_t TypeMaskBit(int type) {
    return 1u << type;
}
/// A mask with every tracked type set.
inline constexpr std::uint32_t kAllTypesMask = (1u << kTrackedTypeCount) - 1;

}  // namespace wf
