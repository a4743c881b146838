#pragma once
// Resources inside a package file: each is an 8-byte header (id word, stored size + 4,
// unpacked size, compression method; little-endian words) followed by the stored bytes.

#include <cstdint>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

class InFile;
class IniFile;

/// Size of a resource header in a package.
inline constexpr std::size_t kResourceHeaderSize = 8;

/// Reads the resource whose header is at the file's position: the header, the name from
/// `names` (null: default names), the stored bytes, and decompresses them. An unknown method
/// keeps the stored bytes, leaves the data empty and succeeds. A short read gives kEndOfFile,
/// damaged stored bytes kInvalidData, each with the resource, package and offset in words.
Result ReadFromPackage(InFile& file, int package, bool sci01Compat, const IniFile* names,
                       ResourceBlob& out);

/// The bytes a blob occupies in a package: its header and then its stored bytes (the packed
/// bytes as read when it has any, so a copied resource keeps its compression, otherwise the
/// unpacked bytes). The header sizes always describe the bytes that follow.
std::vector<std::uint8_t> PackageRecord(const ResourceBlob& blob);

}  // namespace wf
