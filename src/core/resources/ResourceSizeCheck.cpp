/*
 * Refuses resources above kMaxResourceSize with an out-of-memory failure that names the limit and
 * the size. A blob is measured by the larger of its stored and unpacked sizes.
 */
#include "core/resources/ResourceSizeCheck.h"

#include <algorithm>
#include <string>

namespace wf {

Result CheckResourceSize(std::size_t size) {
    if (size <= kMaxResourceSize) return Result::Success();
    return Result::Fail(kOutOfMemory,
                        "Resources can't be bigger than " + std::to_string(kMaxResourceSize) +
                            " bytes.  This resource is " + std::to_string(size) + " bytes.");
}

Result CheckResourceSize(const ResourceBlob& blob) {
    // With no packed bytes, data stands for both the stored and the unpacked size.
    const bool packed = !blob.packedData.empty();
    const std::size_t stored = packed ? blob.packedData.size() : blob.data.size();
    const std::size_t unpacked = packed ? blob.unpackedSize : blob.data.size();
    return CheckResourceSize(std::max(stored, unpacked));
}

}  // namespace wf
