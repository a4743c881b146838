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

/// A package that resource.map names but that cannot give every resource listed in it.
struct PackageDamage {
    int package = 0;
    bool missing = false;  // no file at all (otherwise the file is too short)
    int unreadable = 0;    // entries in this package that cannot be read
};

/// What a look over a game folder found, without decompressing anything.
struct GameSurvey {
    bool mapFound = false;
    int entries = 0;                    // every map entry but terminators: one list row each
    int resources = 0;                  // distinct type, number and package: one current copy each
    int unlisted = 0;                   // entries the lists cannot show (each unreadable entry)
    std::vector<PackageDamage> damage;  // by package number
    std::string notAGame;               // why the map is no SCI0 resource map; "" when it is
};

/// Checks every entry of the folder's resource.map against its package: the package must exist
/// and hold the entry's header and stored bytes whole. A map that is empty, or whose entries
/// all miss (none finds its own resource header in a package), is no game's map: `notAGame`
/// says so. A map of terminators alone is a game without resources, and damage, copies and
/// entries after a terminator are allowed as long as one entry finds its resource.
GameSurvey SurveyGame(const std::filesystem::path& folder);

}  // namespace wf
