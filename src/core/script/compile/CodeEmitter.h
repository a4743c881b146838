#pragma once
// CodeEmitter: the one place where the compiler meets the instruction table. Code generation
// names operations (Op) and gives operand values, labels and data items; the emitter takes
// each operand's form from the table and appends the instruction to the code list, which
// never needs to know what an opcode means.

#include <cstdint>
#include <initializer_list>

#include "core/script/compile/CodeList.h"
#include "core/script/format/InstructionSet.h"

namespace wf {

/// Appends instructions named by operation to a code list.
class CodeEmitter {
  public:
    explicit CodeEmitter(CodeList& code) : code_(code) {}

    /// Appends an instruction; each operand's form comes from the instruction table (values
    /// given for CodeOffset or AddressOffset operands must be labels or items). Returns its
    /// index.
    std::size_t Emit(Op op, std::initializer_list<CodeOperand> operands,
                     std::uint32_t position = 0);
    /// Replaces an instruction emitted earlier (an argument-count placeholder).
    void Replace(std::size_t index, Op op, std::initializer_list<CodeOperand> operands);

    /// Replaces a placeholder with the push of a constant (push0, push1, push2, pushi).
    void ReplaceWithPush(std::size_t index, std::uint16_t value);
    /// A constant into the accumulator (ldi) or onto the stack (push0, push1, push2, pushi).
    void Constant(std::uint16_t value, bool toStack, std::uint32_t position = 0);
    /// A variable instruction: load, store, increment or decrement of a global, local,
    /// temporary or parameter, by the accumulator's index or not, through the stack or not.
    void Variable(VariableAction action, VariableClass varClass, std::uint16_t index, bool indexed,
                  bool stack, std::uint32_t position = 0);

    CodeList& Code() { return code_; }

  private:
    CodeList& code_;
};

/// The operation number of an operation, as the code list stores it.
constexpr std::uint8_t OperationNumber(Op op) {
    return static_cast<std::uint8_t>(op);
}

}  // namespace wf
