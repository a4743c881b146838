/*
 * Builds the assembly-line rules and the actions that fill an AsmBlock as those rules match.
 * NewAsmBlock puts the block in the top slot first. Each label or mnemonic then appends an
 * AsmLine, and each operand is added to the last line appended. When the top slot holds no
 * AsmBlock, every action does nothing.
 */
#include "core/script/parse/AsmGrammar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/script/read/InstructionSet.h"

namespace wf {
namespace {

AsmBlock* Block(ParseContext& c) {
    return c.TopAs<AsmBlock>();
}

void AsmLabel(ParseContext& c, const ParseRule&, const SourceStream& s) {
    if (AsmBlock* b = Block(c)) {
        AsmLine line;
        line.label = c.token;
        line.position = s.Position();
        b->lines.push_back(std::move(line));
    }
}
void AsmMnemonic(ParseContext& c, const ParseRule& rule, const SourceStream& s) {
    if (AsmBlock* b = Block(c)) {
        AsmLine line;
        // rule.text is the mnemonic with any width suffix, set on each choice when AsmLines builds
        // it.
        line.mnemonic = rule.text;
        line.position = s.Position();
        b->lines.push_back(std::move(line));
    }
}
// An operand read before any label or mnemonic has no line to join and is dropped.
void AddOperand(ParseContext& c, AsmOperand o) {
    AsmBlock* b = Block(c);
    if (!b || b->lines.empty()) return;
    b->lines.back().operands.push_back(std::move(o));
}
void AsmNumber(ParseContext& c, const ParseRule&, const SourceStream&) {
    AddOperand(c, {AsmOperand::Kind::Number, {}, c.integer.value});
}
void AsmName(ParseContext& c, const ParseRule&, const SourceStream&) {
    AddOperand(c, {AsmOperand::Kind::Name, c.token, 0});
}
void AsmString(ParseContext& c, const ParseRule&, const SourceStream&) {
    AddOperand(c, {AsmOperand::Kind::String, c.token, 0});
}
void AsmSaid(ParseContext& c, const ParseRule&, const SourceStream&) {
    AddOperand(c, {AsmOperand::Kind::Said, c.token, 0});
}

}  // namespace

void NewAsmBlock(ParseContext& c, const ParseRule&, const SourceStream& s) {
    c.Create<AsmBlock>(s.Position());
}

const ParseRule* AsmLines(RuleSet& r) {
    // Every mnemonic with its width suffixes, longest first, so that no mnemonic is taken for
    // the start of a longer one (push before pushi).
    std::vector<std::string> mnemonics;
    for (int op = 0; op < kOperationCount; ++op) {
        const std::string_view m = OperationOf(op).mnemonic;
        if (m.empty()) continue;
        mnemonics.emplace_back(m);
        mnemonics.push_back(std::string(m) + ".b");
        mnemonics.push_back(std::string(m) + ".w");
    }
    std::stable_sort(
        mnemonics.begin(), mnemonics.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    const ParseRule* mnemonic = nullptr;
    // The loop walks the sorted list backwards, shortest first, and puts each new choice in front
    // of the alternatives built so far. This leaves the longest mnemonic tried first: pushi ends
    // up wrapped around push. Mnemonics of equal length keep table order from the stable sort.
    for (auto it = mnemonics.rbegin(); it != mnemonics.rend(); ++it) {
        auto* choice = const_cast<ParseRule*>(r.Act(r.Op(*it), AsmMnemonic));
        choice->text = *it;
        mnemonic = mnemonic ? r.Alt({choice, mnemonic}) : choice;
    }
    const ParseRule* operand =
        r.Alt({r.Act(r.Int(), AsmNumber), r.Act(r.Str(), AsmString), r.Act(r.SaidStr(), AsmSaid),
               r.Act(r.Ident(), AsmName), r.Act(r.Braces(), AsmName)});
    // NoSkip makes the colon follow the name directly, so `name :` is not taken as a label.
    const ParseRule* label = r.Act(r.Seq({r.Ident(), r.NoSkip(r.Lit(":"))}), AsmLabel);
    // Operands stand on the instruction's line: nothing is skipped before looking there (a
    // repetition would skip the line end after each operand, so the three are nested options).
    const ParseRule* operands = nullptr;
    // Each round wraps the previous rule as an optional same-line operand followed by that rule,
    // so after kMaxOperands rounds up to that many operands are read.
    for (int k = 0; k < kMaxOperands; ++k) {
        const ParseRule* one = operands ? r.Unskipped(r.Seq({r.SameLine(), operand, operands}))
                                        : r.Unskipped(r.Seq({r.SameLine(), operand}));
        operands = r.Unskipped(r.Opt(one));
    }
    const ParseRule* instruction = r.Seq({mnemonic, operands});
    // A label is tried before an instruction at each line, and the repetition reads lines until
    // neither matches.
    return r.Rep(r.Alt({label, instruction}));
}

}  // namespace wf
