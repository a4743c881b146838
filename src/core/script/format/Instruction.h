#pragma once
// One decoded instruction, and the encoder that writes one: both size operands from the
// instruction table, so the listing and the code generator agree on every byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/script/format/InstructionSet.h"

namespace wf {

/// An instruction read from code bytes.
struct Instruction {
    std::uint8_t opcode = 0;
    Op op = Op::Bnot;
    bool byteForm = false;
    int length = 1;        ///< bytes the instruction takes
    int operandCount = 0;  ///< operands up to the first None
    /// Raw operand values as stored (a byte operand zero-extended).
    std::array<std::uint16_t, kMaxOperands> raw{};
    /// Operand values as the interpreter reads them (sign-extended where the table says so).
    std::array<std::uint16_t, kMaxOperands> value{};
    std::array<std::uint8_t, kMaxOperands> size{};
    /// False when the data ended inside the instruction (its operands are then 0).
    bool complete = true;

    const OperationInfo& Info() const { return OperationOf(op); }
    /// The target of a CodeOffset or AddressOffset operand: the next instruction's offset
    /// plus the signed operand, in 16-bit arithmetic.
    std::uint16_t Target(std::size_t address, int operand) const;
};

/// Decodes the instruction at `pos` of `data` (pos must be inside the data).
Instruction DecodeInstruction(std::span<const std::uint8_t> data, std::size_t pos);

/// Appends an instruction: the opcode byte of `op` in the given form, then each operand in
/// the width its kind takes. Missing operands are written as 0.
void EncodeInstruction(std::vector<std::uint8_t>& out, Op op, bool byteForm,
                       std::initializer_list<std::uint16_t> operands = {});

}  // namespace wf
