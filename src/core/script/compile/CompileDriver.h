#pragma once
// The compile driver: compiles script files of the open game for the user. It
// loads the game's tables once, parses each source with the grammar of its
// language, gathers the defines of the headers it includes, runs the compiler,
// and on success stores the script resource (with the text resource of its
// resource strings) and writes its object file. A failed compile stores and
// writes nothing, so the previous successful compile stays, and leaves the
// tables as they were before it.
//
// A compile job compiles several scripts (compile all) and stores what compiled once, at its
// end: every resource and the changed tables in one batch, then the object files. Each sync of
// the disk costs milliseconds, so a game of a hundred scripts stored one script at a time
// spends most of its compile waiting for the disk. Within a job, a script's object file is
// offered to the scripts compiled after it before it is on the disk.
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
#include "core/script/compile/ScriptCompiler.h"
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
/// open game; fails with the first table that does not load. A parser vocabulary that
/// cannot be read is left out, with that caveat in the result (HasNews()).
Valued<CompileTables> LoadCompileTables(ResourceMap& map);

/// Writes vocab 996 and 997 back when they changed, and clears their changed
/// flags.
Result SaveChangedTables(ResourceMap& map, CompileTables& tables);

/// Compiles one script source of the game; its diagnostics and the line
/// "Compiling TITLE succeeded." or "failed." go to the log. True on success
/// (everything stored).
bool CompileScriptFile(ResourceMap& map, CompileTables& tables, const std::filesystem::path& source,
                       CompileLog& log);

/// Compiles one script source of the game and stores nothing: the script resource's bytes, or
/// nothing once the failure is in the log. The tables are left as they are.
std::optional<std::vector<std::uint8_t>> CompileSourceBytes(ResourceMap& map,
                                                            const CompileTables& tables,
                                                            const std::filesystem::path& source,
                                                            CompileLog& log);

/// The count line after compiling several scripts: "14 scripts compiled." when all compiled,
/// "13 compiled, 1 failed." when some failed (`compiled` counts only the successes).
std::string CompileCountSummary(int compiled, int failed);

/// Several compilations stored together when the job finishes.
class CompileJob {
  public:
    CompileJob(ResourceMap& map, CompileTables& tables, CompileLog& log)
        : map_(map), tables_(tables), log_(log) {}

    /// Compiles one script source; its diagnostics and "Compiling TITLE succeeded." or
    /// "failed." go to the log. True when it compiled (it is stored by Finish).
    bool Compile(const std::filesystem::path& source);
    /// Stores every script that compiled, with the changed tables, then writes their object
    /// files; fails with the first problem, in words.
    Result Finish();

  private:
    struct Compiled {
        std::filesystem::path objectFile;
        CompileOutput out;
    };
    ResourceMap& map_;
    CompileTables& tables_;
    CompileLog& log_;
    std::vector<Compiled> compiled_;
};

}  // namespace wf
