#pragma once
// IniFile: an initialisation file (game.ini) in memory. Sections in brackets hold key=value
// lines; section names and keys are matched without regard to case. Lines the reader does
// not understand (comments, blanks, unknown sections and keys) are kept in place and in
// order, so writing a value back changes only that value.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Result.h"

namespace wf {

/// An initialisation file: ordered sections of ordered lines.
class IniFile {
  public:
    /// Parses the text of a file (LF or CRLF line ends).
    static IniFile Parse(std::string_view text);
    /// Reads a file; a missing file gives an empty IniFile and kFileNotFound (with the name).
    static Result Load(const std::filesystem::path& path, IniFile& out);

    /// The value of a key, trimmed; nothing when the section or key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    /// The value of a key or `fallback`.
    std::string GetOr(std::string_view section, std::string_view key,
                      std::string_view fallback) const;
    /// Sets a key: replaces the value in place, or adds the key at the end of its section,
    /// or adds the section at the end of the file.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    /// Removes a key; true when it was there.
    bool Remove(std::string_view section, std::string_view key);

    /// The key=value pairs of a section, in file order (empty when the section is missing).
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

    /// The file's text, with the line ends it was read with (LF for a new file).
    std::string Text() const;
    /// Writes the file atomically (temp file + rename); fails with the system's code and text.
    Result Save(const std::filesystem::path& path) const;

  private:
    struct Line {
        std::string raw;    // the line as read (without its line end)
        std::string key;    // trimmed key, empty when the line is not key=value
        std::string value;  // trimmed value
    };
    struct Section {
        std::string name;  // empty for lines before the first section header
        std::string header;
        std::vector<Line> lines;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;
    std::string newline_ = "\n";
};

}  // namespace wf
