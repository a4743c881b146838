/*
 * Builds two tables at compile time: the 128-row operation table and, from it, the length of each
 * of the 256 opcode bytes. Rows 0..63 come from an explicit list in number order. Rows 64..127
 * each take one Variable operand, with mnemonics from kVariableMnemonics. A length is one plus the
 * OperandSize of each operand in the row, under the opcode's width flag. OperationOf masks its
 * argument to 0..127, so any int falls on a row.
 */
#include "core/script/read/InstructionSet.h"

namespace wf {
namespace {

using K = OperandKind;

// Empty mnemonic and no operands: the marker for unused operation numbers.
constexpr OperationInfo kNone{};
constexpr OperationInfo Plain(std::string_view mnemonic) {
    return {mnemonic, {}};
}
// signedBytes is a bitmask over operand positions. calle's 0b010, for example, marks its second
// operand.
constexpr OperationInfo With(std::string_view mnemonic, K a, K b = K::None, K c = K::None,
                             std::uint8_t signedBytes = 0) {
    return {mnemonic, {a, b, c}, signedBytes};
}

// Mnemonics of the variable operations, in number order from 64.
constexpr std::array<std::string_view, 64> kVariableMnemonics = {
    "lag",  "lal",  "lat",  "lap",  "lsg",  "lsl",  "lst",  "lsp",  "lagi", "lali", "lati",
    "lapi", "lsgi", "lsli", "lsti", "lspi", "sag",  "sal",  "sat",  "sap",  "ssg",  "ssl",
    "sst",  "ssp",  "sagi", "sali", "sati", "sapi", "ssgi", "ssli", "ssti", "sspi", "+ag",
    "+al",  "+at",  "+ap",  "+sg",  "+sl",  "+st",  "+sp",  "+agi", "+ali", "+ati", "+api",
    "+sgi", "+sli", "+sti", "+spi", "-ag",  "-al",  "-at",  "-ap",  "-sg",  "-sl",  "-st",
    "-sp",  "-agi", "-ali", "-ati", "-api", "-sgi", "-sli", "-sti", "-spi",
};

constexpr std::array<OperationInfo, kOperationCount> MakeTable() {
    std::array<OperationInfo, kOperationCount> t{};
    // The entries must follow the Op numbering exactly. The array holds kFirstVariableOperation
    // entries, so a missing entry would be filled with zero rows and shift nothing, while an extra
    // one would not compile.
    const std::array<OperationInfo, kFirstVariableOperation> fixed = {
        Plain("bnot"),
        Plain("add"),
        Plain("sub"),
        Plain("mul"),
        Plain("div"),
        Plain("mod"),
        Plain("shr"),
        Plain("shl"),
        Plain("xor"),
        Plain("and"),
        Plain("or"),
        Plain("neg"),
        Plain("not"),
        Plain("eq?"),
        Plain("ne?"),
        Plain("gt?"),
        Plain("ge?"),
        Plain("lt?"),
        Plain("le?"),
        Plain("ugt?"),
        Plain("uge?"),
        Plain("ult?"),
        Plain("ule?"),
        With("bt", K::CodeOffset),
        With("bnt", K::CodeOffset),
        With("jmp", K::CodeOffset),
        With("ldi", K::Number, K::None, K::None, 0b001),
        Plain("push"),
        With("pushi", K::Number, K::None, K::None, 0b001),
        Plain("toss"),
        Plain("dup"),
        With("link", K::Number),
        With("call", K::CodeOffset, K::Byte),
        With("callk", K::Kernel, K::Byte),
        With("callb", K::PublicProcedure, K::Byte),
        With("calle", K::Number, K::PublicProcedure, K::Byte, 0b010),
        Plain("ret"),
        With("send", K::Byte),
        kNone,
        kNone,
        With("class", K::Class),
        kNone,
        With("self", K::Byte),
        With("super", K::Class, K::Byte),
        With("&rest", K::RestParam, K::None, K::None, 0b001),
        With("lea", K::Number, K::Number, K::None, 0b001),
        Plain("selfID"),
        kNone,
        Plain("pprev"),
        With("pToa", K::Property),
        With("aTop", K::Property),
        With("pTos", K::Property),
        With("sTop", K::Property),
        With("ipToa", K::Property),
        With("dpToa", K::Property),
        With("ipTos", K::Property),
        With("dpTos", K::Property),
        With("lofsa", K::AddressOffset),
        With("lofss", K::AddressOffset),
        Plain("push0"),
        Plain("push1"),
        Plain("push2"),
        Plain("pushSelf"),
        kNone,
    };
    for (int i = 0; i < kFirstVariableOperation; ++i) t[i] = fixed[i];
    // Index i is operation 64 + i. For example, i = 17 (binary 010001) is store, local, so "sal".
    for (int i = 0; i < 64; ++i)
        t[kFirstVariableOperation + i] = With(kVariableMnemonics[i], K::Variable);
    return t;
}

constexpr std::array<OperationInfo, kOperationCount> kOperations = MakeTable();

constexpr std::array<std::uint8_t, 256> MakeLengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (int opcode = 0; opcode < 256; ++opcode) {
        int length = 1;
        // Opcode 0x41 is call in byte form: 1 + 1 (CodeOffset) + 1 (Byte) = 3. Its word form 0x40
        // is 1 + 2 + 1 = 4.
        for (K kind : kOperations[opcode >> 1].operands) length += OperandSize(kind, opcode & 1);
        lengths[opcode] = static_cast<std::uint8_t>(length);
    }
    return lengths;
}

constexpr std::array<std::uint8_t, 256> kLengths = MakeLengths();

}  // namespace

const OperationInfo& OperationOf(int number) {
    // Masking with kOperationCount − 1 keeps any number inside the table, since 128 is a power of
    // two.
    return kOperations[static_cast<std::size_t>(number) & (kOperationCount - 1)];
}

int OperandCount(Op op) {
    int n = 0;
    // Counting stops at the first None, so operands after a None are never counted.
    for (K kind : OperationOf(op).operands) {
        if (kind == K::None) break;
        ++n;
    }
    return n;
}

int InstructionLength(std::uint8_t opcode) {
    return kLengths[opcode];
}

}  // namespace wf
