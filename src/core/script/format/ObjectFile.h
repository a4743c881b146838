#pragma once
// ObjectFile: the .sco file a compiled script leaves beside its source. It tells the scripts
// that use this one what it offers: its public instances and procedures with their export
// numbers, its classes (species, superclass, properties, methods) and the names of its local
// variables (for script 0, the game's global variables).
//
// Layout (little-endian words): "SCO", five version bytes (1, 0, 0, 0, 0), the script
// number, then count and offset of the exports, the classes and the variables, then those
// three sections. A string is a word holding its length + 1, its characters and a NUL. A class
// stores only its properties after the four standard ones (species, superClass, -info-,
// name); the reader puts those four back in front.
//
// A property whose value is an address inside the class's own script (a string, a said string
// or an instance) holds nothing another script can use: a subclass or instance there must set
// it itself. Files that have such properties say which: their second version byte is 1 and
// the header grows by the count and offset of an address section, one (class index, property
// index) word pair per address property. Files without any keep the first layout, so files
// written before the section existed read as having no address properties.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/format/ScriptFormat.h"

namespace wf {

/// Bytes before the first section.
inline constexpr std::size_t kObjectFileHeaderSize = 22;
/// Bytes before the first section in a file with an address section.
inline constexpr std::size_t kObjectFileHeaderSizeWithAddresses = 26;
/// The second version byte of a file with an address section.
inline constexpr std::uint8_t kObjectFileAddressVersion = 1;
/// One export: its number and the public instance's or procedure's name.
struct ObjectFileExport {
    std::uint16_t number = 0;
    std::string name;
    bool operator==(const ObjectFileExport&) const = default;
};

/// One property of a class: selector and value.
struct ObjectFileProperty {
    std::uint16_t selector = 0;
    std::uint16_t value = 0;
    /// The value is an address inside the class's script; `value` is then meaningless.
    bool address = false;
    bool operator==(const ObjectFileProperty&) const = default;
};

/// One class of the script.
struct ObjectFileClass {
    std::string name;
    std::uint16_t species = 0;
    std::uint16_t superclass = 0;
    /// Every property, the four standard ones first.
    std::vector<ObjectFileProperty> properties;
    std::vector<std::uint16_t> methods;  ///< method selectors
    bool operator==(const ObjectFileClass&) const = default;
};

/// The object file of one script.
struct ObjectFile {
    std::array<std::uint8_t, 5> version{1, 0, 0, 0, 0};
    std::uint16_t script = 0;
    std::vector<ObjectFileExport> exports;
    std::vector<ObjectFileClass> classes;
    /// Entry i names local variable i; further elements of an array have empty names.
    std::vector<std::string> variables;
    /// Section offsets as read (the writer computes its own).
    std::uint16_t exportsOffset = 0, classesOffset = 0, variablesOffset = 0, addressesOffset = 0;

    /// The name of an export, or "" when there is none with that number.
    std::string ExportName(std::uint16_t number) const;
};

/// The four standard properties of a class with the given species and superclass.
std::vector<ObjectFileProperty> StandardProperties(std::uint16_t species, std::uint16_t superclass);

/// Reads an object file; fails when a read leaves the data.
Valued<ObjectFile> ReadObjectFile(std::span<const std::uint8_t> data);
/// The bytes of an object file (the offsets are laid out afresh). Fails when a count or an
/// offset does not fit in a word, or a class has fewer than the four standard properties.
Valued<std::vector<std::uint8_t>> WriteObjectFile(const ObjectFile& file);
/// The object file with the offsets its written form has (as a reader of it would see them).
ObjectFile WithWrittenOffsets(const ObjectFile& file);

/// Reads an object file from disk: "Unable to open '%s': %s" or "'%s' is corrupt." on
/// failure.
Valued<ObjectFile> LoadObjectFile(const std::filesystem::path& path);

/// Writes an object file to disk, replacing any file there in one step.
Result SaveObjectFile(const std::filesystem::path& path, const ObjectFile& file);

/// The text dump of an object file, for debugging.
std::string DumpObjectFile(const ObjectFile& file);

}  // namespace wf
