#pragma once
// The compiler: one script's syntax tree in, the script resource, its object
// file and the texts of its resource strings out, with every problem reported
// to a CompileLog.
//
// A compilation runs in phases: the pre-scan resolves the script number and the
// defines and collects strings and said strings; classes get their species and
// property lists; code is generated for every procedure and then every method;
// the resource is laid out. Problems never stop a compilation early, so one
// pass reports every error of a script; the output is only to be stored when
// `ok` is set.
//
// Where the interpreter needs more than the language shows, the compiler
// provides it: the even opcode byte of operand-less instructions, send frame
// sizes that count every pushed word but those of &rest, array stores through
// the accumulator-indexed form, a `toss` for a break out of a switch, stores of
// 0 into temporaries declared with 0, and the species and superclass words of
// root classes and instances.
//
// A room (an instance of the class Rm or one below it) whose `picture` names a pic the game
// does not have is warned of: it compiles, but the interpreter stops when the room is entered.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/compile/CompileResult.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/parse/ScriptSyntaxTree.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/SelectorTable.h"

namespace wf {

/// Highest script number plus one.
inline constexpr int kScriptNumberLimit = 1000;

/// Reads the object file of a script named by its title (as written in `use`).
using ObjectFileLoader = std::function<Valued<ObjectFile>(const std::string& title)>;

/// What one compilation reads and the tables it may extend.
struct CompileInput {
    const Script* script = nullptr;      ///< read only: the compile leaves it as it is
    SelectorTable* selectors = nullptr;  ///< new selector names are appended
    const KernelTable* kernels = nullptr;
    ClassTable* classes = nullptr;       ///< new classes get species
    const ParserVocab* vocab = nullptr;  ///< none: every said word is unknown
    /// The defines of the headers the script includes.
    std::map<std::string, std::uint16_t, std::less<>> headerDefines;
    ObjectFileLoader loadObjectFile;
    /// The title of a script whose object file offers a name that this script does not know
    /// ("main" for a global variable of script 0), to suggest the missing `use`; may be empty.
    std::function<std::optional<std::string>(const std::string& name)> findExporter;
    /// Whether the game has the pic of a number, to warn of a room whose picture it lacks;
    /// may be empty (no such warning).
    std::function<bool(int number)> hasPic;
};

/// What one compilation produced.
struct CompileOutput {
    bool ok = false;
    std::uint16_t scriptNumber = 0;
    std::vector<std::uint8_t> resource;        ///< the script resource
    ObjectFile objectFile;                     ///< the script's .sco contents
    std::vector<std::string> resourceStrings;  ///< the text resource, in first-use order
};

/// Compiles one script; diagnostics go to the log with the script's file path.
CompileOutput CompileScript(const CompileInput& input, CompileLog& log);

}  // namespace wf
