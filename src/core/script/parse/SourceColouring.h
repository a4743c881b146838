#pragma once
// Colouring of script source, one line at a time, for the script editor. Both syntaxes are
// coloured alike: comments, double-quoted strings, said strings, brace strings (Lisp syntax
// with brace strings allowed only), numbers, `#selector` words and the words the syntax's
// grammar reads as keywords (the keyword table's, so colour and grammar never disagree). A line is
// coloured from the state the line before it carries: a block comment runs on to the next line, and
// so does anything on a line that ends with a backslash.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/ScriptLanguage.h"

namespace wf {

/// What a stretch of source is coloured as.
enum class SourceColour : std::uint8_t {
    Normal,
    Keyword,
    Comment,
    Number,
    String,
    BraceString,
    Selector,
    SaidString,
};

/// A colour that starts at a byte of the line and runs to the next block or the line's end.
struct ColourBlock {
    std::size_t column = 0;
    SourceColour colour = SourceColour::Normal;
};

/// The state one line hands to the next (a set of the flags below).
using LineColourState = std::uint8_t;
inline constexpr LineColourState kInLineComment = 1;
inline constexpr LineColourState kInBlockComment = 4;
inline constexpr LineColourState kInString = 8;
inline constexpr LineColourState kInSaidString = 16;
inline constexpr LineColourState kInBraceString = 32;

/// Colours one line (without its line break) of `syntax` starting in `carried`; fills `blocks`
/// in ascending column order and returns the state for the next line. `braceStrings` lets `{`
/// open a brace string (the Lisp syntax with brace strings allowed).
LineColourState ColourLine(LineColourState carried, std::string_view line, ScriptLanguage syntax,
                           bool braceStrings, std::vector<ColourBlock>& blocks);

}  // namespace wf
