#pragma once
// Resource files: one resource outside the game, named like view.005 (the form interpreters
// accept as a patch file). Byte 0 is the type + 0x80, byte 1 is 0 (the type's high byte),
// and the unpacked bytes follow to the end of the file. Every command and window that writes
// such a file goes through WriteResourceFile, so each is written whole and atomically and none
// is larger than the interpreter accepts.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Size of a resource file's header (type + 0x80, type high byte).
inline constexpr std::size_t kResourceFileHeaderSize = 2;

/// Reads a resource file as a stored (method 0) resource with the given package and number.
/// A first byte without bit 7 fails with kInvalidData; a file whose bytes after the header are
/// more than the largest resource is refused with the size message (nothing is cut short).
/// The name is left empty.
Result ReadResourceFile(const std::filesystem::path& path, int package, int number,
                        ResourceBlob& out);

/// Writes a blob's unpacked bytes as a resource file, atomically (replacing any file of that
/// name); refuses a resource above the size limit before anything is written.
Result WriteResourceFile(const ResourceBlob& blob, const std::filesystem::path& path);

/// Writes bytes of a type as a resource file (WriteResourceFile of a new blob).
Result WriteResourceFile(ResourceType type, std::span<const std::uint8_t> bytes,
                         const std::filesystem::path& path);

/// The file name of a resource: "%s.%03d" (lower-case type name and number).
std::string ResourceFileName(ResourceType type, int number);
/// How a resource is named in messages: "view.005", or "type 12 number 5" for types without
/// a name.
std::string ResourceLabel(ResourceType type, int number);

}  // namespace wf
