/*
 * Emits instructions into code_ by operation: the operands' forms are set from the instruction
 * table before the operands are appended or written over an existing instruction. Constant,
 * ReplaceWithPush and Variable pick the operation for common cases.
 */
#include "core/script/compile/CodeEmitter.h"

#include <array>

namespace wf {
namespace {

// The operands with their forms taken from the instruction table.
std::array<CodeOperand, kMaxCodeOperands> Shaped(Op op, std::initializer_list<CodeOperand> operands,
                                                 std::size_t& count) {
    std::array<CodeOperand, kMaxCodeOperands> shaped{};
    const OperationInfo& info = OperationOf(op);
    count = 0;
    for (const CodeOperand& given : operands) {
        // Operands past kMaxCodeOperands are dropped; count returns how many were kept.
        if (count == kMaxCodeOperands) break;
        CodeOperand o = given;
        switch (info.operands[count]) {
            case OperandKind::CodeOffset:
                o.form = OperandForm::CodeOffset;
                break;
            case OperandKind::AddressOffset:
                o.form = OperandForm::AddressOffset;
                break;
            case OperandKind::Byte:
                o.form = OperandForm::Byte;
                break;
            case OperandKind::Word:
                o.form = OperandForm::Word;
                break;
            // Any operand kind other than these four is Sized.
            default:
                o.form = OperandForm::Sized;
                break;
        }
        shaped[count++] = o;
    }
    return shaped;
}

}  // namespace

std::size_t CodeEmitter::Emit(Op op, std::initializer_list<CodeOperand> operands,
                              std::uint32_t position) {
    std::size_t n = 0;
    const auto shaped = Shaped(op, operands, n);
    // Append takes an initializer list, so the call is spelled out per count; the index returned
    // is what Replace and ReplaceWithPush take.
    switch (n) {
        case 0:
            return code_.Append(OperationNumber(op), {}, position);
        case 1:
            return code_.Append(OperationNumber(op), {shaped[0]}, position);
        case 2:
            return code_.Append(OperationNumber(op), {shaped[0], shaped[1]}, position);
        default:
            return code_.Append(OperationNumber(op), {shaped[0], shaped[1], shaped[2]}, position);
    }
}

// Writes a new operation and operands over the instruction at index, shaped the same way as Emit.
void CodeEmitter::Replace(std::size_t index, Op op, std::initializer_list<CodeOperand> operands) {
    std::size_t n = 0;
    const auto shaped = Shaped(op, operands, n);
    switch (n) {
        case 0:
            code_.Replace(index, OperationNumber(op), {});
            break;
        case 1:
            code_.Replace(index, OperationNumber(op), {shaped[0]});
            break;
        case 2:
            code_.Replace(index, OperationNumber(op), {shaped[0], shaped[1]});
            break;
        default:
            code_.Replace(index, OperationNumber(op), {shaped[0], shaped[1], shaped[2]});
            break;
    }
}

void CodeEmitter::Constant(std::uint16_t value, bool toStack, std::uint32_t position) {
    // Without toStack the value is loaded with ldi. On the stack, 0, 1 and 2 have pushes with no
    // operand, so 2 gives Push2 and 3 gives Pushi 3.
    if (!toStack) {
        Emit(Op::Ldi, {SizedValue(value)}, position);
    } else if (value == 0) {
        Emit(Op::Push0, {}, position);
    } else if (value == 1) {
        Emit(Op::Push1, {}, position);
    } else if (value == 2) {
        Emit(Op::Push2, {}, position);
    } else {
        Emit(Op::Pushi, {SizedValue(value)}, position);
    }
}

// Turns an emitted instruction into a push of value, choosing the same operand-free forms as
// Constant.
void CodeEmitter::ReplaceWithPush(std::size_t index, std::uint16_t value) {
    if (value == 0) {
        Replace(index, Op::Push0, {});
    } else if (value == 1) {
        Replace(index, Op::Push1, {});
    } else if (value == 2) {
        Replace(index, Op::Push2, {});
    } else {
        Replace(index, Op::Pushi, {SizedValue(value)});
    }
}

void CodeEmitter::Variable(VariableAction action, VariableClass varClass, std::uint16_t index,
                           bool indexed, bool stack, std::uint32_t position) {
    // The operation encodes the action, variable class, indexing and stack choice; only the
    // variable's index is an operand.
    Emit(VariableOperation(action, varClass, indexed, stack), {SizedValue(index)}, position);
}

}  // namespace wf
