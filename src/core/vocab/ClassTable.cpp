/*
 * Reads, looks up, extends and writes the class table that maps each species number to its script.
 * Read fills scripts_ and rebuilds byScript_. Add appends to both. Write emits scripts_ only,
 * since byScript_ can always be rebuilt from it. Each change made through Add sets changed_, and
 * Read clears it.
 */
#include "core/vocab/ClassTable.h"

#include <string>

#include "core/base/ByteStream.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {

std::vector<std::uint16_t> ReadSpeciesScripts(std::span<const std::uint8_t> data) {
    std::vector<std::uint16_t> scripts;
    scripts.reserve(data.size() / kClassRecordSize);
    for (std::size_t at = 0; at + kClassRecordSize <= data.size(); at += kClassRecordSize) {
        // Only bytes 2 and 3 of a record are read, little-endian; the first word is skipped. The
        // record 00 00 2A 00 gives script 42.
        scripts.push_back(static_cast<std::uint16_t>(data[at + 2] | (data[at + 3] << 8)));
    }
    return scripts;
}

void ClassTable::Read(std::span<const std::uint8_t> data) {
    scripts_ = ReadSpeciesScripts(data);
    byScript_.clear();
    // Species are visited in ascending order, so each script's list in byScript_ is ascending too.
    for (std::size_t s = 0; s < scripts_.size(); ++s) {
        byScript_[scripts_[s]].push_back(static_cast<std::uint16_t>(s));
    }
    changed_ = false;
}

std::vector<std::uint8_t> ClassTable::Write() const {
    ByteStream out;
    for (std::uint16_t script : scripts_) {
        // The first word of every record is written as 0, whatever the bytes read held.
        out.WriteWord(0);
        out.WriteWord(script);
    }
    return out.Take();
}

std::optional<std::uint16_t> ClassTable::Species(std::uint16_t script, std::size_t position) const {
    auto it = byScript_.find(script);
    if (it == byScript_.end() || position >= it->second.size()) return std::nullopt;
    return it->second[position];
}

std::optional<std::uint16_t> ClassTable::Script(std::uint16_t species) const {
    if (species < scripts_.size()) return scripts_[species];
    return std::nullopt;
}

const std::vector<std::uint16_t>& ClassTable::SpeciesOf(std::uint16_t script) const {
    // A static empty vector lets a script with no species still be returned by reference.
    static const std::vector<std::uint16_t> kNone;
    auto it = byScript_.find(script);
    return it == byScript_.end() ? kNone : it->second;
}

Valued<std::uint16_t> ClassTable::Add(std::uint16_t script, std::size_t position) {
    // A species already at that position is reused, so calling Add again with the same arguments
    // changes nothing.
    if (auto existing = Species(script, position)) return *existing;
    if (scripts_.size() >= kMaxSpecies) {
        return Result::Fail(
            kFail, "The class table is full (" + std::to_string(kMaxSpecies) + " classes).");
    }
    // A new species always takes the current count as its number, and is appended at the end of
    // its script's list.
    const auto species = static_cast<std::uint16_t>(scripts_.size());
    scripts_.push_back(script);
    byScript_[script].push_back(species);
    changed_ = true;
    return species;
}

Valued<ClassTable> LoadClassTable(ResourceMap& map) {
    Valued<ClassTable> out;
    out.result = ReadTableVocab(map, kClassTableVocabNumber, "class table",
                                [&out](std::span<const std::uint8_t> data) {
                                    // Read cannot fail, so any failure comes from ReadTableVocab
                                    // finding or reading the resource.
                                    out.value.Read(data);
                                    return Result::Success();
                                });
    return out;
}

Result SaveClassTable(ResourceMap& map, const ClassTable& table) {
    Result r = map.Save(ResourceBlob::FromBytes(ResourceType::Vocab, kClassTableVocabNumber,
                                                table.Write(), kDefaultSavePackage));
    // On success the save result is returned as it is; a failure gets a prefix added to its text.
    if (r) return r;
    return Result::Fail(r.code, "Failed to save the class table: " + r.Text());
}

}  // namespace wf
