#pragma once
// Decompiling a whole game into its src folder: every script resource becomes a source file
// named by its game.ini title (a script without one gets the title "scriptNNN", entered in
// game.ini), together with the object file the compiler reads for the scripts that use it, so
// that compiling every script afterwards rebuilds the game in any order. An existing source
// is kept unless the caller asks to replace it.
//
// Every source written is compiled once more and compared with the script it came from; a
// function whose statements compile to other code (a pattern of another compiler read the
// wrong way, say) is written as an assembly block instead, until the script compiles back to
// its own bytes. A script that still differs, or does not compile, is named in the report.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/decompile/Decompiler.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {

class ResourceMap;

/// How a game is decompiled.
struct DecompileGameOptions {
    SourceSyntax syntax = SourceSyntax::Lisp;
    bool replaceSources = false;    ///< write over sources that exist
    std::optional<int> onlyScript;  ///< decompile this script alone (with its object file)
};

/// What decompiling a game did.
struct DecompileGameReport {
    int scripts = 0;    ///< script resources found
    int written = 0;    ///< sources written
    int kept = 0;       ///< sources that existed and were kept
    int failed = 0;     ///< scripts that could not be decompiled
    int functions = 0;  ///< procedures and methods written
    int assembly = 0;   ///< of them, written as assembly blocks
    bool cancelled = false;
    std::vector<std::string> messages;  ///< one line per problem or kept source
};

/// Called before each script with the count done, the total and the script's title; returning
/// false stops before that script.
using DecompileProgress = std::function<bool(int done, int total, const std::string& title)>;

/// Decompiles every script of the open game into its src folder. Fails only when the game's
/// tables cannot be read or nothing can be written; problems of single scripts are reported.
Valued<DecompileGameReport> DecompileGame(ResourceMap& map, const DecompileGameOptions& options,
                                          const DecompileProgress& progress = {});

}  // namespace wf
