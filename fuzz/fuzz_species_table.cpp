// The species table and the names the disassembler reads through it: the input is a class
// table (vocab 996) and, after it, the bytes every class script reads as. Names, scripts and
// property selectors of every species the table holds (and one past it) answer without
// reading outside the data, and a script of the table disassembles with those names.
// Layout: a little-endian word with the class table's length, the table, then the script.
#include <cstdint>
#include <optional>
#include <span>

#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/SpeciesTable.h"
#include "core/script/read/TableScriptNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t tableSize = data[0] | (std::size_t{data[1]} << 8);
    if (tableSize > size - 2) tableSize = size - 2;
    const std::span<const std::uint8_t> table(data + 2, tableSize);
    const std::span<const std::uint8_t> script(data + 2 + tableSize, size - 2 - tableSize);

    wf::SpeciesTable species;
    species.Build(table, [script](std::uint16_t) -> std::optional<wf::CompiledScript> {
        wf::CompiledScript read;
        if (!wf::ReadCompiledScript(script, read)) return std::nullopt;
        return read;
    });
    const auto count = static_cast<std::uint16_t>(species.Entries().size());
    for (std::uint16_t s = 0; s <= count; ++s) {
        (void)species.Name(s);
        (void)species.PropertySelectors(s);
        (void)species.Script(s);
    }
    wf::SelectorTable selectors({"species", "superClass", "-info-", "name"});
    wf::KernelTable kernels({"Load", "UnLoad"});
    const wf::TableScriptNames names(selectors, kernels, species);
    for (wf::CompiledScript s : species.Scripts()) {
        (void)wf::DisassembleScript(s, names, nullptr, nullptr);
    }
    return 0;
}
