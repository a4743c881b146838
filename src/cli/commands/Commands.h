#pragma once
// Entry points of the commands listed in CliCommands.cpp.

#include "CliCommand.h"

namespace wf::cli {

int RunVersion(CliContext& ctx);

inline constexpr const char* kEncodeBmpUsage = "RESOURCE_FILE -o OUT.bmp";
/// Hides a resource file (type.NNN) in the pixels of a bitmap.
int RunEncodeBmp(CliContext& ctx);

inline constexpr const char* kDecodeBmpUsage = "BMP -o RESOURCE_FILE";
/// Takes the resource hidden in a bitmap back out as a resource file.
int RunDecodeBmp(CliContext& ctx);

}  // namespace wf::cli
