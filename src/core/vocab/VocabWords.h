#pragma once
// VocabWords: how listings turn a parser word group back into words.

#include <cstdint>
#include <string>

namespace wf {

/// The text of a parser word group: its words joined by " | " (empty when it has none).
class VocabWords {
  public:
    virtual ~VocabWords() = default;
    /// The words of a group joined by " | ", or an empty text for an unknown group.
    virtual const std::string& WordsOf(std::uint16_t group) const = 0;
};

}  // namespace wf
