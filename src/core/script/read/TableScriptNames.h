#pragma once
// ScriptNames from the game's own tables: selector names (vocab 997), kernel names
// (vocab 999) and the species table (vocab 996 and the class scripts). Each listing task
// loads its own set and drops it afterwards, so a table saved since is seen next time.

#include "core/base/Result.h"
#include "core/script/read/ScriptNames.h"
#include "core/script/read/SpeciesTable.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/SelectorTable.h"

namespace wf {

class ResourceMap;

/// The listing names of a game, from its selector, kernel and species tables.
class TableScriptNames : public ScriptNames {
  public:
    TableScriptNames() = default;
    TableScriptNames(SelectorTable selectors, KernelTable kernels, SpeciesTable species)
        : selectors_(std::move(selectors)),
          kernels_(std::move(kernels)),
          species_(std::move(species)) {}

    std::string SelectorName(std::uint16_t selector) const override {
        return std::string(selectors_.Name(selector));
    }
    std::string KernelName(std::uint16_t kernel) const override { return kernels_.Name(kernel); }
    std::string ClassName(std::uint16_t species) const override { return species_.Name(species); }
    const std::vector<std::uint16_t>* PropertySelectors(std::uint16_t species) const override {
        return species_.PropertySelectors(species);
    }

    const SelectorTable& Selectors() const { return selectors_; }
    const KernelTable& Kernels() const { return kernels_; }
    const SpeciesTable& Species() const { return species_; }

  private:
    SelectorTable selectors_;
    KernelTable kernels_;
    SpeciesTable species_;
};

/// Loads the selector, kernel and species tables of the open game, in that order; the first
/// that fails gives the failure.
Valued<TableScriptNames> LoadScriptNames(ResourceMap& map);

}  // namespace wf
