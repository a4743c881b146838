#pragma once
// FunctionDecompiler: the code of one procedure or method back into statements.
//
// The code is read the way the compiler writes it. Straight-line code is followed with a
// symbolic accumulator and stack: a load puts a value in the accumulator, a push moves it onto
// the stack, an operation, call or send takes its operands from there and leaves an expression
// in the accumulator, and a value the next instruction does not use becomes a statement.
// Branches are read as the shapes the compiler gives `if`/`else`, `while`, `do`, `switch`,
// `and`/`or` conditions and `break`: a condition is a run of tests whose branches go where the
// compiler would send them for some choice of `and` and `or`; a loop is code that a later
// branch returns to. Whatever does not read as one of these shapes, or would not compile back
// to the same instructions, makes the whole function an assembly block, which always does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/script/format/InstructionSet.h"
#include "core/script/parse/ScriptSyntaxTree.h"
#include "core/script/read/CompiledScript.h"

namespace wf {

/// What a function's code refers to, named.
struct FunctionNames {
    /// The procedure starting at a code offset ("" when none does).
    std::function<std::string(std::uint16_t offset)> procedureAt;
    /// The name of a global or local variable and the element it is of a declared array:
    /// (name, element); an empty name when there is none.
    std::function<std::pair<std::string, std::uint16_t>(VariableClass, std::uint16_t)> variable;
    std::function<std::string(std::uint16_t)> selector;  ///< "" when unknown
    std::function<std::string(std::uint16_t)> kernel;    ///< "" when unknown
    std::function<std::string(std::uint16_t species)> className;
    std::function<std::string(std::uint16_t exportNumber)> scriptZeroExport;
    std::function<std::string(std::uint16_t script, std::uint16_t exportNumber)> externalExport;
    /// The value an address stands for: a string, a said string or an instance (a Token).
    std::function<std::optional<ValueFields>(std::uint16_t address)> address;
};

/// The function being decompiled: its code and the object it belongs to.
struct FunctionCode {
    const CompiledScript* script = nullptr;
    std::uint16_t start = 0;  ///< offset of the first instruction
    std::uint32_t end = 0;    ///< offset after the last byte
    /// Every property selector of the owning object, the standard four first (empty for a
    /// procedure).
    std::vector<std::uint16_t> properties;
    bool inObject = false;
    std::uint16_t superSpecies = 0;  ///< what `super` names in the owning object
    /// Sends of several selectors name their object by an expression: the C++ syntax writes a
    /// send to a name as one statement per selector, which would be several sends.
    bool chainSends = false;
    /// Code offsets where functions start (for `call` targets inside an assembly block).
    const std::vector<std::uint16_t>* functionStarts = nullptr;
};

/// One decompiled function.
struct DecompiledFunction {
    bool ok = false;          ///< false: the code could not be read at all (see `problem`)
    bool asAssembly = false;  ///< the body is one assembly block
    std::string problem;      ///< why, with the offset, when not ok or written as assembly
    std::vector<std::string> parameters;
    std::vector<std::unique_ptr<VariableDeclaration>> temporaries;
    std::vector<PropertyValue> temporaryValues;
    StatementList body;
};

/// Decompiles the code in [start, end) of a script.
DecompiledFunction DecompileFunction(const FunctionCode& code, const FunctionNames& names);

/// The function as one assembly block (used when it reads as nothing else).
DecompiledFunction AssembleFunction(const FunctionCode& code, const FunctionNames& names);

}  // namespace wf
