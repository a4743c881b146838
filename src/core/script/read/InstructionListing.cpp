/*
 * Lists a byte range of a compiled script as text in two passes over the same decoder. The first
 * pass gathers every branch target in the range into a sorted list without duplicates. The second
 * prints each instruction and puts a label line before any whose address is in that list. Each
 * line holds the address, the opcode and raw operand bytes in hex, and the mnemonic padded to a
 * fixed column. Then come the operands, named through ScriptNames and the optional ProgramNames,
 * and a trailing comment for a few operations. Calls and sends are followed by a blank line.
 */
#include "core/script/read/InstructionListing.h"

#include <algorithm>
#include <vector>

#include "core/script/format/HexText.h"
#include "core/script/format/Instruction.h"

namespace wf {
namespace {

// Only these three get labels. Call targets are printed as proc_ but not labelled.
bool IsBranch(Op op) {
    return op == Op::Bt || op == Op::Bnt || op == Op::Jmp;
}

// Operations after which the listing leaves an empty line.
bool EndsStatement(Op op) {
    switch (op) {
        case Op::Call:
        case Op::Callk:
        case Op::Callb:
        case Op::Calle:
        case Op::Send:
        case Op::Self:
        case Op::Super:
            return true;
        default:
            return false;
    }
}

// A global uses its ProgramNames name when that is non-empty. Otherwise each class prints a prefix
// followed by the index in four hex digits, as with temp and index 3. Param index 0 prints as
// paramTotal alone.
void AppendVariable(std::string& out, Op op, std::uint16_t index, ProgramNames* programs) {
    switch (VariableClassOf(op)) {
        case VariableClass::Global:
            // Without an object file naming it, a global keeps its number.
            if (programs) {
                if (std::string name = programs->GlobalName(index); !name.empty()) {
                    out += name;
                    return;
                }
            }
            out += "global";
            break;
        case VariableClass::Local:
            out += "local";
            break;
        case VariableClass::Temp:
            out += "temp";
            break;
        case VariableClass::Param:
            if (index == 0) {
                out += "paramTotal";
                return;
            }
            out += "param";
            break;
    }
    AppendHex(out, index, 4);
}

// The operand kind from the instruction table picks the format. Code and address offsets are
// turned into absolute targets through Target, so a branch prints the same code_ name as its
// label. Number, Byte and Word fall to plain hex.
void AppendOperand(std::string& out, const Instruction& in, int i, std::size_t address,
                   const ScriptNames& names, ProgramNames* programs, const ScriptObject* object) {
    const std::uint16_t v = in.value[i];
    switch (in.Info().operands[i]) {
        case OperandKind::Variable:
            AppendVariable(out, in.op, v, programs);
            break;
        case OperandKind::RestParam:
            out += '$';
            AppendHex(out, v, 4);
            break;
        case OperandKind::Class:
            out += names.ClassName(v);
            break;
        case OperandKind::Property:
            out += object ? object->PropertyName(names, v) : kPropertyOutsideObject;
            break;
        case OperandKind::Kernel:
            out += names.KernelName(v);
            break;
        case OperandKind::CodeOffset:
            out += in.op == Op::Call ? "proc_" : "code_";
            AppendHex(out, in.Target(address, i), 4);
            break;
        case OperandKind::PublicProcedure:
            out += "procedure_";
            AppendHex(out, v, 4);
            break;
        case OperandKind::AddressOffset:
            out += '$';
            AppendHex(out, in.Target(address, i), 4);
            break;
        default:
            AppendHex(out, v);
            break;
    }
}

// pushi shows its value and that value's selector name, and link shows the count it was given.
// callb names an export of script 0, and calle names export value[1] of script value[0], both only
// when programs is given. lofsa and lofss describe their target, which can leave just "// " when
// nothing matches.
void AppendComment(std::string& out, const Instruction& in, std::size_t address,
                   const ScriptNames& names, ProgramNames* programs, const CompiledScript& script) {
    switch (in.op) {
        case Op::Pushi:
            out += "// $";
            AppendHex(out, in.value[0]);
            out += ' ';
            out += names.SelectorName(in.value[0]);
            break;
        case Op::Link:
            out += "// (var $";
            AppendHex(out, in.value[0]);
            out += ')';
            break;
        case Op::Callb:
            if (programs) {
                out += "// ";
                out += programs->PublicProcedureName(0, in.value[0]);
                out += ' ';
            }
            break;
        case Op::Calle:
            if (programs) {
                out += "// ";
                out += programs->PublicProcedureName(in.value[0], in.value[1]);
                out += ' ';
            }
            break;
        case Op::Lofsa:
        case Op::Lofss:
            out += "// ";
            out += script.DescribeOffset(in.Target(address, 0));
            break;
        default:
            break;
    }
}

void AppendMnemonic(std::string& out, std::string_view mnemonic, int used) {
    // The mnemonic is right-aligned to end at kListingBytesColumn. For example, with used 3 and
    // "push", pad is 22 − 3 − 4 = 15. When the raw bytes already pass the column, no padding is
    // added.
    const int pad = kListingBytesColumn - used - static_cast<int>(mnemonic.size());
    if (pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
    out += mnemonic;
    out += ' ';
}

}  // namespace

void AppendInstructionListing(std::string& out, const ScriptNames& names, ProgramNames* programs,
                              const CompiledScript& script, const ScriptObject* object,
                              std::size_t begin, std::size_t end) {
    const std::span<const std::uint8_t> data(script.bytes);
    // Only the start is clamped. An instruction that begins before end is decoded whole, even when
    // it reaches past end.
    end = std::min(end, data.size());

    std::vector<std::uint16_t> targets;
    for (std::size_t pos = begin; pos < end;) {
        const Instruction in = DecodeInstruction(data, pos);
        // The first pass stops at an instruction the data cuts off. The second pass reaches the
        // same place and prints it.
        if (!in.complete) break;
        if (IsBranch(in.op)) targets.push_back(in.Target(pos, 0));
        pos += static_cast<std::size_t>(in.length);
    }
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());

    for (std::size_t pos = begin; pos < end;) {
        const Instruction in = DecodeInstruction(data, pos);
        // Targets are kept as 16-bit values, so an address above 0xFFFF is never looked up as a
        // label.
        if (pos <= 0xFFFF &&
            std::binary_search(targets.begin(), targets.end(), static_cast<std::uint16_t>(pos))) {
            out += "\n        code_";
            AppendHex(out, static_cast<std::uint32_t>(pos), 4);
            out += '\n';
        }
        out += "  ";
        AppendHex(out, static_cast<std::uint32_t>(pos), 4);
        out += ':';
        AppendHex(out, in.opcode, 2);
        out += ' ';
        // used counts the printed width so far: two hex digits and a space for the opcode.
        int used = 3;
        if (!in.complete) {
            // The data ends inside this instruction: show the bytes there are.
            for (std::size_t at = pos + 1; at < data.size(); ++at) {
                AppendHex(out, data[at], 2);
                out += ' ';
                used += 3;
            }
            AppendMnemonic(out, in.Info().mnemonic, used);
            out += "// the script ends inside this instruction\n";
            break;
        }
        for (int i = 0; i < in.operandCount; ++i) {
            AppendHex(out, in.raw[i], in.size[i] * 2);
            out += ' ';
            // A byte operand takes three columns and a word operand five, matching the hex widths
            // printed just above.
            used += in.size[i] == 1 ? 3 : 5;
        }
        AppendMnemonic(out, in.Info().mnemonic, used);
        for (int i = 0; i < in.operandCount; ++i) {
            AppendOperand(out, in, i, pos, names, programs, object);
            out += ' ';
        }
        AppendComment(out, in, pos, names, programs, script);
        out += '\n';
        if (EndsStatement(in.op)) out += '\n';
        // Advancing by the decoded length keeps the second pass on the same instruction starts as
        // the first.
        pos += static_cast<std::size_t>(in.length);
    }
}

}  // namespace wf
