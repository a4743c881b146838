#pragma once
// The SCI0 instruction set, declared once. Bits 7..1 of an opcode byte are the operation
// number (0..127) and bit 0 the width flag: operands whose size follows the flag are one byte
// when it is set and one little-endian word when it is clear. The table below gives each
// operation its mnemonic and operand kinds; the code generator takes opcode bytes and sizes
// from it and the listing decodes code with it, so nothing else spells an opcode number.
//
// Operations 64..127 access variables: with j = number - 64, bits 5..4 of j are the action
// (load, store, increment, decrement), bit 3 indexing by the accumulator, bit 2 the stack
// instead of the accumulator, bits 1..0 the variable class (global, local, temp, param).

#include <array>
#include <cstdint>
#include <string_view>

namespace wf {

/// Number of operations (opcode byte >> 1).
inline constexpr int kOperationCount = 128;
/// Most operands an instruction has.
inline constexpr int kMaxOperands = 3;
/// First variable-access operation.
inline constexpr int kFirstVariableOperation = 64;

/// What an operand means, and so how the listing shows it and how wide it is.
enum class OperandKind : std::uint8_t {
    None = 0,              ///< no further operand
    Number = 1,            ///< a plain number (by width flag)
    Variable = 2,          ///< a variable index; the class is the operation number's low bits
    RestParam = 3,         ///< first parameter passed on by &rest
    Class = 4,             ///< a species number
    Property = 5,          ///< byte offset of a property of the current object
    Kernel = 8,            ///< kernel function number
    CodeOffset = 9,        ///< signed code distance from the next instruction
    PublicProcedure = 10,  ///< export number
    Byte = 11,             ///< always one byte (frame size)
    Word = 12,             ///< always one word
    AddressOffset = 13,    ///< signed data distance from the next instruction
};

/// The operations by number. Variable operations (64..127) are made by VariableOperation.
enum class Op : std::uint8_t {
    Bnot,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Shr,
    Shl,
    Xor,
    And,
    Or,
    Neg,
    Not,
    Eq,
    Ne,
    Gt,
    Ge,
    Lt,
    Le,
    Ugt,
    Uge,
    Ult,
    Ule,
    Bt,
    Bnt,
    Jmp,
    Ldi,
    Push,
    Pushi,
    Toss,
    Dup,
    Link,
    Call,
    Callk,
    Callb,
    Calle,
    Ret,
    Send,
    Unused38,
    Unused39,
    Class,
    Unused41,
    Self,
    Super,
    Rest,
    Lea,
    SelfId,
    Unused47,
    Pprev,
    PToA,
    AToP,
    PToS,
    SToP,
    IpToA,
    DpToA,
    IpToS,
    DpToS,
    Lofsa,
    Lofss,
    Push0,
    Push1,
    Push2,
    PushSelf,
    Unused63,
    FirstVariable = kFirstVariableOperation,
};

/// The action of a variable operation (bits 5..4 of number - 64).
enum class VariableAction : std::uint8_t { Load = 0, Store = 1, Increment = 2, Decrement = 3 };
/// The class of variable a variable operation reaches (its low two bits).
enum class VariableClass : std::uint8_t { Global = 0, Local = 1, Temp = 2, Param = 3 };

/// One row of the instruction table.
struct OperationInfo {
    std::string_view mnemonic;  ///< empty for an unused operation
    std::array<OperandKind, kMaxOperands> operands{};
    /// Bit i set: operand i, in byte form, is sign-extended by the interpreter (ldi ff is -1).
    std::uint8_t signedByteOperands = 0;
};

/// The table row of an operation number (0..127).
const OperationInfo& OperationOf(int number);
/// The table row of an operation.
inline const OperationInfo& OperationOf(Op op) {
    return OperationOf(static_cast<int>(op));
}

/// The opcode byte of an operation in word form or byte form.
constexpr std::uint8_t Opcode(Op op, bool byteForm) {
    return static_cast<std::uint8_t>((static_cast<int>(op) << 1) | (byteForm ? 1 : 0));
}
/// The operation of an opcode byte.
constexpr Op OperationOfOpcode(std::uint8_t opcode) {
    return static_cast<Op>(opcode >> 1);
}
/// True when an opcode byte has the width flag set.
constexpr bool IsByteForm(std::uint8_t opcode) {
    return (opcode & 1) != 0;
}

/// A variable operation from its parts.
constexpr Op VariableOperation(VariableAction action, VariableClass varClass, bool indexed,
                               bool stack) {
    return static_cast<Op>(kFirstVariableOperation | (static_cast<int>(action) << 4) |
                           (indexed ? 8 : 0) | (stack ? 4 : 0) | static_cast<int>(varClass));
}
/// True for operations 64..127.
constexpr bool IsVariableOperation(Op op) {
    return static_cast<int>(op) >= kFirstVariableOperation;
}
/// The variable class of an operation's Variable operand (its number's low two bits).
constexpr VariableClass VariableClassOf(Op op) {
    return static_cast<VariableClass>(static_cast<int>(op) & 3);
}

/// Bytes an operand of a kind takes (0 for None).
constexpr int OperandSize(OperandKind kind, bool byteForm) {
    switch (kind) {
        case OperandKind::None:
            return 0;
        case OperandKind::Byte:
            return 1;
        case OperandKind::Word:
            return 2;
        default:
            return byteForm ? 1 : 2;
    }
}
/// Number of operands of an operation (up to the first None).
int OperandCount(Op op);
/// Bytes of a whole instruction: 1 + its operands' sizes.
int InstructionLength(std::uint8_t opcode);
/// Bytes of an instruction of an operation in the given form.
inline int InstructionLength(Op op, bool byteForm) {
    return InstructionLength(Opcode(op, byteForm));
}

}  // namespace wf
