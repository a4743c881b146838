// Script resource reader: any bytes read or fail; whatever was read summarises and
// disassembles (with names that cover the species the script itself declares) without
// reading outside the data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/script/read/CompiledScript.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/ScriptSummary.h"

namespace {

class Names : public wf::ScriptNames {
  public:
    std::string SelectorName(std::uint16_t s) const override { return "s" + std::to_string(s); }
    std::string KernelName(std::uint16_t k) const override { return "k" + std::to_string(k); }
    std::string ClassName(std::uint16_t c) const override { return "c" + std::to_string(c); }
    const std::vector<std::uint16_t>* PropertySelectors(std::uint16_t species) const override {
        return species % 2 ? &selectors_ : nullptr;
    }

  private:
    std::vector<std::uint16_t> selectors_ = {0, 1, 2, 23, 40};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::CompiledScript script;
    (void)wf::ReadCompiledScript(std::span(data, size), script);
    (void)wf::ScriptSummary(script, true);
    Names names;
    (void)wf::DisassembleScript(script, names, nullptr, nullptr);
    return 0;
}
