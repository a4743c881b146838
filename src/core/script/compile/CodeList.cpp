/*
 * Holds one code block's instructions with symbolic operands, plus a table that maps each label id
 * to an instruction index, and turns them into bytes in two stages. Layout gives every instruction
 * a size and an offset, and repeats whenever a branch or call operand has to grow from a byte to a
 * word. Encode then walks the placed list and writes each opcode byte and its operands, collecting
 * problems instead of stopping. Labels record the index of the next instruction to be appended, so
 * their offsets only mean something once Layout has filled in instruction offsets. Replace patches
 * an appended placeholder, and must be called before Layout.
 */
#include "core/script/compile/CodeList.h"

#include <cstdlib>

namespace wf {
namespace {

// The largest size_t, so it can never equal a real instruction index; labels_ holds it for a label
// that has not been bound.
constexpr std::size_t kUnbound = std::numeric_limits<std::size_t>::max();

// Scans only the first operandCount slots; unused slots of the fixed array are ignored.
bool HasForm(const CodeInstruction& ins, OperandForm form) {
    for (std::size_t i = 0; i < ins.operandCount; ++i) {
        if (ins.operands[i].form == form) return true;
    }
    return false;
}

// Clears the operands and count before copying, so Replace leaves nothing of the old instruction
// behind; operands past kMaxCodeOperands are dropped. position and fixedSize are left as they
// were, and forcedWord is cleared so the next Layout sizes the instruction from scratch.
void Fill(CodeInstruction& ins, std::uint8_t operation,
          std::initializer_list<CodeOperand> operands) {
    ins.operation = operation;
    ins.operands = {};
    ins.operandCount = 0;
    for (const CodeOperand& op : operands) {
        if (ins.operandCount == kMaxCodeOperands) break;
        ins.operands[ins.operandCount++] = op;
    }
    ins.forcedWord = false;
}

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void PutWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

}  // namespace

// A label's id is its index in labels_, so the first label made is id 0.
Label CodeList::NewLabel() {
    labels_.push_back(kUnbound);
    return Label{static_cast<std::uint32_t>(labels_.size() - 1)};
}

void CodeList::Bind(Label label) {
    // Records the current count, which is the index the next appended instruction will get; if
    // nothing follows, OffsetOf maps that index to the end of the code. Binding again overwrites,
    // and unknown ids are ignored.
    if (label.id < labels_.size()) labels_[label.id] = code_.size();
}

bool CodeList::IsBound(Label label) const {
    return label.id < labels_.size() && labels_[label.id] != kUnbound;
}

// Because labels only record indexes, a label equal to the count means a branch can jump past the
// last instruction; GenerateFunction uses this to decide whether a final ret is still needed.
bool CodeList::LabelAtEnd() const {
    for (std::size_t target : labels_) {
        if (target == code_.size()) return true;
    }
    return false;
}

std::size_t CodeList::Append(std::uint8_t operation, std::initializer_list<CodeOperand> operands,
                             std::uint32_t position) {
    CodeInstruction ins;
    Fill(ins, operation, operands);
    ins.position = position;
    code_.push_back(ins);
    return code_.size() - 1;
}

void CodeList::Replace(std::size_t index, std::uint8_t operation,
                       std::initializer_list<CodeOperand> operands) {
    if (index < code_.size()) Fill(code_[index], operation, operands);
}

// Gives kUnbound both for an id never handed out and for a label that has not been bound.
std::size_t CodeList::TargetIndex(Label label) const {
    return label.id < labels_.size() ? labels_[label.id] : kUnbound;
}

// Width precedence: a fixed size wins, then word for no operands, forced or address operands;
// branches stay byte until Layout forces them; otherwise byte unless a Sized value exceeds
// kMaxByteValue. Example: one Sized 200 gives width 2 and size 3, while Sized 5 gives width 1 and
// size 2.
void CodeList::SizeInstruction(CodeInstruction& ins) const {
    std::uint8_t width = 1;
    if (ins.fixedSize != 0) {
        width = ins.fixedSize;
    } else if (ins.operandCount == 0 || ins.forcedWord ||
               HasForm(ins, OperandForm::AddressOffset)) {
        // No operands: the even opcode byte. lofsa/lofss always take a word.
        width = 2;
    } else if (!HasForm(ins, OperandForm::CodeOffset)) {
        // Only Sized values decide the width; Byte and Word operands keep their own size below.
        for (std::size_t i = 0; i < ins.operandCount; ++i) {
            const CodeOperand& op = ins.operands[i];
            if (op.form == OperandForm::Sized && op.value > kMaxByteValue) width = 2;
        }
    }
    ins.operandSize = width;
    // Starts at 1 for the opcode byte.
    std::size_t size = 1;
    for (std::size_t i = 0; i < ins.operandCount; ++i) {
        switch (ins.operands[i].form) {
            case OperandForm::Byte:
                size += 1;
                break;
            case OperandForm::Word:
                size += 2;
                break;
            default:
                size += width;
                break;
        }
    }
    ins.size = static_cast<std::uint16_t>(size);
}

std::size_t CodeList::Layout() {
    // Every layout starts with all branches in byte form, so widening from an earlier layout does
    // not carry over.
    for (CodeInstruction& ins : code_) ins.forcedWord = false;
    for (;;) {
        std::size_t offset = 0;
        for (CodeInstruction& ins : code_) {
            SizeInstruction(ins);
            ins.offset = offset;
            offset += ins.size;
        }
        size_ = offset;
        // Widen every branch or call whose exact operand does not fit a byte; widening only
        // lengthens distances, so the passes end.
        bool widened = false;
        for (CodeInstruction& ins : code_) {
            if (ins.forcedWord || ins.fixedSize != 0 || !HasForm(ins, OperandForm::CodeOffset)) {
                continue;
            }
            for (std::size_t i = 0; i < ins.operandCount; ++i) {
                if (ins.operands[i].form != OperandForm::CodeOffset) continue;
                const auto target = OffsetOf(ins.operands[i].label);
                if (!target) continue;  // reported by Encode
                // Measured from the end of this instruction, the same base Encode uses. Example:
                // offset 10, size 2, target 200 gives 188, which is over 127, so the next pass
                // makes the instruction size 3.
                const long distance =
                    static_cast<long>(*target) - static_cast<long>(ins.offset + ins.size);
                if (distance < kMinByteDistance || distance > kMaxByteDistance) {
                    ins.forcedWord = true;
                    widened = true;
                }
            }
        }
        if (!widened) return size_;
    }
}

std::optional<std::size_t> CodeList::OffsetOf(Label label) const {
    const std::size_t index = TargetIndex(label);
    if (index == kUnbound) return std::nullopt;
    // A label bound past the last instruction stands for size_, the end of the code.
    return index < code_.size() ? code_[index].offset : size_;
}

CodeBytes CodeList::Encode(std::size_t codeStart, const ItemOffsets& items) const {
    CodeBytes out;
    // Assumes Layout ran on the current list; size_ and each instruction's offset, size and
    // operandSize come from it.
    out.bytes.reserve(size_);
    for (const CodeInstruction& ins : code_) {
        const bool byteForm = ins.operandSize == 1;
        // The operation goes in the high seven bits, and the low bit is set for byte form:
        // operation 0x20 gives 0x41 in byte form and 0x40 in word form.
        out.bytes.push_back(static_cast<std::uint8_t>((ins.operation << 1) | (byteForm ? 1 : 0)));
        const std::size_t next = ins.offset + ins.size;
        for (std::size_t i = 0; i < ins.operandCount; ++i) {
            const CodeOperand& op = ins.operands[i];
            switch (op.form) {
                case OperandForm::Sized:
                    if (byteForm) {
                        out.bytes.push_back(static_cast<std::uint8_t>(op.value));
                    } else {
                        PutWord(out.bytes, op.value);
                    }
                    break;
                case OperandForm::Byte:
                    // The value is still written, truncated, so the output keeps the size Layout
                    // gave the instruction.
                    if (op.value > 0xFF) {
                        out.problems.push_back(
                            {ins.position, "The value " + std::to_string(op.value) +
                                               " does not fit in the byte it is written to."});
                    }
                    out.bytes.push_back(static_cast<std::uint8_t>(op.value));
                    break;
                case OperandForm::Word:
                    PutWord(out.bytes, op.value);
                    break;
                case OperandForm::CodeOffset: {
                    const auto target = OffsetOf(op.label);
                    // A missing target writes a distance of 0 for the same reason: the byte count
                    // must match the layout.
                    long distance = 0;
                    if (target) {
                        distance = static_cast<long>(*target) - static_cast<long>(next);
                    } else {
                        out.problems.push_back(
                            {ins.position, "Internal compiler error - a branch has no target."});
                    }
                    // Layout widens out-of-range branches except those with a fixed size, so this
                    // mainly reports a branch fixed at size 1.
                    if (byteForm && (distance < kMinByteDistance || distance > kMaxByteDistance)) {
                        out.problems.push_back(
                            {ins.position, "The branch distance " + std::to_string(distance) +
                                               " does not fit in the byte it is written to."});
                    }
                    if (byteForm) {
                        out.bytes.push_back(static_cast<std::uint8_t>(distance & 0xFF));
                    } else {
                        PutWord(out.bytes, static_cast<std::uint16_t>(distance & 0xFFFF));
                    }
                    break;
                }
                case OperandForm::AddressOffset: {
                    // A missing ItemOffsets callback is treated like an unknown item.
                    const auto target = items ? items(op.item) : std::nullopt;
                    long distance = 0;
                    if (!target) {
                        out.problems.push_back(
                            {ins.position,
                             "Internal compiler error - an address refers to nothing."});
                    } else {
                        // codeStart plus next turns the next instruction's code offset into a
                        // resource offset. Example: item at 500, codeStart 100, next 40 gives 360.
                        distance = static_cast<long>(*target) - static_cast<long>(codeStart + next);
                        if (std::labs(distance) > kMaxAddressDistance) {
                            out.problems.push_back(
                                {ins.position, "The address is " + std::to_string(distance) +
                                                   " bytes away; an address can be at most " +
                                                   std::to_string(kMaxAddressDistance) +
                                                   " bytes from the code that loads it."});
                        }
                    }
                    // A word is written even on error, so later offsets stay where Layout put
                    // them.
                    PutWord(out.bytes, static_cast<std::uint16_t>(distance & 0xFFFF));
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace wf
