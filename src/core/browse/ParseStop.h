#pragma once
// Parsing an editor's text up to a position and catching what the parse was building when it
// got there: the word it was reading, the class or instance, the function and the send. The
// resolver and completion both start from this.

#include <optional>
#include <string>
#include <vector>

#include "core/browse/SourceText.h"
#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

/// What the parse was building at the stop position.
struct StopState {
    bool reached = false;
    /// The token register: the word being read (or the last one read).
    std::string token;
    /// The class or instance being built.
    bool inClass = false;
    bool classIsInstance = false;
    std::string className;
    std::string superclass;
    /// The method or procedure being built.
    bool inFunction = false;
    std::vector<std::string> parameters;
    std::vector<std::string> temporaries;
    /// The send being built: its object's name (or its variable's name).
    bool inSend = false;
    std::string sendObject;
    /// The partial tree of the parse (everything completed before the stop).
    std::shared_ptr<Script> script;
};

/// Parses `source` up to (line, column) and returns the state at the first moment the parse
/// reached that position while its token was `word` (any token when `word` is empty; when no
/// moment had that token, the first moment of all).
StopState ParseToStop(const SourceText& source, int line, int column, const std::string& word);

}  // namespace wf

namespace wf {

class BrowseSnapshot;

/// The script the stopped parse stands for: the browser's copy by the number the text gives,
/// else by the source's path, else the partial tree of the parse itself (a new script).
const Script* ScriptOfStop(const BrowseSnapshot& browser, const StopState& at,
                           const SourceText& source);

/// The class a send's object stands for: C's name for self, its superclass for super, an
/// instance of `script` by name, the class of a known global object (gEgo is an Ego), else
/// the object's own name; empty when there is no send or no class to name.
std::string ReceiverClass(const StopState& at, const Script* script);

}  // namespace wf
