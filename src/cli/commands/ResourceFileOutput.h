#pragma once
// Writing one resource as a file of its own for the commands' --serialize option.

#include <filesystem>
#include <ostream>

#include "base/ResultCode.h"
#include "resources/ResourceBlob.h"

namespace wf::cli {

/// Writes the blob as a resource file (byte 0 = type + 0x80, byte 1 = 0, then the bytes)
/// through a temporary file renamed over the target, so a failure leaves no partial file.
ResultCode WriteResourceFile(const std::filesystem::path& path, const ResourceBlob& blob);

/// Writes the blob with WriteResourceFile and reports a failure on `err`; returns the exit
/// status of the command.
int SerializeTo(const std::filesystem::path& path, const ResourceBlob& blob, std::ostream& err);

}  // namespace wf::cli
