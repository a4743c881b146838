/*
 * Builds the species table from the script numbers listed in vocab 996. Each run of equal
 * consecutive script numbers loads its script once, and the n-th species of a run takes the n-th
 * object of that script. Loaded scripts stay in scripts_, and entries_ is indexed by species
 * number. A species beyond the table gets a generated name, no selectors and no script.
 */
#include "core/script/read/SpeciesTable.h"

#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/ClassTable.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {

void SpeciesTable::Build(std::span<const std::uint8_t> vocab996, const ScriptLoader& load) {
    // Both vectors are cleared, so a rebuild replaces the table instead of appending to it.
    entries_.clear();
    scripts_.clear();
    const std::vector<std::uint16_t> scripts = ReadSpeciesScripts(vocab996);
    entries_.reserve(scripts.size());
    std::optional<std::uint16_t> previous;
    std::optional<std::size_t> current;  // index into scripts_
    std::size_t position = 0;
    for (std::uint16_t script : scripts) {
        // For example, scripts [5, 5, 7, 5] give positions 0, 1, 0, 0 and load script 5 twice.
        if (previous && *previous == script) {
            ++position;
        } else {
            position = 0;
            // current is reset before the load, so a failed load leaves every species of this run
            // without a script.
            current.reset();
            if (std::optional<CompiledScript> loaded = load(script)) {
                current = scripts_.size();
                scripts_.push_back(std::move(*loaded));
            }
        }
        previous = script;
        SpeciesEntry e;
        e.script = script;
        if (!current) {
            e.name = "N/A - script won't load";
        } else if (position >= scripts_[*current].objects.size()) {
            e.name = "N/A - invalid class index";
        } else {
            const ScriptObject& obj = scripts_[*current].objects[position];
            e.name = obj.name;
            e.propertySelectors = obj.propertySelectors;
            e.known = true;
        }
        entries_.push_back(std::move(e));
    }
}

std::string SpeciesTable::Name(std::uint16_t species) const {
    // Out-of-range species are named in decimal, e.g. species 300 in a 200-entry table gives
    // "class[300]".
    if (species < entries_.size()) return entries_[species].name;
    return "class[" + std::to_string(species) + "]";
}

const std::vector<std::uint16_t>* SpeciesTable::PropertySelectors(std::uint16_t species) const {
    if (species < entries_.size() && entries_[species].known) {
        return &entries_[species].propertySelectors;
    }
    return nullptr;
}

std::optional<std::uint16_t> SpeciesTable::Script(std::uint16_t species) const {
    if (species < entries_.size()) return entries_[species].script;
    return std::nullopt;
}

Valued<SpeciesTable> LoadSpeciesTable(ResourceMap& map) {
    Valued<SpeciesTable> out;
    out.result = ReadTableVocab(
        map, kClassTableVocabNumber, "class table", [&](std::span<const std::uint8_t> data) {
            // A failed LoadCompiledScript becomes nothing, which Build records as a script that
            // won't load; map is captured by reference and is used only while Build runs.
            out.value.Build(data, [&map](std::uint16_t number) -> std::optional<CompiledScript> {
                Valued<CompiledScript> s = LoadCompiledScript(map, number);
                if (!s) return std::nullopt;
                return std::move(s.value);
            });
            return Result::Success();
        });
    return out;
}

}  // namespace wf
