#pragma once
// The kernel table (vocab 999): the name of every kernel function. The interpreter numbers
// kernel functions in its own fixed order, so the names only label the numbers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace wf {

class ResourceMap;

/// Vocab number of the kernel names.
inline constexpr int kKernelVocabNumber = 999;
/// The kernel function that is always named "Joystick", whatever the list holds.
inline constexpr std::uint16_t kJoystickKernel = 113;

/// Kernel number -> name.
class KernelTable {
  public:
    KernelTable() = default;
    explicit KernelTable(std::vector<std::string> names) : names_(std::move(names)) {}

    /// Reads vocab 999 bytes; a failure keeps the names read before it.
    Result Read(std::span<const std::uint8_t> data);

    /// "Joystick" for 113, the listed name, or "kernel[N]" with the number in decimal.
    std::string Name(std::uint16_t number) const;
    /// 113 for "Joystick", else the first number with exactly this name.
    std::optional<std::uint16_t> Number(std::string_view name) const;

    std::size_t Count() const { return names_.size(); }
    const std::vector<std::string>& Names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

/// The game's kernel table (the first map entry of vocab 999). Fails with "Failed to load
/// kernel names from vocab resource" (also logged).
Valued<KernelTable> LoadKernelTable(ResourceMap& map);

}  // namespace wf
