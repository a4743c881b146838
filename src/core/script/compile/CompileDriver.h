#pragma once
// The compile driver: compiles script files of the open game for the user. It
// loads the game's tables once, parses each source with the grammar of its
// language, gathers the defines of the headers it includes, runs the compiler,
// and on success stores the script resource (with the text resource of its
// resource strings) and writes its object file. A failed compile stores and
// writes nothing, so the previous successful compile stays, and leaves the
// tables as they were before it.
//
// The compile lock serialises compilations with everything else that reads the
// same object files and tables (the class browser's build); it is a
// process-wide recursive lock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/ResourceMap.h"
#include "core/script/compile/CompileResult.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/SelectorTable.h"

namespace wf {

/// The process-wide compile lock.
std::recursive_mutex& CompileLock();

/// The game tables a run of compilations shares and extends.
struct CompileTables {
    SelectorTable selectors;
    KernelTable kernels;
    ClassTable classes;
    std::optional<ParserVocab> vocab;  ///< none when the game has no vocab 000
};

/// Loads the selector, kernel and class tables and the parser vocabulary of the
/// open game; fails with the first table that does not load.
Valued<CompileTables> LoadCompileTables(ResourceMap& map);

/// Writes vocab 996 and 997 back when they changed, and clears their changed
/// flags.
Result SaveChangedTables(ResourceMap& map, CompileTables& tables);

/// Compiles one script source of the game; its diagnostics and the line
/// "Compiling TITLE succeeded." or "failed." go to the log. True on success
/// (everything stored).
bool CompileScriptFile(ResourceMap& map, CompileTables& tables, const std::filesystem::path& source,
                       CompileLog& log);

}  // namespace wf
