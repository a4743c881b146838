// Code generation of assembly blocks: each line becomes the instruction it names, with the
// operand width it was written with, so that code written out instruction by instruction
// compiles back to the same bytes. Branch and call targets are labels of the block (or, for
// `call`, procedures of the script); lofsa and lofss take a string, a said string or an
// instance of the script, placed by the layout like any other.

#include <set>

#include "core/script/compile/CompileContext.h"
#include "core/script/compile/SaidString.h"

namespace wf::compiler {
namespace {

// The operation of a mnemonic, or -1.
int OperationNamed(std::string_view mnemonic) {
    // A linear search of the operation table, skipping operations with no mnemonic.
    for (int n = 0; n < kOperationCount; ++n) {
        if (!OperationOf(n).mnemonic.empty() && OperationOf(n).mnemonic == mnemonic) return n;
    }
    return -1;
}

}  // namespace

// Two passes: the first makes a label for each label line so branches may name labels further
// down, and the second emits the instructions and binds each label where it stands.
void CompileContext::GenAsm(const AsmBlock& a) {
    std::map<std::string, Label, std::less<>> labels;
    for (const AsmLine& line : a.lines) {
        // A line without a mnemonic is a label.
        if (!line.mnemonic.empty()) continue;
        // A label defined twice is reported and the first one kept, since emplace leaves an
        // existing key alone.
        if (labels.count(line.label)) {
            Error(line.position, "The label '" + line.label + "' is defined twice.");
        }
        labels.emplace(line.label, code_.NewLabel());
    }
    for (const AsmLine& line : a.lines) {
        const SourcePosition pos = line.position;
        if (line.mnemonic.empty()) {
            code_.Bind(labels.at(line.label));
            continue;
        }
        std::string_view mnemonic = line.mnemonic;
        std::uint8_t fixed = 0;
        // A ".b" or ".w" suffix pins the operand width to 1 or 2 bytes: "ldi.b" becomes "ldi"
        // fixed at 1, while a bare ".b" is left as a mnemonic.
        if (mnemonic.size() > 2 && (mnemonic.ends_with(".b") || mnemonic.ends_with(".w"))) {
            fixed = mnemonic.back() == 'b' ? 1 : 2;
            mnemonic.remove_suffix(2);
        }
        const int number = OperationNamed(mnemonic);
        // A bad line is reported and skipped; later lines still compile, so their errors are
        // reported too.
        if (number < 0) {
            Error(pos, "Unknown instruction '" + line.mnemonic + "'.");
            continue;
        }
        const Op op = static_cast<Op>(number);
        const OperationInfo& info = OperationOf(number);
        const int count = OperandCount(op);
        // The operand count must equal the table's count for the operation.
        if (static_cast<int>(line.operands.size()) != count) {
            Error(pos, "'" + line.mnemonic + "' takes " + std::to_string(count) + " operands.");
            continue;
        }
        std::array<CodeOperand, kMaxCodeOperands> operands{};
        bool ok = true;
        for (int i = 0; i < count; ++i) {
            const AsmOperand& o = line.operands[static_cast<std::size_t>(i)];
            const OperandKind kind = info.operands[static_cast<std::size_t>(i)];
            auto fail = [&](const std::string& what) {
                Error(pos, "Operand " + std::to_string(i + 1) + " of '" + line.mnemonic +
                               "' must be " + what + ".");
                ok = false;
            };
            // A number is taken as a raw offset; a name is looked up among the block's labels
            // first, and only for `call` among the script's procedures.
            if (kind == OperandKind::CodeOffset) {
                if (o.kind == AsmOperand::Kind::Number) {
                    operands[i] = SizedValue(o.number);
                } else if (o.kind != AsmOperand::Kind::Name) {
                    fail("a label");
                } else if (const auto l = labels.find(o.text); l != labels.end()) {
                    operands[i] = ToLabel(l->second);
                } else if (const auto p = procedureLabels_.find(o.text);
                           op == Op::Call && p != procedureLabels_.end()) {
                    operands[i] = ToLabel(p->second);
                } else {
                    fail("a label of the block");
                }
                continue;
            }
            // A number is a word; strings, said strings and instances become layout items whose
            // addresses the layout fills in.
            if (kind == OperandKind::AddressOffset) {
                switch (o.kind) {
                    case AsmOperand::Kind::Number:
                        operands[i] = WordValue(o.number);
                        break;
                    case AsmOperand::Kind::String:
                        operands[i] = ToItem(Item(LayoutItem::Kind::String, o.text));
                        break;
                    case AsmOperand::Kind::Said: {
                        // Each said text is encoded once and kept in saids_, so its errors are
                        // reported only where it is first used.
                        if (!saids_.count(o.text)) {
                            static const ParserVocab kEmpty;
                            // Without a vocabulary the said is encoded against an empty one.
                            SaidEncoding said = EncodeSaid(o.text, in_.vocab ? *in_.vocab : kEmpty);
                            for (std::string& e : said.errors) Error(pos, std::move(e));
                            saids_[o.text] = std::move(said.bytes);
                        }
                        operands[i] = ToItem(Item(LayoutItem::Kind::Said, o.text));
                        break;
                    }
                    case AsmOperand::Kind::Name: {
                        const ClassRecord* c = ClassNamed(o.text);
                        // Only an instance defined in this script is accepted.
                        if (!c || !c->isInstance || !c->fromThisScript) {
                            fail("a string, a said string or an instance of this script");
                        } else {
                            operands[i] = ToItem(Item(LayoutItem::Kind::Object, o.text));
                        }
                        break;
                    }
                }
                continue;
            }
            if (o.kind != AsmOperand::Kind::Number) {
                fail("a number");
                continue;
            }
            // Byte and Word operands take the width of their kind; any other kind is Sized.
            operands[i] = kind == OperandKind::Byte   ? ByteValue(o.number)
                          : kind == OperandKind::Word ? WordValue(o.number)
                                                      : SizedValue(o.number);
        }
        // One bad operand drops the whole line, but the loop above still checks the rest so each
        // is reported.
        if (!ok) continue;
        std::size_t index = 0;
        const auto operation = static_cast<std::uint8_t>(number);
        // Append takes the operands as a list, so the call is spelled out for each count up to
        // three.
        switch (count) {
            case 0:
                index = code_.Append(operation, {}, pos);
                break;
            case 1:
                index = code_.Append(operation, {operands[0]}, pos);
                break;
            case 2:
                index = code_.Append(operation, {operands[0], operands[1]}, pos);
                break;
            default:
                index = code_.Append(operation, {operands[0], operands[1], operands[2]}, pos);
                break;
        }
        // FixSize pins the width from the suffix on the instruction just appended.
        if (fixed != 0) code_.FixSize(index, fixed);
    }
}

}  // namespace wf::compiler
