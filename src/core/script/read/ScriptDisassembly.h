#pragma once
// The whole-script disassembly: a script resource laid out like a Lisp-syntax source file
// (string, said, synonym and local blocks, one form per object with its properties and
// methods, one form per procedure), each method and procedure body being the annotated
// instruction listing of its code. Nothing is rebuilt into statements.
//
// Every byte of every code block is listed: besides methods, exported procedures and call
// targets, the start of a code block that no other entry claims is listed as a procedure.

#include <string>

#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptNames.h"
#include "core/vocab/VocabWords.h"

namespace wf {

/// Text in place of a listing whose start lies outside every code block.
inline constexpr char kCorruptScript[] = "CORRUPT SCRIPT";

/// The said-string text: its words (the first of each group) and operators between quotes.
/// Without a vocabulary, and for a group the vocabulary does not know, the group number is
/// written in hexadecimal.
std::string SaidText(const SaidString& said, const VocabWords* words);

/// The whole-script text. Fills the script's said texts first, so lofsa operands that point
/// at said strings are named. `programs` and `words` may be null.
std::string DisassembleScript(CompiledScript& script, const ScriptNames& names,
                              ProgramNames* programs, const VocabWords* words);
/// Appends the whole-script text to `out` (a caller listing many scripts reuses one buffer).
void AppendDisassembly(std::string& out, CompiledScript& script, const ScriptNames& names,
                       ProgramNames* programs, const VocabWords* words);

}  // namespace wf
