#pragma once
// Completion candidates and the parameter tip of the script editor, computed from the text
// before the caret and a BrowseSnapshot (never waiting for a build).
//
// In a send the candidates are the selectors (methods, then properties) of the receiver's
// class; elsewhere they are the temporaries and parameters of the function at the caret, the
// script's variables, the game's globals, procedures, classes, defines and kernel functions,
// in that order. Only names that start with the word already typed (ignoring case) are kept;
// a name is offered once.

#include <optional>
#include <string>
#include <vector>

#include "core/browse/BrowseSnapshot.h"
#include "core/browse/SourceText.h"

namespace wf {

/// What a candidate is (the completion list shows an icon for each).
enum class CompletionKind {
    Method,
    Property,
    Temporary,
    Parameter,
    Local,
    Global,
    Procedure,
    Class,
    Instance,
    Define,
    Kernel,
};

/// One candidate.
struct Completion {
    std::string text;
    CompletionKind kind = CompletionKind::Define;
};

/// The candidates at a caret and the word they would replace.
struct CompletionList {
    /// The typed part of the word before the caret (may be empty).
    std::string prefix;
    /// The column where that word starts; an accepted entry replaces [startColumn, caret).
    int startColumn = 0;
    std::vector<Completion> items;
};

/// The candidates at the caret (line, column), 0-based.
CompletionList CompletionsAt(const BrowseSnapshot& browser, const SourceText& source, int line,
                             int column);

/// A parameter tip in three pieces, for a tip that draws the middle one in bold: the text
/// before the current parameter, the current parameter, and the rest.
struct ParameterTip {
    std::string before;
    std::string current;
    std::string after;

    std::string Text() const { return before + current + after; }
};

/// The parameter tip for the kernel call or procedure call the caret is in (the innermost
/// one); nothing when the caret is not inside the arguments of one.
std::optional<ParameterTip> ParameterTipAt(const BrowseSnapshot& browser, const SourceText& source,
                                           int line, int column);

}  // namespace wf
