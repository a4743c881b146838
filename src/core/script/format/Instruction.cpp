/*
 * Decodes one instruction from code bytes and encodes one into them, sizing every operand from the
 * instruction table.
 */
#include "core/script/format/Instruction.h"

namespace wf {

std::uint16_t Instruction::Target(std::size_t address, int operand) const {
    std::uint16_t distance = raw[operand];
    // A byte distance is sign-extended whatever the table says: at address 0x10 with length 2,
    // byte ff gives 0x10 + 2 - 1 = 0x11.
    if (size[operand] == 1)
        distance = static_cast<std::uint16_t>(static_cast<std::int8_t>(distance));
    return static_cast<std::uint16_t>(address + length + distance);
}

Instruction DecodeInstruction(std::span<const std::uint8_t> data, std::size_t pos) {
    Instruction in;
    in.opcode = data[pos];
    in.op = OperationOfOpcode(in.opcode);
    in.byteForm = IsByteForm(in.opcode);
    in.length = InstructionLength(in.opcode);
    in.operandCount = OperandCount(in.op);
    // A truncated instruction returns with complete false and raw, value and size all left zero.
    if (data.size() - pos < static_cast<std::size_t>(in.length)) {
        in.complete = false;
        return in;
    }
    const OperationInfo& info = in.Info();
    std::size_t at = pos + 1;
    for (int i = 0; i < in.operandCount; ++i) {
        const int size = OperandSize(info.operands[i], in.byteForm);
        in.size[i] = static_cast<std::uint8_t>(size);
        if (size == 1) {
            in.raw[i] = data[at];
            // Bit i of the row's mask selects sign extension for operand i, so ldi ff reads as
            // 0xffff while raw keeps 0xff.
            const bool extend = (info.signedByteOperands >> i) & 1;
            in.value[i] =
                extend ? static_cast<std::uint16_t>(static_cast<std::int8_t>(data[at])) : in.raw[i];
        } else {
            in.raw[i] = static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
            in.value[i] = in.raw[i];
        }
        at += static_cast<std::size_t>(size);
    }
    return in;
}

void EncodeInstruction(std::vector<std::uint8_t>& out, Op op, bool byteForm,
                       std::initializer_list<std::uint16_t> operands) {
    out.push_back(Opcode(op, byteForm));
    const OperationInfo& info = OperationOf(op);
    auto it = operands.begin();
    for (OperandKind kind : info.operands) {
        const int size = OperandSize(kind, byteForm);
        // Stops at the first None; extra values in the list are ignored.
        if (size == 0) break;
        const std::uint16_t v = it != operands.end() ? *it++ : 0;
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        if (size == 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
}

}  // namespace wf
