#pragma once
// The lines of an assembly block, shared by both grammars: `name:` is a label; an instruction
// is a mnemonic of the instruction table (optionally ending in `.b` or `.w`) followed by its
// operands on the same line: numbers, names, strings and said strings. The block node is made
// by NewAsmBlock in the statement's slot; the lines are added to it as they are read.

#include "core/script/parse/ParseRule.h"

namespace wf {

/// Creates an empty AsmBlock in the top slot.
void NewAsmBlock(ParseContext& c, const ParseRule& rule, const SourceStream& s);
/// The rule of any number of assembly lines, built into `r`.
const ParseRule* AsmLines(RuleSet& r);

}  // namespace wf
