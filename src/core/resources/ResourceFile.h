#pragma once
// Resource files: one resource outside the game, named like view.005 (the form interpreters
// accept as a patch file). Byte 0 is the type + 0x80, byte 1 is 0 (the type's high byte),
// and the unpacked bytes follow to the end of the file.

#include <filesystem>
#include <string>

#include "core/base/ResultCode.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Reads a resource file as a stored (method 0) resource with the given package and number.
/// A first byte without bit 7 fails with kInvalidData; the unpacked size is the file's size
/// minus 2, taken to 16 bits. The name is left empty.
ResultCode ReadResourceFile(const std::filesystem::path& path, int package, int number,
                            ResourceBlob& out);

/// Writes a blob's unpacked bytes as a resource file (replacing any file of that name).
ResultCode WriteResourceFile(const ResourceBlob& blob, const std::filesystem::path& path);

/// The file name of a resource: "%s.%03d" (lower-case type name and number).
std::string ResourceFileName(ResourceType type, int number);

}  // namespace wf
