/*
 * Keeps selector names in a vector whose index is the selector number, read and written in the
 * name-list format through ReadNameList and WriteNameList. Add and NumberOrAdd only append, so
 * existing numbers never shift; they set the changed flag, which Read clears. LoadSelectorTable
 * reads vocab 997 through ReadTableVocab into the returned value; SaveSelectorTable writes it back
 * into the default save package.
 */
#include "core/vocab/SelectorTable.h"

#include <string>

#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/NameList.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {

Result SelectorTable::Read(std::span<const std::uint8_t> data) {
    NameListRead r = ReadNameList(data);
    names_ = std::move(r.names);
    changed_ = false;
    return r.result;
}

Valued<std::vector<std::uint8_t>> SelectorTable::Write() const {
    return WriteNameList(names_);
}

std::string_view SelectorTable::Name(std::uint16_t number) const {
    return number < names_.size() ? std::string_view(names_[number]) : std::string_view();
}

std::optional<std::uint16_t> SelectorTable::Number(std::string_view name) const {
    // A linear scan; with duplicate names the lowest number wins.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<std::uint16_t>(i);
    }
    return std::nullopt;
}

Valued<std::uint16_t> SelectorTable::Add(std::string name) {
    // The cap keeps the returned number at most 0xFFFE, so the 16-bit cast holds and the list
    // stays writable.
    if (names_.size() >= kMaxNameListCount) {
        return Result::Fail(kFail, "The selector table is full (" +
                                       std::to_string(kMaxNameListCount) + " selectors): \"" +
                                       name + "\" can't be added.");
    }
    names_.push_back(std::move(name));
    changed_ = true;
    return static_cast<std::uint16_t>(names_.size() - 1);
}

Valued<std::uint16_t> SelectorTable::NumberOrAdd(std::string_view name) {
    if (auto n = Number(name)) return *n;
    return Add(std::string(name));
}

Valued<SelectorTable> LoadSelectorTable(ResourceMap& map) {
    Valued<SelectorTable> out;
    out.result =
        ReadTableVocab(map, kSelectorVocabNumber, "selector names",
                       [&out](std::span<const std::uint8_t> data) { return out.value.Read(data); });
    return out;
}

Result SaveSelectorTable(ResourceMap& map, const SelectorTable& table) {
    Valued<std::vector<std::uint8_t>> bytes = table.Write();
    if (!bytes) return bytes.result;
    Result r = map.Save(ResourceBlob::FromBytes(ResourceType::Vocab, kSelectorVocabNumber,
                                                std::move(bytes.value), kDefaultSavePackage));
    // Success is returned as is; a failure keeps its code and gets a prefix naming the table.
    if (r) return r;
    return Result::Fail(r.code, "Failed to save the selector table: " + r.Text());
}

}  // namespace wf
