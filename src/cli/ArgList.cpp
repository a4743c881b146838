/*
 * Sorts a command's arguments into positionals, flags and option values in one pass, then lets the
 * command reject options it does not know. Only the first usage problem is kept in error_: the
 * constructor stops there, and Allow does nothing once one is set. ParseNumber checks every
 * character before strtol, so spaces, a plus sign and trailing text are refused.
 */
#include "cli/ArgList.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace wf::cli {

ArgList::ArgList(const std::vector<std::string>& args, const std::set<std::string>& valued) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A dash followed by a digit marks a value, not an option, so "-5" is positional; a lone
        // "-" is positional as well.
        if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && std::isdigit((unsigned char)a[1]))) {
            if (valued.count(a)) {
                if (i + 1 >= args.size()) {
                    error_ = "option " + a + " needs a value";
                    return;
                }
                // The next argument is taken as the value even if it starts with "-". When an
                // option is repeated, its last value wins.
                values_[a] = args[++i];
            } else {
                flags_.insert(a);
            }
        } else {
            positional_.push_back(a);
        }
    }
}

std::optional<std::string> ArgList::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void ArgList::Allow(const std::set<std::string>& allowed) {
    if (!error_.empty()) return;
    for (const auto& f : flags_) {
        if (!allowed.count(f)) {
            error_ = "unknown option " + f;
            return;
        }
    }
    for (const auto& [k, v] : values_) {
        if (!allowed.count(k)) {
            error_ = "unknown option " + k;
            return;
        }
    }
}

std::optional<long> ParseNumber(const std::string& text, bool allowNegative) {
    if (text.empty()) return std::nullopt;
    // With allowNegative, "-12" gives -12; without it, the "-" fails the digit check. A bare "-"
    // is refused by the next line.
    std::size_t start = (allowNegative && text[0] == '-') ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    // Numbers too large for long are refused instead of being clamped to the limit strtol returns.
    if (errno == ERANGE) return std::nullopt;
    return v;
}

}  // namespace wf::cli
