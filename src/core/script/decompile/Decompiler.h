#pragma once
// Decompiler: a compiled script back into a syntax tree that the compiler turns into the same
// script, so that a game whose sources are lost can be edited again.
//
// A script's objects and classes come back with their property values (numbers, strings, said
// strings written as words of the parser vocabulary, instances of the script), its local
// variables with their initial values, its synonyms, and its procedures and methods with their
// code decompiled one function at a time (FunctionDecompiler). Names come from the game:
// selectors, kernel functions and classes from its tables, global variables and public
// procedures from the object files it has; what has no name gets one that the source then
// uses consistently (`local3`, `temp0`, `param1`, `proc12_1` for export 1 of script 12).
//
// Everything is laid out the way the compiler lays it out: procedures in code order before the
// classes and instances, these in the order of their code, a temporary for every store the
// compiler makes when a function starts. A function whose code reads as no statement that the
// compiler would write the same way is written as an assembly block, which it assembles as it
// stands. The object file the compiler will write for the source is built alongside, so that a
// whole game can be written out and compiled back in any order.
//
// Any bytes give a script or a failure that names the script and the offset.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/parse/ScriptSyntaxTree.h"
#include "core/script/read/CompiledScript.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/SelectorTable.h"

namespace wf {

class ResourceMap;

/// What the decompiler reads besides the script itself.
struct DecompileSources {
    SelectorTable selectors;
    KernelTable kernels;
    ClassTable classes;
    std::optional<ParserVocab> vocab;
    /// The compiled script of a number, or nothing when the game has none that reads.
    std::function<std::optional<CompiledScript>(std::uint16_t)> loadScript;
    /// The object file of a script, when the game has one; its names are kept.
    std::function<std::optional<ObjectFile>(std::uint16_t)> loadObjectFile;
    /// The title of a script: its source file name and what `use` names.
    std::function<std::string(std::uint16_t)> scriptTitle;
    /// The source is for the C++ syntax, which writes some sends differently.
    bool forCppSyntax = false;
};

/// How one script came back.
struct DecompileReport {
    int functions = 0;  ///< procedures and methods
    int assembly = 0;   ///< of them, written as assembly blocks
    /// What will not compile back to the same bytes, or was written as assembly, and why.
    std::vector<std::string> notes;
};

/// One decompiled script.
struct DecompiledScript {
    std::unique_ptr<Script> tree;
    ObjectFile objectFile;  ///< what compiling the tree writes, for the scripts that use it
    DecompileReport report;
    /// The code of each procedure and method: first offset -> offset after its last byte.
    std::map<std::uint16_t, std::uint32_t> functionCode;
};

/// Decompiles the scripts of one game; keeps what it learnt of each script it read.
class Decompiler {
  public:
    explicit Decompiler(DecompileSources sources);
    ~Decompiler();
    Decompiler(const Decompiler&) = delete;
    Decompiler& operator=(const Decompiler&) = delete;

    /// Decompiles script `number` of the game.
    Valued<DecompiledScript> Decompile(std::uint16_t number);
    /// Decompiles a script read elsewhere (its number is `script.number`).
    Valued<DecompiledScript> Decompile(const CompiledScript& script);
    /// From now on writes the function at code offset `start` of script `number` as an
    /// assembly block (its statements were found not to compile back to the same code).
    void WriteAsAssembly(std::uint16_t number, std::uint16_t start);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The title a script's source gets: its game.ini name, or "scriptNNN" when it has none.
std::string DecompiledScriptTitle(ResourceMap& map, int number);

/// The tables, vocabulary, scripts, object files and titles of the open game.
Valued<DecompileSources> LoadDecompileSources(ResourceMap& map);

}  // namespace wf
