#pragma once
// The selector table (vocab 997): the name of every selector, the property and method names
// that compiled scripts refer to by number. The compiler looks names up and appends new ones;
// listings only read it. The interpreter relies on species, superClass, -info- and name being
// selectors 0, 1, 2 and 23.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace wf {

class ResourceMap;

/// Vocab number of the selector names.
inline constexpr int kSelectorVocabNumber = 997;

/// Selector number -> name, with appending of new names.
class SelectorTable {
  public:
    SelectorTable() = default;
    explicit SelectorTable(std::vector<std::string> names) : names_(std::move(names)) {}

    /// Reads vocab 997 bytes, replacing the contents; a failure keeps the names read before it.
    Result Read(std::span<const std::uint8_t> data);
    /// The vocab 997 bytes (empty for an empty table).
    Valued<std::vector<std::uint8_t>> Write() const;

    /// The name of a selector, or "" for a number not below the count.
    std::string_view Name(std::uint16_t number) const;
    /// The first selector with exactly this name.
    std::optional<std::uint16_t> Number(std::string_view name) const;
    /// Appends a name and returns its number (the old count); sets the changed flag. Fails,
    /// giving the limit, when the table is full.
    Valued<std::uint16_t> Add(std::string name);
    /// The number of a name, appending it when it is not there yet; fails as Add does.
    Valued<std::uint16_t> NumberOrAdd(std::string_view name);

    std::size_t Count() const { return names_.size(); }
    const std::vector<std::string>& Names() const { return names_; }
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

  private:
    std::vector<std::string> names_;
    bool changed_ = false;
};

/// The game's selector table (the first map entry of vocab 997). Fails with "Failed to load
/// selector names from vocab resource" (also logged) when it is missing or does not read.
Valued<SelectorTable> LoadSelectorTable(ResourceMap& map);
/// Saves the table as vocab 997 in package 1.
Result SaveSelectorTable(ResourceMap& map, const SelectorTable& table);

}  // namespace wf
