/*
 * Checks that CodeList assembles instructions into exact bytes. It picks byte or word forms from
 * operand values and branch distances, resolves labels and external items to offsets relative to
 * the next instruction, and collects problems tagged with each instruction's source position. Each
 * test appends instructions and binds labels, then calls Assemble, which lays the list out and
 * encodes it. Offsets and sizes read through At, OffsetOf and Size are compared only after that
 * layout. The last test drives CodeEmitter, which appends to a CodeList and chooses instruction
 * forms itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/script/compile/CodeEmitter.h"
#include "core/script/compile/CodeList.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The operations these tests assemble, as the code list stores them.
constexpr std::uint8_t kBnt = OperationNumber(Op::Bnt), kJmp = OperationNumber(Op::Jmp),
                       kLdi = OperationNumber(Op::Ldi), kPush = OperationNumber(Op::Push),
                       kCall = OperationNumber(Op::Call), kCalle = OperationNumber(Op::Calle),
                       kSend = OperationNumber(Op::Send), kLea = OperationNumber(Op::Lea),
                       kLofsa = OperationNumber(Op::Lofsa),
                       kPushSelf = OperationNumber(Op::PushSelf);

// Layout runs before Encode so every instruction has its final offset and width. The lambda
// resolves an item number through the map and returns nullopt for any item not listed, which
// Encode reports as a problem instead of writing an address.
CodeBytes Assemble(CodeList& code, std::size_t codeStart = 0,
                   std::map<std::uint32_t, std::size_t> items = {}) {
    code.Layout();
    return code.Encode(codeStart, [&](std::uint32_t item) -> std::optional<std::size_t> {
        auto it = items.find(item);
        if (it == items.end()) return std::nullopt;
        return it->second;
    });
}

// Each push is one byte with no operands, so n pushes make exactly n bytes of filler between a
// branch and its label.
void Pushes(CodeList& code, int n) {
    for (int i = 0; i < n; ++i) code.Append(kPush, {});
}

TEST(CodeList, OperandWidthsAndOpcodeForms) {
    struct Case {
        const char* what;
        std::uint8_t operation;
        std::vector<CodeOperand> operands;
        Bytes bytes;
    };
    // An odd opcode is the byte form; the even one below it is the word form or the form without
    // operands. So ldi 127 fits a signed byte, while ldi 200 does not and is written 0x34 with 200
    // as a little-endian word. The sized operands of calle share one width: script 300 is written
    // 0x2C 0x01 and the 1 widens to two bytes too, while the ByteValue frame stays one byte.
    const Case cases[] = {
        {"ldi 100 is byte-sized", kLdi, {SizedValue(100)}, {0x35, 100}},
        {"ldi 127 is the largest byte", kLdi, {SizedValue(127)}, {0x35, 127}},
        {"ldi 200 needs a word", kLdi, {SizedValue(200)}, {0x34, 200, 0}},
        {"ldi -1 needs a word", kLdi, {SizedValue(0xFFFF)}, {0x34, 0xFF, 0xFF}},
        {"no operands: even opcode", kPush, {}, {0x36}},
        {"pushSelf: even opcode", kPushSelf, {}, {0x7C}},
        {"send frame is one byte", kSend, {ByteValue(4)}, {0x4B, 4}},
        {"calle byte form", kCalle, {SizedValue(3), SizedValue(1), ByteValue(2)}, {0x47, 3, 1, 2}},
        {"calle with a large script number",
         kCalle,
         {SizedValue(300), SizedValue(1), ByteValue(2)},
         {0x46, 0x2C, 0x01, 1, 0, 2}},
        {"lea with both values small", kLea, {SizedValue(4), SizedValue(2)}, {0x5B, 4, 2}},
        {"a word operand stays a word", kLdi, {WordValue(5)}, {0x35, 5, 0}},
    };
    // Append takes its operands as a braced list, so the switch spells out the list for each
    // operand count; three operands is the most any case has.
    for (const Case& c : cases) {
        CodeList real;
        switch (c.operands.size()) {
            case 0:
                real.Append(c.operation, {});
                break;
            case 1:
                real.Append(c.operation, {c.operands[0]});
                break;
            case 2:
                real.Append(c.operation, {c.operands[0], c.operands[1]});
                break;
            default:
                real.Append(c.operation, {c.operands[0], c.operands[1], c.operands[2]});
                break;
        }
        const CodeBytes out = Assemble(real);
        EXPECT_EQ(out.bytes, c.bytes) << c.what;
        EXPECT_TRUE(out.problems.empty()) << c.what;
        // Size after layout must equal the encoded length, so the laid-out widths and the written
        // bytes agree.
        EXPECT_EQ(real.Size(), c.bytes.size()) << c.what;
    }
}

// Branch offsets count from the end of the branch. Forward, 127 one-byte fillers give 127.
// Backward, 126 fillers plus the 2-byte byte form give -128, which fits. With 127 fillers the byte
// form would need -129, so the word form is used, and its own 3 bytes make the offset -130,
// written 0x7E 0xFF.
TEST(CodeList, BranchSizeFollowsTheExactDistance) {
    struct Case {
        const char* what;
        bool forward;
        int filler;  // one-byte instructions between the branch and its target
        Bytes branch;
    };
    const Case cases[] = {
        {"forward 127 fits a byte", true, 127, {0x31, 127}},
        {"forward 128 needs a word", true, 128, {0x30, 128, 0}},
        {"backward -128 fits a byte (own size counted)", false, 126, {0x31, 0x80}},
        {"backward -130 needs a word", false, 127, {0x30, 0x7E, 0xFF}},
    };
    for (const Case& c : cases) {
        CodeList code;
        const Label target = code.NewLabel();
        std::size_t at = 0;
        if (c.forward) {
            at = code.Append(kBnt, {ToLabel(target)});
            Pushes(code, c.filler);
            code.Bind(target);
            code.Append(kPush, {});
        } else {
            code.Bind(target);
            Pushes(code, c.filler);
            at = code.Append(kBnt, {ToLabel(target)});
        }
        const CodeBytes out = Assemble(code);
        ASSERT_TRUE(out.problems.empty()) << c.what;
        // Append returned the instruction's index; At gives its laid-out offset, which is where
        // the branch's bytes start in the output.
        const std::size_t offset = code.At(at).offset;
        EXPECT_EQ(Bytes(out.bytes.begin() + offset, out.bytes.begin() + offset + c.branch.size()),
                  c.branch)
            << c.what;
    }
}

// Traced: with byte forms the jmp ends at 4 and l2 is at 132, a distance of 128, so the jmp
// becomes a 3-byte word form. That moves l1 to 130, which is 128 past the end of the 2-byte bnt,
// so the bnt widens as well. Both then end at 6, with targets at 131 and 134, each 128 away.
TEST(CodeList, WideningOneBranchWidensAnotherItPushedOutOfRange) {
    // A spans B; B is too far for a byte, and once B is a word A is too.
    CodeList code;
    const Label l1 = code.NewLabel(), l2 = code.NewLabel();
    code.Append(kBnt, {ToLabel(l1)});
    code.Append(kJmp, {ToLabel(l2)});
    Pushes(code, 125);
    code.Bind(l1);
    Pushes(code, 3);
    code.Bind(l2);
    const CodeBytes out = Assemble(code);
    ASSERT_TRUE(out.problems.empty());
    EXPECT_EQ(Bytes(out.bytes.begin(), out.bytes.begin() + 6), (Bytes{0x30, 128, 0, 0x32, 128, 0}));
    EXPECT_EQ(code.Size(), 6u + 128u);
    EXPECT_EQ(code.OffsetOf(l2), code.Size());  // a label after the last instruction
}

// Replace swaps the placeholder push for a 2-byte ldi, so the 3-byte call moves to offset 2 and
// ends at 5, where proc binds; the call's relative offset is therefore 0.
TEST(CodeList, CallsToLabelsAndPlaceholders) {
    CodeList code;
    const Label proc = code.NewLabel();
    const std::size_t placeholder = code.Append(kPush, {});
    code.Append(kCall, {ToLabel(proc), ByteValue(2)});
    code.Replace(placeholder, kLdi, {SizedValue(1)});
    code.Bind(proc);
    // LabelAtEnd holds only while a bound label has no instruction after it; the next Append
    // clears it.
    EXPECT_TRUE(code.LabelAtEnd());
    code.Append(kPush, {});
    EXPECT_FALSE(code.LabelAtEnd());
    const CodeBytes out = Assemble(code);
    EXPECT_EQ(out.bytes, (Bytes{0x35, 1, 0x41, 0, 2, 0x36}));
}

TEST(CodeList, AddressesAreRelativeToTheNextInstructionInTheResource) {
    CodeList code;
    code.Append(kPush, {});
    code.Append(kLofsa, {ToItem(7)});
    code.Append(kLofsa, {ToItem(8)});
    // The code starts 10 bytes into the resource: the first lofsa's next instruction is at 14.
    const CodeBytes out = Assemble(code, 10, {{7, 100}, {8, 2}});
    // Both lofsa use the word form even though 86 fits a byte. The second lofsa ends at 17, so
    // item 8 at 2 gives -15, written 0xF1 0xFF.
    ASSERT_TRUE(out.problems.empty());
    EXPECT_EQ(out.bytes, (Bytes{0x36, 0x72, 86, 0, 0x72, 0xF1, 0xFF}));  // 100-14, 2-17
}

TEST(CodeList, ProblemsAreReportedAtTheInstruction) {
    CodeList code;
    // The third argument is the source position that a problem with this instruction carries; the
    // new label is never bound.
    code.Append(kJmp, {ToLabel(code.NewLabel())}, 0x00030004);
    code.Append(kLofsa, {ToItem(1)}, 0x00050000);
    code.Append(kLofsa, {ToItem(2)}, 0x00060000);
    code.Append(kSend, {ByteValue(300)}, 0x00070000);
    // Item 1 at 40000 is too far for a signed word offset, item 2 is not in the map, and
    // ByteValue(300) does not fit the send's one-byte frame; the problems come in instruction
    // order.
    const CodeBytes out = Assemble(code, 0, {{1, 40000}});
    ASSERT_EQ(out.problems.size(), 4u);
    EXPECT_EQ(out.problems[0].position, 0x00030004u);
    EXPECT_EQ(out.problems[0].message, "Internal compiler error - a branch has no target.");
    EXPECT_EQ(out.problems[1].position, 0x00050000u);
    EXPECT_NE(out.problems[1].message.find("at most 32767 bytes"), std::string::npos);
    EXPECT_EQ(out.problems[2].message, "Internal compiler error - an address refers to nothing.");
    EXPECT_EQ(out.problems[3].position, 0x00070000u);
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

// Constant pushes or loads depending on its second argument and picks push0, push2 or pushi by
// value. ReplaceWithPush turns the placeholder push0 into pushi 200, which takes the word form
// because 200 exceeds 127. Encode gets an empty resolver because none of these instructions names
// an item.
TEST(CodeEmitter, FormsComeFromTheInstructionTable) {
    CodeList code;
    CodeEmitter emit(code);
    // The frame size is a Byte operand whatever form it was given in.
    emit.Emit(Op::Calle, {SizedValue(300), SizedValue(1), SizedValue(4)});
    emit.Constant(0, true);
    emit.Constant(2, true);
    emit.Constant(3, true);
    emit.Constant(1, false);
    emit.Variable(VariableAction::Store, VariableClass::Local, 3, true, false);
    emit.Variable(VariableAction::Increment, VariableClass::Param, 0, false, true);
    const std::size_t placeholder = emit.Emit(Op::Push0, {});
    emit.ReplaceWithPush(placeholder, 200);
    code.Layout();
    const CodeBytes out = code.Encode(0, {});
    EXPECT_TRUE(out.problems.empty());
    EXPECT_EQ(out.bytes, (Bytes{0x46, 0x2C, 0x01, 0x01, 0x00, 0x04,  // calle 300 1 4
                                0x76, 0x7A, 0x39, 3,                 // push0, push2, pushi 3
                                0x35, 1,                             // ldi 1
                                0xB3, 3,                             // sali 3
                                0xCF, 0,                             // +sp 0
                                0x38, 200, 0}));                     // pushi 200
}

}  // namespace
}  // namespace wf
