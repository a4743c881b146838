#pragma once
// The class table in its reading form: for every species of vocab 996, its script, its class
// name and its property selectors, learnt by reading each class script. Listings name classes
// and properties through it.
//
// Positions count runs of consecutive species with the same script: a script whose species
// are not consecutive is read again for each run and its positions start again at 0.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/script/read/CompiledScript.h"

namespace wf {

class ResourceMap;

/// What a species is: its script, class name and property selectors.
struct SpeciesEntry {
    std::uint16_t script = 0;
    std::string name;
    std::vector<std::uint16_t> propertySelectors;
    bool known = false;  ///< false when the script or its object could not be read
};

/// Species -> script, class name and property selectors.
class SpeciesTable {
  public:
    /// Reads a script by number (nothing when it is missing or does not read).
    using ScriptLoader = std::function<std::optional<CompiledScript>(std::uint16_t)>;

    /// Builds the table from vocab 996 bytes, reading each class script through `load`.
    void Build(std::span<const std::uint8_t> vocab996, const ScriptLoader& load);

    /// The class name of a species: its entry's name, or "class[N]" (decimal) when the
    /// table has no such species.
    std::string Name(std::uint16_t species) const;
    /// The property selectors of a known species.
    const std::vector<std::uint16_t>* PropertySelectors(std::uint16_t species) const;
    /// The script of a species.
    std::optional<std::uint16_t> Script(std::uint16_t species) const;

    const std::vector<SpeciesEntry>& Entries() const { return entries_; }
    /// The class scripts that read, by number.
    const std::vector<CompiledScript>& Scripts() const { return scripts_; }

  private:
    std::vector<SpeciesEntry> entries_;
    std::vector<CompiledScript> scripts_;
};

/// The game's species table (vocab 996 and the class scripts). Fails with "Failed to load class
/// table from vocab resource" (also logged) when vocab 996 is missing.
Valued<SpeciesTable> LoadSpeciesTable(ResourceMap& map);

}  // namespace wf
