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

// The fixed operations 0..63, in number order: name, mnemonic (empty when unused), the kinds
// of up to three operands, and the bits of the operands that the interpreter sign-extends in
// byte form (bit i for operand i: ldi ff is -1). The operation enum and the table are both
// made from this one list.
#define WF_FIXED_OPERATIONS(X)                              \
    X(Bnot, "bnot", None, None, None, 0)                    \
    X(Add, "add", None, None, None, 0)                      \
    X(Sub, "sub", None, None, None, 0)                      \
    X(Mul, "mul", None, None, None, 0)                      \
    X(Div, "div", None, None, None, 0)                      \
    X(Mod, "mod", None, None, None, 0)                      \
    X(Shr, "shr", None, None, None, 0)                      \
    X(Shl, "shl", None, None, None, 0)                      \
    X(Xor, "xor", None, None, None, 0)                      \
    X(And, "and", None, None, None, 0)                      \
    X(Or, "or", None, None, None, 0)                        \
    X(Neg, "neg", None, None, None, 0)                      \
    X(Not, "not", None, None, None, 0)                      \
    X(Eq, "eq?", None, None, None, 0)                       \
    X(Ne, "ne?", None, None, None, 0)                       \
    X(Gt, "gt?", None, None, None, 0)                       \
    X(Ge, "ge?", None, None, None, 0)                       \
    X(Lt, "lt?", None, None, None, 0)                       \
    X(Le, "le?", None, None, None, 0)                       \
    X(Ugt, "ugt?", None, None, None, 0)                     \
    X(Uge, "uge?", None, None, None, 0)                     \
    X(Ult, "ult?", None, None, None, 0)                     \
    X(Ule, "ule?", None, None, None, 0)                     \
    X(Bt, "bt", CodeOffset, None, None, 0)                  \
    X(Bnt, "bnt", CodeOffset, None, None, 0)                \
    X(Jmp, "jmp", CodeOffset, None, None, 0)                \
    X(Ldi, "ldi", Number, None, None, 0b001)                \
    X(Push, "push", None, None, None, 0)                    \
    X(Pushi, "pushi", Number, None, None, 0b001)            \
    X(Toss, "toss", None, None, None, 0)                    \
    X(Dup, "dup", None, None, None, 0)                      \
    X(Link, "link", Number, None, None, 0)                  \
    X(Call, "call", CodeOffset, Byte, None, 0)              \
    X(Callk, "callk", Kernel, Byte, None, 0)                \
    X(Callb, "callb", PublicProcedure, Byte, None, 0)       \
    X(Calle, "calle", Number, PublicProcedure, Byte, 0b010) \
    X(Ret, "ret", None, None, None, 0)                      \
    X(Send, "send", Byte, None, None, 0)                    \
    X(Unused38, "", None, None, None, 0)                    \
    X(Unused39, "", None, None, None, 0)                    \
    X(Class, "class", Class, None, None, 0)                 \
    X(Unused41, "", None, None, None, 0)                    \
    X(Self, "self", Byte, None, None, 0)                    \
    X(Super, "super", Class, Byte, None, 0)                 \
    X(Rest, "&rest", RestParam, None, None, 0b001)          \
    X(Lea, "lea", Number, Number, None, 0b001)              \
    X(SelfId, "selfID", None, None, None, 0)                \
    X(Unused47, "", None, None, None, 0)                    \
    X(Pprev, "pprev", None, None, None, 0)                  \
    X(PToA, "pToa", Property, None, None, 0)                \
    X(AToP, "aTop", Property, None, None, 0)                \
    X(PToS, "pTos", Property, None, None, 0)                \
    X(SToP, "sTop", Property, None, None, 0)                \
    X(IpToA, "ipToa", Property, None, None, 0)              \
    X(DpToA, "dpToa", Property, None, None, 0)              \
    X(IpToS, "ipTos", Property, None, None, 0)              \
    X(DpToS, "dpTos", Property, None, None, 0)              \
    X(Lofsa, "lofsa", AddressOffset, None, None, 0)         \
    X(Lofss, "lofss", AddressOffset, None, None, 0)         \
    X(Push0, "push0", None, None, None, 0)                  \
    X(Push1, "push1", None, None, None, 0)                  \
    X(Push2, "push2", None, None, None, 0)                  \
    X(PushSelf, "pushSelf", None, None, None, 0)            \
    X(Unused63, "", None, None, None, 0)

/// The operations by number. Variable operations (64..127) are made by VariableOperation.
enum class Op : std::uint8_t {
#define WF_OPERATION_NAME(name, mnemonic, a, b, c, signedBytes) name,
    WF_FIXED_OPERATIONS(WF_OPERATION_NAME)
#undef WF_OPERATION_NAME
        FirstVariable = kFirstVariableOperation,
};
static_assert(static_cast<int>(Op::Unused63) == kFirstVariableOperation - 1,
              "the fixed operations fill 0..63");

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
