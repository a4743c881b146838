#pragma once
// Parsing a script or header: the entry points the compiler, the class browser, the editor
// services and the command line all use. A parse either fills the `Script` or fails with the
// error that got furthest into the text.

#include <memory>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/script/parse/ScriptSyntaxTree.h"
#include "core/script/parse/SourceStream.h"

namespace wf {

/// How a text is parsed.
struct ParseOptions {
    ScriptLanguage language = ScriptLanguage::Lisp;
    bool header = false;       ///< a header: includes and defines only
    bool allowBraces = false;  ///< Lisp syntax: a `{...}` text is also a value
    /// Remember each rule's match per place, so that unfinished text parses in linear time
    /// (off only to compare or to measure).
    bool memoise = true;
};

/// Where and why a parse failed.
struct ParseError {
    std::string message;  ///< the furthest error (may be empty)
    int line = 0;         ///< 1-based
    int column = 0;       ///< 0-based
    /// For an error at the end of the text: the bracket of the form most likely left open, and
    /// where it is (1-based line, 0-based column); 0 when there is none.
    char openBracket = 0;
    int openLine = 0;
    int openColumn = 0;

    /// The message, followed by where the form left open began when there is one.
    std::string Text() const;
    /// The output pane's line: "  [Error]: TEXT  Line: L, col: C".
    std::string OutputLine() const;
};

/// A parsed script, or the failure and its furthest error.
struct ParsedScript {
    Result result;
    std::unique_ptr<Script> script;  ///< set on success
    ParseError error;                ///< set on failure
};

/// Parses the lines of `source` into `script` (filled in place; discard it on failure).
/// Returns success, or a failure whose `error` holds the furthest error.
Result ParseInto(const LineSource& source, Script& script, const ParseOptions& options,
                 ParseError* error = nullptr);

/// Parses a whole text held in memory.
ParsedScript ParseText(std::string_view text, const ParseOptions& options);

/// The options for a file by its name: ".scp" in the name is C++ syntax, a ".sh" file a header.
ParseOptions OptionsForFile(std::string_view fileName, bool allowBraces);

}  // namespace wf
