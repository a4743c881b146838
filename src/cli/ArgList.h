#pragma once
// Splits a command's arguments into positionals, valued options (--name VALUE) and flags.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wf::cli {

/// The parsed arguments of one command.
class ArgList {
  public:
    /// Parses `args`; `valued` names the options that take a value (e.g. "-o", "--number").
    /// Any other argument starting with "-" (and longer than "-") is a flag.
    ArgList(const std::vector<std::string>& args, const std::set<std::string>& valued);

    /// False when a valued option had no value or an option appeared that is not allowed.
    bool Ok() const { return error_.empty(); }
    /// The usage problem found while parsing.
    const std::string& Error() const { return error_; }

    const std::vector<std::string>& Positional() const { return positional_; }
    bool Flag(const std::string& name) const { return flags_.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    /// Marks every flag or option not in `allowed` as a usage error.
    void Allow(const std::set<std::string>& allowed);

  private:
    std::vector<std::string> positional_;
    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

/// Parses a whole decimal number (no sign unless allowNegative); nothing on bad text.
std::optional<long> ParseNumber(const std::string& text, bool allowNegative = false);

}  // namespace wf::cli
