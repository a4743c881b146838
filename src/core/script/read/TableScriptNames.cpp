/*
 * Loads the selector, kernel and species tables in turn and returns at the first failure with that
 * table's result, leaving out.value default. Only when all three load are they moved into the
 * returned TableScriptNames.
 */
#include "core/script/read/TableScriptNames.h"

namespace wf {

Valued<TableScriptNames> LoadScriptNames(ResourceMap& map) {
    Valued<TableScriptNames> out;
    Valued<SelectorTable> selectors = LoadSelectorTable(map);
    if (!selectors) {
        out.result = selectors.result;
        return out;
    }
    Valued<KernelTable> kernels = LoadKernelTable(map);
    if (!kernels) {
        out.result = kernels.result;
        return out;
    }
    Valued<SpeciesTable> species = LoadSpeciesTable(map);
    if (!species) {
        out.result = species.result;
        return out;
    }
    out.value = TableScriptNames(std::move(selectors.value), std::move(kernels.value),
                                 std::move(species.value));
    return out;
}

}  // namespace wf
