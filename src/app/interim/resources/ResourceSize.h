#pragma once
// Interim copy of core's module, used by the app build only while core lacks it.
// The size of a resource as the resource lists show it.

#include <cstdint>
#include <string>

namespace wf {

/// Kilobytes of 1024 bytes with two rounded decimals, "%d.%02dKB" (512 -> "0.50KB",
/// 1023 -> "1.00KB").
std::string FormatResourceSize(std::uint32_t bytes);

}  // namespace wf
