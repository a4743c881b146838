#pragma once
// The script summary: the counts of local variables, exports and objects of a script, then
// every export entry and every object with its properties and methods. The resource preview
// pane and "View script resource" show it; the command line prints the same text.

#include <string>

#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptNames.h"

namespace wf {

/// The summary text of a script; lines end with "\r\n" when `crlf` is set, else "\n". With
/// `names`, properties and methods show their selector's name where the table has one.
std::string ScriptSummary(const CompiledScript& script, bool crlf = false,
                          const ScriptNames* names = nullptr);

}  // namespace wf
