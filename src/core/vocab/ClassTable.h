#pragma once
// The class table (vocab 996) in the compiler's form: the script of every species, and for
// each script its species in ascending order. A class's position in its script is its index
// in that script's list, wherever the species stand in the table. Stored form: 4 bytes per
// species, a word written as 0 and ignored, then the script number.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "core/base/Result.h"

namespace wf {

class ResourceMap;

/// Vocab number of the class table.
inline constexpr int kClassTableVocabNumber = 996;
/// Bytes of one species record in vocab 996.
inline constexpr std::size_t kClassRecordSize = 4;
/// Most species the table holds: species numbers are 16 bits, and 0xFFFF stands for "no
/// superclass".
inline constexpr std::size_t kMaxSpecies = 0xFFFF;

/// The script number of each species in vocab 996 order (a trailing part shorter than a
/// record is ignored).
std::vector<std::uint16_t> ReadSpeciesScripts(std::span<const std::uint8_t> data);

/// Species -> script, and script -> its species, with allocation of new species.
class ClassTable {
  public:
    /// Reads vocab 996 bytes, replacing the contents. Never fails.
    void Read(std::span<const std::uint8_t> data);
    /// The vocab 996 bytes.
    std::vector<std::uint8_t> Write() const;

    /// The species at a position of a script's list.
    std::optional<std::uint16_t> Species(std::uint16_t script, std::size_t position) const;
    /// The script of a species.
    std::optional<std::uint16_t> Script(std::uint16_t species) const;
    /// The species of a script, ascending.
    const std::vector<std::uint16_t>& SpeciesOf(std::uint16_t script) const;

    /// The species a script's class at `position` has, allocating the next species number
    /// (and setting the changed flag) when the table has none. A new number is always the
    /// species count, so it is never one in use. Fails, giving the limit, when the table is
    /// full.
    Valued<std::uint16_t> Add(std::uint16_t script, std::size_t position);

    std::size_t Count() const { return scripts_.size(); }
    const std::vector<std::uint16_t>& Scripts() const { return scripts_; }
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

  private:
    std::vector<std::uint16_t> scripts_;                            ///< species -> script
    std::map<std::uint16_t, std::vector<std::uint16_t>> byScript_;  ///< script -> species
    bool changed_ = false;
};

/// The game's class table (the first map entry of vocab 996). Fails with "Failed to load
/// class table from vocab resource" (also logged) when it is missing.
Valued<ClassTable> LoadClassTable(ResourceMap& map);
/// Saves the table as vocab 996 in package 1.
Result SaveClassTable(ResourceMap& map, const ClassTable& table);

}  // namespace wf
