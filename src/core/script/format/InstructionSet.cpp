/*
 * Builds the instruction table and opcode lengths at compile time. Fixed rows come from the
 * operation list, rows 64..127 get mnemonics spelled from their bit fields, and each opcode byte's
 * length is the sum of its row's operand sizes in the form its low bit selects.
 */
#include "core/script/format/InstructionSet.h"

namespace wf {
namespace {

using K = OperandKind;

// The mnemonic of variable operation 64 + j, spelled from its parts: the action (l, s, +, -),
// accumulator or stack (a, s), the variable class (g, l, t, p) and an i when indexed.
constexpr std::array<char, 5> VariableMnemonic(int j) {
    constexpr std::string_view kActions = "ls+-", kTargets = "as", kClasses = "gltp";
    std::array<char, 5> m{};
    // For j = 0x19: action bits 01 give s, bit 2 clear gives a, class 01 gives l and bit 3 set
    // adds i, spelling sali.
    m[0] = kActions[(j >> 4) & 3];
    m[1] = kTargets[(j >> 2) & 1];
    m[2] = kClasses[j & 3];
    m[3] = (j & 8) ? 'i' : '\0';
    return m;
}

constexpr std::array<std::array<char, 5>, 64> MakeVariableMnemonics() {
    std::array<std::array<char, 5>, 64> t{};
    for (int j = 0; j < 64; ++j) t[j] = VariableMnemonic(j);
    return t;
}

// Kept as a namespace constant because each table row's string_view points into these arrays; the
// zero after the third or fourth letter ends the view.
constexpr std::array<std::array<char, 5>, 64> kVariableMnemonics = MakeVariableMnemonics();

constexpr std::array<OperationInfo, kOperationCount> MakeTable() {
    std::array<OperationInfo, kOperationCount> t{{
#define WF_OPERATION_ROW(name, mnemonic, a, b, c, signedBytes) \
    OperationInfo{mnemonic, {K::a, K::b, K::c}, signedBytes},
        WF_FIXED_OPERATIONS(WF_OPERATION_ROW)
#undef WF_OPERATION_ROW
    }};
    for (int j = 0; j < 64; ++j) {
        const std::array<char, 5>& m = kVariableMnemonics[j];
        t[kFirstVariableOperation + j] =
            OperationInfo{std::string_view(m.data()), {K::Variable, K::None, K::None}, 0};
    }
    return t;
}

constexpr std::array<OperationInfo, kOperationCount> kOperations = MakeTable();

constexpr std::array<std::uint8_t, 256> MakeLengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (int opcode = 0; opcode < 256; ++opcode) {
        int length = 1;
        // opcode >> 1 picks the row and the low bit the form: call (opcode 0x40) is 1 + 2 + 1 = 4
        // bytes, and 0x41 is 1 + 1 + 1 = 3.
        for (K kind : kOperations[opcode >> 1].operands) length += OperandSize(kind, opcode & 1);
        lengths[opcode] = static_cast<std::uint8_t>(length);
    }
    return lengths;
}

constexpr std::array<std::uint8_t, 256> kLengths = MakeLengths();

}  // namespace

const OperationInfo& OperationOf(int number) {
    // The mask wraps any number into 0..127, so an out-of-range number reads another row instead
    // of past the table.
    return kOperations[static_cast<std::size_t>(number) & (kOperationCount - 1)];
}

int OperandCount(Op op) {
    int n = 0;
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
