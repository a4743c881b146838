#pragma once
// The check every write makes before it changes a game: the map must read to its end and
// every package it names must exist and hold each listed resource whole. A write over a
// damaged game would carry the damage into the new files (a rebuild over a cut map once
// replaced a package with the few resources the map still listed), so writes refuse instead
// and say why.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/MapEntry.h"

namespace wf {

/// The entries of a map's bytes up to its first terminator, checked against the packages of
/// `folder`. Fails with kInvalidData, saying why, when the map ends part-way through an entry,
/// or a package it names is missing or too short for a resource it lists.
Result ReadIntactMap(const std::filesystem::path& folder, std::span<const std::uint8_t> mapBytes,
                     std::vector<ResourceMapEntry>& entries);

/// How a resource is named in messages: "view.005", or "type 12 number 5" for types without
/// a name.
std::string ResourceLabel(ResourceType type, int number);

}  // namespace wf
