#pragma once
// The symbol resolver of the script editor: what the word at a position of a script is (the
// hover tip) and where it is defined (Go to definition).
//
// The resolver parses the editor's text from its start up to the end of the word with the
// script's grammar and looks at what the parse was building when it got there: the class or
// instance, the function, the send and the word itself. It then looks the word up, in this
// order, as a class name in a class header, a selector of the send's receiver, a define, a
// procedure, a kernel function, a temporary, parameter, script or global variable, a property
// of the class being built, and an instance of the script. Names of the game come from a
// BrowseSnapshot, which the caller takes from the class browser; the query holds nothing but
// that snapshot, so it never waits for a build and never blocks the browser.

#include <filesystem>
#include <string>

#include "core/browse/BrowseSnapshot.h"
#include "core/browse/SourceText.h"

namespace wf {

/// What the resolver found.
struct SymbolInfo {
    /// The text shown to the user; empty when nothing was found.
    std::string tipText;
    /// The name shown in "Go to definition: %s"; empty when there is no place to go to.
    std::string definitionName;
    /// The file holding the definition (and its title, the file name shown to the user).
    std::filesystem::path definitionFile;
    std::string definitionTitle;
    /// The 0-based line of the definition.
    int definitionLine = 0;

    bool Found() const { return !tipText.empty(); }
    bool HasDefinition() const { return !definitionName.empty(); }
};

/// Resolves the word that ends at (line, column) (0-based; pass WordEnd of the position under
/// the mouse). Empty when the snapshot is empty or the word is found nowhere.
SymbolInfo ResolveSymbolAt(const BrowseSnapshot& browser, const SourceText& source, int line,
                           int column);

/// The hover tip of a class: its header, own properties with their values and own methods'
/// signatures, shown whole however long.
std::string ClassDescription(const ClassDefinition& definition);

/// A function's signature: "name(param param ...)".
std::string FunctionSignature(const FunctionDefinition& function);

}  // namespace wf
