#pragma once
// SourceText: the text of an editor's script as the resolver and completion read it, and the
// small text helpers the editor uses to find the word under the mouse or the caret.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/ScriptLanguage.h"

namespace wf {

/// A script's text as it stands in its editor.
struct SourceText {
    /// The whole text; lines end with "\n" or "\r\n".
    std::string_view text;
    /// The file it belongs to (finds the browser's copy when the text names no number).
    std::filesystem::path path;
    ScriptLanguage language = ScriptLanguage::Lisp;
    /// Lisp syntax: `{...}` texts are values.
    bool allowBraces = false;
};

/// True for the characters of a word: letters, digits and `_`.
bool IsWordChar(char c);

/// The column just after the word at `column` of a line (moving right over word characters);
/// `column` itself when no word character is there.
int WordEnd(std::string_view line, int column);

/// The column where the word ending at `column` starts.
int WordStart(std::string_view line, int column);

/// The include file name at `column` of a line: the text between double quotes around the
/// position when it is a name followed by ".sh" (either case), the quote not in column 0;
/// empty otherwise. Never reads past the line's end.
std::string IncludeFileAt(std::string_view line, int column);

/// Line `index` (0-based) of a text, without its line end; empty past the end.
std::string_view LineOf(std::string_view text, int index);

}  // namespace wf
