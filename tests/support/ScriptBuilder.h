#pragma once
// ScriptBuilder: lays out script resources block by block for tests (and the compiler's
// tests), with the offsets of what it placed, so fixtures can point code at strings and
// objects. SampleScript builds a whole script of the usual shape for listings and benchmarks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/script/read/CompiledScript.h"

namespace wf::test {

/// Builds a script resource one block at a time.
class ScriptBuilder {
  public:
    /// A script of the usual form; with `earlyLocals`, one that starts with a local-variable
    /// count word as early interpreters' scripts do.
    explicit ScriptBuilder(std::optional<std::uint16_t> earlyLocals = std::nullopt);

    /// Offset the next block starts at.
    std::size_t Offset() const { return bytes_.size(); }
    /// Appends a block (header and body) and returns its start.
    std::size_t Block(ScriptBlockType type, const std::vector<std::uint8_t>& body);
    /// Appends a block with a given size word, whatever the body's length.
    std::size_t RawBlock(std::uint16_t type, std::uint16_t size,
                         const std::vector<std::uint8_t>& body);
    /// A Strings block; returns each string's offset.
    std::vector<std::uint16_t> Strings(const std::vector<std::string>& texts);
    /// A Code block; returns the offset of its first code byte.
    std::uint16_t Code(const std::vector<std::uint8_t>& code);

    /// An object or class body.
    struct ObjectBlock {
        bool isClass = false;
        std::vector<std::uint16_t> values;     ///< property values (species, super, info, name...)
        std::vector<std::uint16_t> selectors;  ///< classes: one per value
        std::vector<std::pair<std::uint16_t, std::uint16_t>> methods;  ///< selector, code offset
    };
    /// An Object or Class block; returns the object's address (block start + 12).
    std::uint16_t Object(const ObjectBlock& object);
    /// An Exports block.
    void Exports(const std::vector<std::uint16_t>& entries);
    /// A Locals block.
    void Locals(const std::vector<std::uint16_t>& values);
    /// A Synonyms block of (word group, synonym group) pairs.
    void Synonyms(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs);
    /// A Said block of raw said bytes; returns the offset of its first byte.
    std::uint16_t Said(const std::vector<std::uint8_t>& bytes);

    /// Overwrites a word placed earlier.
    void PatchWord(std::size_t at, std::uint16_t value);
    /// The resource bytes with the End word appended.
    std::vector<std::uint8_t> Finish() const;

  private:
    std::vector<std::uint8_t> bytes_;
};

/// Words as little-endian bytes.
std::vector<std::uint8_t> WordBytes(const std::vector<std::uint16_t>& words);

/// A script of the usual shape: `classes` classes of species firstSpecies.. (super 0xFFFF for
/// the first, else the previous one) and one instance, each with two methods; strings, a said
/// string, locals, exports of the instance and a procedure, and code that uses every operand
/// kind. Selector numbers stay below 40 and kernel numbers below 20.
std::vector<std::uint8_t> SampleScript(int classes, std::uint16_t firstSpecies, int codeRepeat = 1);

}  // namespace wf::test
