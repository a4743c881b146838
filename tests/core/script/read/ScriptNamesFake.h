/*
 * Implements the two name interfaces with fixed rules, so listings built from them can be compared
 * as exact text.
 */
#pragma once
// Name sources for listing tests: selectors "sel<N>" (x for 0x3d), kernels "K<N>", classes
// "Class<N>" with property selectors for species 7.

#include <map>
#include <string>
#include <vector>

#include "core/script/format/HexText.h"
#include "core/script/read/ScriptNames.h"

namespace wf::test {

class FakeScriptNames : public ScriptNames {
  public:
    std::string SelectorName(std::uint16_t s) const override {
        return s == 0x3d ? "x" : "sel" + Hex(s);
    }
    std::string KernelName(std::uint16_t k) const override { return "K" + std::to_string(k); }
    std::string ClassName(std::uint16_t s) const override { return "Class" + std::to_string(s); }
    // Returns a pointer into the properties map, valid only while that entry exists; a species
    // without an entry gives null.
    const std::vector<std::uint16_t>* PropertySelectors(std::uint16_t s) const override {
        auto it = properties.find(s);
        return it == properties.end() ? nullptr : &it->second;
    }
    std::map<std::uint16_t, std::vector<std::uint16_t>> properties = {{7, {0, 1, 2, 23, 0x50}}};
};

class FakeProgramNames : public ProgramNames {
  public:
    // Only global 1 has a name; the empty string for the rest leaves the listing with the number,
    // as in lag global0100.
    std::string GlobalName(std::uint16_t i) override { return i == 1 ? "gGame" : ""; }
    std::string PublicProcedureName(std::uint16_t script, std::uint16_t n) override {
        return "proc" + std::to_string(script) + "_" + std::to_string(n);
    }
};

}  // namespace wf::test
