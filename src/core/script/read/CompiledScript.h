#pragma once
// CompiledScript: an SCI0 script resource read into its blocks. The resource is a chain of
// blocks, each a type word, a size word (header included, at least 4) and a body; a type word
// of 0 ends the chain. Objects and classes, code, strings, said strings, synonyms, exports and
// local variables are kept; relocation and unknown blocks are skipped.
//
// Real games add three things the reader copes with: scripts of early interpreters start with
// a word that counts the local variables, with the blocks from byte 2 (their locals start at
// 0); a script may hold two exports blocks, of which the interpreter uses the last; and an
// object is known by its address, the offset of its first property value (block start + 12).
//
// The reader is total: any bytes give a script or a failure, never a read outside the data.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/format/ScriptFormat.h"
#include "core/script/read/ScriptNames.h"

namespace wf {

class ResourceMap;

/// Longest piece a C string read takes, terminator included.
inline constexpr std::size_t kMaxCStringRead = 200;

/// One instance or class of a script.
struct ScriptObject {
    bool isInstance = true;
    std::uint16_t blockStart = 0;  ///< offset of the block's type word
    std::uint16_t bodyOffset = 0;  ///< offset of the magic word (block start + 4)
    std::uint16_t address = 0;     ///< offset of the first property value (block start + 12)
    std::uint16_t species = 0;     ///< property 0 (0 with fewer than 3 properties)
    std::uint16_t superclass = 0;  ///< property 1
    std::uint16_t info = 0;        ///< property 2, the -info- word
    std::string name;              ///< the string property 3 points at, if any
    std::vector<std::uint16_t> propertyValues;
    std::vector<std::uint16_t> propertySelectors;  ///< classes only
    std::vector<std::uint16_t> methodSelectors;
    std::vector<std::uint16_t> methodOffsets;

    /// The name of the property at a byte offset into the object's properties, through the
    /// property selectors of the object's species; "BULLSHIT" when there is none.
    std::string PropertyName(const ScriptNames& names, std::uint16_t byteOffset) const;
};

/// The offsets [start, end) of one code block's body.
struct CodeRange {
    std::uint16_t start = 0;
    std::uint32_t end = 0;
};

/// One token of a said string: an operator byte (0xF0..0xFE) or a word group. The flag keeps
/// word groups 0xF0..0xFE apart from the operators with the same value.
struct SaidToken {
    bool isOperator = false;
    std::uint16_t value = 0;
    bool operator==(const SaidToken&) const = default;
};

/// One said string: its tokens and its offset.
struct SaidString {
    std::uint16_t offset = 0;
    std::vector<SaidToken> tokens;
};

/// A string of the Strings blocks and its offset.
struct ScriptString {
    std::uint16_t offset = 0;
    std::string text;
};

/// A script resource read into its blocks.
struct CompiledScript {
    int number = -1;
    std::vector<std::uint8_t> bytes;  ///< the whole resource data
    bool early = false;               ///< started with a local-variable count word
    std::vector<ScriptObject> objects;
    std::vector<std::uint16_t> exports;  ///< entries of the last exports block
    int exportsBlocks = 0;
    std::vector<ScriptString> strings;
    std::vector<SaidString> saids;
    std::vector<std::string> saidTexts;  ///< filled by the disassembly
    std::map<std::uint16_t, std::uint16_t> synonyms;
    std::vector<std::uint16_t> locals;
    std::vector<CodeRange> codeRanges;
    bool preloadText = false;

    /// True when an offset lies in a code block's body.
    bool IsCodeOffset(std::uint32_t offset) const;
    /// The code range holding an offset.
    const CodeRange* CodeRangeOf(std::uint32_t offset) const;
    /// What an address refers to: a string's text, a said string's text, or an object's name
    /// (for its address); else "".
    std::string DescribeOffset(std::uint16_t offset) const;
};

/// Reads a script resource. On failure the script holds the blocks read before the one that
/// failed, and the result says where.
Result ReadCompiledScript(std::span<const std::uint8_t> data, CompiledScript& out);

/// Reads script resource `number` of the open game (its current copy).
Valued<CompiledScript> LoadCompiledScript(ResourceMap& map, int number);

}  // namespace wf
