#pragma once
// CodeList: the instructions of a script's code block while it is being generated, and the
// assembler that turns them into bytes.
//
// Instructions are appended with symbolic operands: a branch or call names a Label that is
// bound to an instruction (possibly later), and lofsa/lofss name a data item (a string, said
// string or object) whose place in the resource is only known once the whole resource is
// laid out. Layout() then decides every instruction's size: a branch or call operand is a
// byte only when the exact distance that will be written fits -128..127, and since widening
// one branch can push another out of range, sizing repeats until nothing changes. Encode()
// writes the bytes once the data items have their resource offsets; a lofsa/lofss operand is
// the item's offset minus the resource offset of the next instruction.
//
// Instructions without operands are written in their even (word-form) opcode byte, as the
// interpreter expects: an odd pushSelf is read as a debugging instruction that skips bytes.
//
// The list knows operand forms, not opcode meanings: the instruction table supplies the forms
// of each operation (see CodeEmitter).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace wf {

/// Most operands an instruction carries.
inline constexpr std::size_t kMaxCodeOperands = 3;
/// Largest signed distance a one-byte branch or call operand holds.
inline constexpr int kMaxByteDistance = 127;
/// Smallest signed distance a one-byte branch or call operand holds.
inline constexpr int kMinByteDistance = -128;
/// Largest value a width-sized operand may have in byte form (the interpreter sign-extends
/// some byte operands, so 128..255 are written as words).
inline constexpr std::uint16_t kMaxByteValue = 127;
/// Largest distance a lofsa/lofss operand can express in either direction.
inline constexpr int kMaxAddressDistance = 32767;

/// How an operand is written.
enum class OperandForm : std::uint8_t {
    Sized,          ///< a value, one byte or one word by the instruction's width flag
    CodeOffset,     ///< a label: the signed distance from the next instruction, sized likewise
    Byte,           ///< a value, always one byte
    Word,           ///< a value, always one word
    AddressOffset,  ///< a data item: its resource offset relative to the next instruction
};

/// A place in the code that branches and calls name; bound to an instruction index.
struct Label {
    std::uint32_t id = std::numeric_limits<std::uint32_t>::max();
    bool Valid() const { return id != std::numeric_limits<std::uint32_t>::max(); }
    bool operator==(const Label&) const = default;
};

/// One operand: its form and what it holds.
struct CodeOperand {
    OperandForm form = OperandForm::Sized;
    std::uint16_t value = 0;  ///< for Sized, Byte and Word
    Label label;              ///< for CodeOffset
    std::uint32_t item = 0;   ///< for AddressOffset: the caller's key of the data item
};

/// One instruction of the code list.
struct CodeInstruction {
    std::uint8_t operation = 0;  ///< 0..127
    std::array<CodeOperand, kMaxCodeOperands> operands{};
    std::uint8_t operandCount = 0;
    std::uint32_t position = 0;    ///< source position of the node that emitted it
    bool forcedWord = false;       ///< keeps word-sized operands once set
    std::uint8_t fixedSize = 0;    ///< 1 or 2: the operand size written in an assembly block
    std::uint8_t operandSize = 0;  ///< 1 or 2 after Layout(), 0 before
    std::uint16_t size = 0;        ///< bytes after Layout()
    std::size_t offset = 0;        ///< offset within the code after Layout()
};

/// A problem found while assembling, at the source position of the instruction.
struct CodeProblem {
    std::uint32_t position = 0;
    std::string message;
};

/// The bytes of an assembled code block and the problems that spoiled it.
struct CodeBytes {
    std::vector<std::uint8_t> bytes;
    std::vector<CodeProblem> problems;
};

/// Gives the resource offset of a data item by its key, or nothing for an unknown key.
using ItemOffsets = std::function<std::optional<std::size_t>(std::uint32_t item)>;

/// The instruction list of one code block with its labels.
class CodeList {
  public:
    /// A new label, not yet bound.
    Label NewLabel();
    /// Binds a label to the next instruction appended (or to the end of the code).
    void Bind(Label label);
    /// True when the label has been bound.
    bool IsBound(Label label) const;
    /// True when some label is bound to the place after the last instruction.
    bool LabelAtEnd() const;

    /// Appends an instruction; returns its index.
    std::size_t Append(std::uint8_t operation, std::initializer_list<CodeOperand> operands,
                       std::uint32_t position = 0);
    /// Replaces the instruction at an index (a placeholder filled in later), keeping its
    /// source position.
    void Replace(std::size_t index, std::uint8_t operation,
                 std::initializer_list<CodeOperand> operands);

    /// Fixes an instruction's operand size (1 or 2) whatever its operands: an assembly block
    /// keeps the form it was written in, the odd opcode byte of an operand-less one included.
    void FixSize(std::size_t index, std::uint8_t size) {
        if (index < code_.size()) code_[index].fixedSize = size;
    }

    /// Number of instructions.
    std::size_t Count() const { return code_.size(); }
    /// The instruction at an index.
    const CodeInstruction& At(std::size_t index) const { return code_[index]; }
    /// The last instruction, or none when the list is empty.
    const CodeInstruction* Last() const { return code_.empty() ? nullptr : &code_.back(); }

    /// Sizes and places every instruction; returns the code size in bytes.
    std::size_t Layout();
    /// The code size of the last Layout().
    std::size_t Size() const { return size_; }
    /// The code offset a bound label stands for, after Layout(); nothing for an unbound one.
    std::optional<std::size_t> OffsetOf(Label label) const;

    /// Writes the instructions after Layout(). `codeStart` is the resource offset of the
    /// first instruction, used for the lofsa/lofss distances.
    CodeBytes Encode(std::size_t codeStart, const ItemOffsets& items) const;

  private:
    std::size_t TargetIndex(Label label) const;
    void SizeInstruction(CodeInstruction& ins) const;

    std::vector<CodeInstruction> code_;
    std::vector<std::size_t> labels_;  ///< instruction index per label id; npos when unbound
    std::size_t size_ = 0;
};

/// An operand holding a value (written by the width of its instruction).
inline CodeOperand SizedValue(std::uint16_t v) {
    return {OperandForm::Sized, v, {}, 0};
}
/// An operand that is always one byte.
inline CodeOperand ByteValue(std::uint16_t v) {
    return {OperandForm::Byte, v, {}, 0};
}
/// An operand that is always one word.
inline CodeOperand WordValue(std::uint16_t v) {
    return {OperandForm::Word, v, {}, 0};
}
/// A branch or call target.
inline CodeOperand ToLabel(Label label) {
    return {OperandForm::CodeOffset, 0, label, 0};
}
/// The address of a data item (lofsa/lofss).
inline CodeOperand ToItem(std::uint32_t item) {
    return {OperandForm::AddressOffset, 0, {}, item};
}

}  // namespace wf
