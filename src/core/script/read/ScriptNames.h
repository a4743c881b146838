#pragma once
// The two name sources of every listing: ScriptNames (selectors, kernel functions, classes;
// from the game's vocab tables) and ProgramNames (global variables and public procedures;
// from the compiler's object files).

#include <cstdint>
#include <string>
#include <vector>

namespace wf {

/// Names of selectors, kernel functions and classes, and the property selectors of classes.
class ScriptNames {
  public:
    virtual ~ScriptNames() = default;
    /// The name of a selector ("" when unknown).
    virtual std::string SelectorName(std::uint16_t selector) const = 0;
    /// The name of a kernel function.
    virtual std::string KernelName(std::uint16_t kernel) const = 0;
    /// The name of a class by species.
    virtual std::string ClassName(std::uint16_t species) const = 0;
    /// The property selectors of a class, or null when the species is unknown.
    virtual const std::vector<std::uint16_t>* PropertySelectors(std::uint16_t species) const = 0;
};

/// Names of global variables and public procedures.
class ProgramNames {
  public:
    virtual ~ProgramNames() = default;
    /// The name of global variable `index` ("" when unknown).
    virtual std::string GlobalName(std::uint16_t index) = 0;
    /// The name of export `exportNumber` of a script ("" when unknown).
    virtual std::string PublicProcedureName(std::uint16_t script, std::uint16_t exportNumber) = 0;
};

}  // namespace wf
