/*
 * Maps kernel function numbers to names and back, using the names read from a vocab resource.
 * Number 113 is always "Joystick", in both directions, ahead of the list. Numbers with no listed
 * name get a made-up "kernel[N]" label.
 */
#include "core/vocab/KernelTable.h"

#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/NameList.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {
namespace {
constexpr char kJoystickName[] = "Joystick";
}

Result KernelTable::Read(std::span<const std::uint8_t> data) {
    NameListRead r = ReadNameList(data);
    // The names are taken even when reading fails partway, so a truncated list keeps its readable
    // prefix.
    names_ = std::move(r.names);
    return r.result;
}

std::string KernelTable::Name(std::uint16_t number) const {
    // This check runs before the list, so a listed name at 113 is never returned.
    if (number == kJoystickKernel) return kJoystickName;
    if (number < names_.size()) return names_[number];
    return "kernel[" + std::to_string(number) + "]";
}

std::optional<std::uint16_t> KernelTable::Number(std::string_view name) const {
    if (name == kJoystickName) return kJoystickKernel;
    // The search is linear and exact, including case, and returns the first match when a name
    // repeats.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<std::uint16_t>(i);
    }
    return std::nullopt;
}

Valued<KernelTable> LoadKernelTable(ResourceMap& map) {
    Valued<KernelTable> out;
    out.result =
        ReadTableVocab(map, kKernelVocabNumber, "kernel names",
                       [&out](std::span<const std::uint8_t> data) { return out.value.Read(data); });
    return out;
}

}  // namespace wf
