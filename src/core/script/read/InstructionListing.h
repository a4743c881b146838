#pragma once
// The annotated instruction listing of a stretch of a script's code: one line per
// instruction (address, raw bytes, mnemonic, operands named through the game's tables, and a
// comment for pushi, link, callb, calle, lofsa and lofss), with a "code_XXXX" label before
// every branch target. Numbers are lower-case hexadecimal.

#include <cstddef>
#include <string>

#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptNames.h"

namespace wf {

/// Width of the raw-bytes column, the mnemonic right-aligned at its end.
inline constexpr int kListingBytesColumn = 22;
/// Operand text of a property instruction outside any object's method.
inline constexpr char kPropertyOutsideObject[] =
    "**ENCOUNTERED PROPERTY OPCODE IN NON-OBJECT CODE**";

/// Appends the listing of the code bytes [begin, end) of `script` to `out`. `object` is the
/// object whose method is listed (names property operands), `programs` names globals and
/// public procedures when given. An instruction that begins before `end` is listed whole; one
/// cut off by the end of the data is listed with the bytes there are.
void AppendInstructionListing(std::string& out, const ScriptNames& names, ProgramNames* programs,
                              const CompiledScript& script, const ScriptObject* object,
                              std::size_t begin, std::size_t end);

}  // namespace wf
