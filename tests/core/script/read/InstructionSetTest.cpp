/*
 * Checks the instruction tables against fixed expectations: opcodes, mnemonics and lengths of
 * chosen operations in both forms, the naming of the variable operations, an encode-then-decode
 * round trip over all 256 opcode bytes, and how operand bytes become values. Each operation is
 * tested as a word form with an even opcode and a byte form one higher.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/script/format/Instruction.h"
#include "core/script/format/InstructionSet.h"

namespace wf {
namespace {

TEST(InstructionSet, TableRowsAndLengths) {
    // Each row gives an operation's word-form opcode, its mnemonic (empty for unused slots) and
    // its length in bytes in the word and byte forms; call, for example, takes 4 bytes with word
    // operands and 3 with byte operands.
    struct Row {
        Op op;
        std::uint8_t wordOpcode;
        const char* mnemonic;
        int wordLength, byteLength;
    };
    const Row rows[] = {
        {Op::Bnot, 0x00, "bnot", 1, 1},     {Op::Ule, 0x2C, "ule?", 1, 1},
        {Op::Bt, 0x2E, "bt", 3, 2},         {Op::Ldi, 0x34, "ldi", 3, 2},
        {Op::Call, 0x40, "call", 4, 3},     {Op::Calle, 0x46, "calle", 6, 4},
        {Op::Send, 0x4A, "send", 2, 2},     {Op::Unused38, 0x4C, "", 1, 1},
        {Op::Class, 0x50, "class", 3, 2},   {Op::Super, 0x56, "super", 4, 3},
        {Op::Rest, 0x58, "&rest", 3, 2},    {Op::Lea, 0x5A, "lea", 5, 3},
        {Op::SelfId, 0x5C, "selfID", 1, 1}, {Op::DpToS, 0x70, "dpTos", 3, 2},
        {Op::Lofss, 0x74, "lofss", 3, 2},   {Op::PushSelf, 0x7C, "pushSelf", 1, 1},
        {Op::Unused63, 0x7E, "", 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mnemonic);
        EXPECT_EQ(Opcode(r.op, false), r.wordOpcode);
        // In every row the byte form's opcode is the word opcode plus one, so ldi's 0x34 becomes
        // 0x35.
        EXPECT_EQ(Opcode(r.op, true), r.wordOpcode + 1);
        EXPECT_EQ(OperationOf(r.op).mnemonic, r.mnemonic);
        EXPECT_EQ(InstructionLength(r.op, false), r.wordLength);
        EXPECT_EQ(InstructionLength(r.op, true), r.byteLength);
    }
}

TEST(InstructionSet, VariableOperationsFollowTheirBits) {
    EXPECT_EQ(OperationOf(64).mnemonic, "lag");
    // Across these three checks the first flag adds a trailing i and the second picks s rather
    // than a as the second letter, as lsp, sali and +sti show.
    EXPECT_EQ(
        OperationOf(VariableOperation(VariableAction::Load, VariableClass::Param, false, true))
            .mnemonic,
        "lsp");
    EXPECT_EQ(
        OperationOf(VariableOperation(VariableAction::Store, VariableClass::Local, true, false))
            .mnemonic,
        "sali");
    EXPECT_EQ(
        OperationOf(VariableOperation(VariableAction::Increment, VariableClass::Temp, true, true))
            .mnemonic,
        "+sti");
    EXPECT_EQ(OperationOf(127).mnemonic, "-spi");
    EXPECT_EQ(VariableClassOf(static_cast<Op>(0x59)), VariableClass::Local);
    // Every mnemonic is unique and every used operation of 64..127 has one Variable operand.
    std::set<std::string> seen;
    // Walks every operation number; those with an empty mnemonic are unused and skipped, so they
    // neither count as duplicates nor need a Variable operand.
    for (int n = 0; n < kOperationCount; ++n) {
        const OperationInfo& info = OperationOf(n);
        if (info.mnemonic.empty()) continue;
        EXPECT_TRUE(seen.insert(std::string(info.mnemonic)).second) << info.mnemonic;
        if (n >= kFirstVariableOperation) {
            EXPECT_EQ(info.operands[0], OperandKind::Variable);
            // The word form of a variable operation is three bytes: the opcode and a 16-bit
            // operand.
            EXPECT_EQ(InstructionLength(Opcode(static_cast<Op>(n), false)), 3);
        }
    }
    EXPECT_EQ(seen.size(), 123u);
}

TEST(InstructionSet, EncodeAndDecodeAgreeForEveryOpcode) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        const Op op = OperationOfOpcode(static_cast<std::uint8_t>(opcode));
        std::vector<std::uint8_t> code;
        // Every opcode gets the same three operands whatever it takes; the length check below
        // expects the encoder to write only as many as the opcode's form takes.
        EncodeInstruction(code, op, IsByteForm(static_cast<std::uint8_t>(opcode)),
                          {0x0112, 0x0034, 0x0056});
        ASSERT_EQ(code.size(), static_cast<std::size_t>(InstructionLength(code[0]))) << opcode;
        const Instruction in = DecodeInstruction(code, 0);
        EXPECT_TRUE(in.complete);
        EXPECT_EQ(in.length, static_cast<int>(code.size()));
        EXPECT_EQ(in.opcode, opcode);
    }
}

TEST(InstructionSet, DecodingOperands) {
    // A word operand is one value; byte operands of ldi, pushi, &rest, lea (first) and calle
    // (export) are sign-extended as the interpreter reads them; the frame byte is not.
    struct Case {
        std::vector<std::uint8_t> code;
        // raw holds each operand as stored and value what the decoder makes of it; they differ
        // only where a byte operand is sign-extended.
        std::vector<std::uint16_t> raw, value;
    };
    const Case cases[] = {
        {{0x34, 0x00, 0x01}, {0x0100}, {0x0100}},                              // ldi 0100 (word)
        {{0x35, 0xFF}, {0xFF}, {0xFFFF}},                                      // ldi ff is -1
        {{0x39, 0x80}, {0x80}, {0xFF80}},                                      // pushi
        {{0x59, 0xFE}, {0xFE}, {0xFFFE}},                                      // &rest
        {{0x5B, 0xF0, 0xF1}, {0xF0, 0xF1}, {0xFFF0, 0xF1}},                    // lea
        {{0x47, 0xF0, 0xF1, 0xF2}, {0xF0, 0xF1, 0xF2}, {0xF0, 0xFFF1, 0xF2}},  // calle
        {{0x3F, 0xFF}, {0xFF}, {0xFF}},                    // link is not extended
        {{0x43, 0xFF, 0x04}, {0xFF, 0x04}, {0xFF, 0x04}},  // callk
    };
    for (const Case& c : cases) {
        const Instruction in = DecodeInstruction(c.code, 0);
        ASSERT_EQ(in.operandCount, static_cast<int>(c.raw.size()));
        for (std::size_t i = 0; i < c.raw.size(); ++i) {
            EXPECT_EQ(in.raw[i], c.raw[i]) << int(c.code[0]) << " " << i;
            EXPECT_EQ(in.value[i], c.value[i]) << int(c.code[0]) << " " << i;
        }
    }
    // Branch targets are relative to the next instruction, a byte operand sign-extended.
    const std::vector<std::uint8_t> bt = {0x2F, 0xFE};
    // Placed at 0x20, the two-byte bt ends at 0x22 and fe extends to -2, so the target is 0x20
    // again.
    EXPECT_EQ(DecodeInstruction(bt, 0).Target(0x20, 0), 0x20);
    const std::vector<std::uint8_t> cut = {0x34, 0x01};
    // The word form of ldi needs three bytes, so with only two the decoder reports the instruction
    // incomplete.
    EXPECT_FALSE(DecodeInstruction(cut, 0).complete);
}

}  // namespace
}  // namespace wf
