#pragma once
// ScriptLayout: writes the blocks of an SCI0 script resource from what a compilation
// produced, in the order synonyms, exports, code, strings, said strings, classes, objects,
// locals, relocation and the end marker.
//
// Every word that holds an address inside the script gets a relocation entry: the name of
// every object, and every property or local variable whose value is a string, a said string
// or an instance of this script. The interpreter turns only those words into pointers when it
// loads the script; an unrelocated string would reach a kernel call as a plain number.
// Addresses in code (lofsa/lofss) are relative and need no entry; they are fixed up here once
// every string, said string and object has its place.
//
// A class's species is its own number and its superclass's species is 0xFFFF for a root
// class; an instance's species and superclass are both the species of its class. The caller
// supplies those numbers; the layout writes what it is given.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/script/compile/CodeList.h"

namespace wf {

/// The superclass species of a class that has none.
inline constexpr std::uint16_t kNoSuperClass = 0xFFFF;
/// Largest script resource: every offset inside it is a 16-bit word.
inline constexpr std::size_t kMaxScriptSize = 0xFFFF;

/// What a property or a local variable holds.
struct LayoutValue {
    enum class Kind : std::uint8_t { Number, String, Said, Object };
    Kind kind = Kind::Number;
    std::uint16_t number = 0;  ///< for Number
    std::string text;          ///< the string or said text, or the instance's name

    static LayoutValue Of(std::uint16_t n) { return {Kind::Number, n, {}}; }
    static LayoutValue String(std::string s) { return {Kind::String, 0, std::move(s)}; }
    static LayoutValue Said(std::string s) { return {Kind::Said, 0, std::move(s)}; }
    static LayoutValue Object(std::string name) { return {Kind::Object, 0, std::move(name)}; }
};

/// One property after the four standard ones.
struct LayoutProperty {
    std::uint16_t selector = 0;
    LayoutValue value;
    /// Inherited from a class of another script, where the value is an address: nothing this
    /// script can write (the compiler reports it unless the property is given a value).
    bool foreignAddress = false;
};

/// One method: its selector and the label of its first instruction.
struct LayoutMethod {
    std::uint16_t selector = 0;
    Label entry;
};

/// A class or an instance to be written as a block.
struct LayoutObject {
    std::string name;
    bool isPublic = false;  ///< instances only: gets an export entry
    std::uint16_t species = 0;
    std::uint16_t superClass = kNoSuperClass;
    std::vector<LayoutProperty> properties;  ///< after species, superClass, -info- and name
    std::vector<LayoutMethod> methods;
};

/// What code refers to through lofsa/lofss: item key i of the code list is codeItems[i].
struct LayoutItem {
    enum class Kind : std::uint8_t { String, Said, Object };
    Kind kind = Kind::String;
    std::string text;  ///< the string or said text, or the instance's name
};

/// Everything one script resource is made from.
struct ScriptLayoutInput {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> synonyms;  ///< word, replacement
    std::vector<LayoutObject> classes;                              ///< in source order
    std::vector<LayoutObject> instances;                            ///< in source order
    std::vector<Label> publicProcedures;  ///< exported after the public instances
    std::vector<LayoutItem> codeItems;
    std::map<std::string, std::vector<std::uint8_t>> saids;  ///< every said text, encoded
    bool hasLocals = false;  ///< the script declares variables (a locals block is written)
    std::vector<LayoutValue> locals;
};

/// A problem of the layout; at a source position when it comes from an instruction.
struct LayoutProblem {
    std::uint32_t position = 0;
    std::string message;
};

/// The script resource and what was learnt while writing it.
struct ScriptLayoutResult {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> relocations;          ///< as written in the relocation block
    std::map<std::string, std::uint16_t> addresses;  ///< object name -> address
    std::vector<LayoutProblem> problems;             ///< the resource is unusable when any
};

/// Lays out the script resource. `code` is sized here (CodeList::Layout).
ScriptLayoutResult LayOutScript(const ScriptLayoutInput& input, CodeList& code);

}  // namespace wf
