#pragma once
// TextResource: the strings a game prints, addressed by (resource number, index). Stored as
// the strings one after another, each followed by one zero byte, with nothing else.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/ByteStream.h"
#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// The strings of a text resource, in order, and where the resource came from.
struct TextResource {
    std::vector<std::string> strings;  ///< each without its terminating zero
    int package = -1;                  ///< -1 for none (saved into package 1)
    int number = kNoNumber;            ///< kNoNumber for none

    /// Reads a text blob, keeping its package and number. Never fails: a last string without
    /// its zero byte is dropped.
    Result Load(const ResourceBlob& blob);
    /// Reads text bytes into `strings`.
    void LoadBytes(std::span<const std::uint8_t> bytes);
    /// Appends each string followed by a zero byte; fails with kInvalidData when the result is
    /// larger than a resource may be (nothing is appended then).
    Result Write(ByteStream& out) const;

    /// Replaces one string; kInvalidArg for an index past the end or a text holding a zero byte.
    Result SetString(std::size_t index, std::string_view text);
    /// The index of the first string equal to the text, or the text appended and its new
    /// index; nothing for a text holding a zero byte (it could not be stored).
    std::optional<std::size_t> FindOrAdd(std::string_view text);
    /// Removes one string; kInvalidArg for an index past the end.
    Result DeleteString(std::size_t index);
    /// Swaps a string with the next one; kFail for the last string or an index past the end.
    Result MoveDown(std::size_t index);
    /// Swaps a string with the previous one; kFail for index 0 or an index past the end.
    Result MoveUp(std::size_t index);
};

/// Turns the escape pairs a user types into characters: backslash n becomes a line feed,
/// backslash t a tab; any other backslash stays as it is.
std::string ConvertTypedEscapes(std::string_view typed);

/// A string as a one-line text for lists and editing: line feed shown as backslash n and tab
/// (drawn by the interpreter as a font glyph, not a tab stop) as backslash t.
std::string EscapeForDisplay(std::string_view text);

}  // namespace wf
