#pragma once
// What the script writer and the script reader agree on about a compiled script, apart from
// the instructions (InstructionSet.h): the block types, the layout of an object, the standard
// properties every object starts with, and the bytes of a said string. The compiler lays
// scripts out with these and the reader, the listings and the decompiler read them back with
// the same names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wf {

/// The block types of a script resource, declared once.
enum class ScriptBlockType : std::uint16_t {
    End = 0,
    Object = 1,
    Code = 2,
    Synonyms = 3,
    Said = 4,
    Strings = 5,
    Class = 6,
    Exports = 7,
    Relocation = 8,
    PreloadText = 9,
    Locals = 10,
};
/// Highest block type the interpreter knows.
inline constexpr std::uint16_t kLastScriptBlockType = 10;
/// Bytes of a block header (type and size words).
inline constexpr std::size_t kBlockHeaderSize = 4;

/// Offset of an object's address (its first property value) from its block start.
inline constexpr std::size_t kObjectAddressOffset = 12;
/// Offset of an object's block body (its magic word) from its block start.
inline constexpr std::size_t kObjectBodyOffset = 4;
/// The magic word that opens every object body.
inline constexpr std::uint16_t kObjectMagic = 0x1234;

/// An object field the language can name, with its offset from the object's address: the
/// header words before the first property (negative) and the standard properties after it.
struct ObjectField {
    std::string_view name;
    std::int16_t offset;
};
/// The object fields by their built-in names.
inline constexpr std::array<ObjectField, 9> kObjectFields = {{
    {"objectType", -12},
    {"objectSize", -10},
    {"objectLocal", -6},
    {"objectFunctionArea", -4},
    {"objectTotalProperties", -2},
    {"objectSpecies", 0},
    {"objectSuperclass", 2},
    {"objectInfo", 4},
    {"objectName", 6},
}};
/// Offsets of the header fields relative to an object's address.
inline constexpr int kObjectTypeField = kObjectFields[0].offset,
                     kObjectSizeField = kObjectFields[1].offset,
                     kObjectLocalField = kObjectFields[2].offset,
                     kObjectFunctionAreaField = kObjectFields[3].offset,
                     kObjectTotalPropertiesField = kObjectFields[4].offset;

/// A property every object has before its own: its fixed selector and its name.
struct StandardProperty {
    std::uint16_t selector;
    std::string_view name;
};
/// The standard properties in the order objects hold them.
inline constexpr std::array<StandardProperty, 4> kStandardProperties = {{
    {0, "species"},
    {1, "superClass"},
    {2, "-info-"},
    {23, "name"},
}};
/// Properties every class has before its own.
inline constexpr std::size_t kStandardPropertyCount = kStandardProperties.size();
/// The standard properties' selectors.
inline constexpr std::uint16_t kSpeciesSelector = kStandardProperties[0].selector,
                               kSuperClassSelector = kStandardProperties[1].selector,
                               kInfoSelector = kStandardProperties[2].selector,
                               kNameSelector = kStandardProperties[3].selector;
/// The -info- value of a class.
inline constexpr std::uint16_t kClassInfo = 0x8000;

/// The said-string byte that ends a said string.
inline constexpr std::uint8_t kSaidEnd = 0xFF;
/// The first said-string operator byte; bytes from here to 0xFE are operators.
inline constexpr std::uint8_t kSaidFirstOperator = 0xF0;
/// The operator characters of a said string; the character at index i encodes as 0xF0 + i.
inline constexpr std::string_view kSaidOperators = ",&/()[]#<>";

}  // namespace wf
