#pragma once
// The largest resource the interpreter accepts, checked in one place: by the package writer
// before anything is written, and by every editor, command and format writer before it
// offers bytes to be saved.

#include <cstddef>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Refuses resource bytes above kMaxResourceSize with the out-of-memory code and "Resources
/// can't be bigger than 65519 bytes.  This resource is N bytes."
Result CheckResourceSize(std::size_t size);

/// The same check for a blob: its stored bytes and its unpacked size.
Result CheckResourceSize(const ResourceBlob& blob);

}  // namespace wf
