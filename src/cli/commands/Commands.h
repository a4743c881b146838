#pragma once
// Entry points of the commands listed in CliCommands.cpp.

#include "CliCommand.h"

namespace wf::cli {

int RunVersion(CliContext& ctx);
int RunText(CliContext& ctx);
int RunVocab(CliContext& ctx);

}  // namespace wf::cli
