#pragma once
// The one place core asks the operating system to put a file's or a folder's contents on the
// disk. A rename is only as durable as the data and the folder entry behind it, so writers
// sync a staged file before renaming it over a live one and sync the folder afterwards.

#include <filesystem>

#include "core/base/Result.h"

namespace wf {

/// Flushes a file's data, or a folder's entries, to the disk; fails with the system's code.
Result SyncPath(const std::filesystem::path& path);

}  // namespace wf
