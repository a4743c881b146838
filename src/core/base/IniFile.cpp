/*
 * Keeps an initialisation file as a list of sections, each a header line plus its lines, with each
 * line's raw text stored beside its parsed key and value. Parse builds the list starting with an
 * unnamed section for lines before any header. Get, Set, Remove and Entries find sections through
 * FindSection, whose check for an empty header keeps that leading section out of every lookup.
 * Text joins headers and raw lines with the newline style Parse detected.
 */
#include "core/base/IniFile.h"

#include "core/base/FileIo.h"

namespace wf {
namespace {

// A trailing \r is also stripped, so a CRLF line in a mixed file still yields clean keys and
// values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // The file keeps CRLF only when every line ends so; in any other file a carriage return
    // is part of its line and is written back as it was read.
    std::size_t breaks = 0, crlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        ++breaks;
        if (i > 0 && text[i - 1] == '\r') ++crlf;
    }
    // Example: "a=1\r\nb=2\n" has two breaks but only one CRLF, so it is read as LF, and the first
    // line's raw text keeps its \r.
    const bool windows = breaks > 0 && crlf == breaks;
    if (windows) ini.newline_ = "\r\n";
    ini.sections_.push_back(Section{});
    std::size_t start = 0;
    // A final line without a line end is still read, and a trailing line end adds no empty line.
    // Text() ends every line with one, the last included.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (windows && end < text.size()) raw.remove_suffix(1);
        start = end + 1;

        std::string_view t = Trim(raw);
        // A [ with no ] after it stays an ordinary line. Text after the ] is kept in the header
        // but not in the name, so "[ Game ] ;x" is named Game.
        if (t.size() >= 2 && t.front() == '[') {
            std::size_t close = t.find(']');
            if (close != std::string_view::npos) {
                Section s;
                s.name = std::string(Trim(t.substr(1, close - 1)));
                s.header = std::string(raw);
                ini.sections_.push_back(std::move(s));
                continue;
            }
        }
        Line line;
        line.raw = std::string(raw);
        std::size_t eq = t.find('=');
        // Lines starting with ; are comments even if they hold an =. A line like "=x" gets an
        // empty key and so never matches a lookup.
        if (eq != std::string_view::npos && !t.empty() && t.front() != ';') {
            line.key = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
        ini.sections_.back().lines.push_back(std::move(line));
    }
    return ini;
}

Result IniFile::Load(const std::filesystem::path& path, IniFile& out) {
    std::vector<std::uint8_t> bytes;
    Result read = ReadWholeFile(path, bytes);
    // Parsed even when the read failed, so a missing file leaves out empty rather than holding its
    // previous contents.
    out = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return read;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    for (auto& s : sections_) {
        // The first matching section wins when a name repeats.
        if (!s.header.empty() && EqualsNoCase(s.name, name)) return &s;
    }
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    return const_cast<IniFile*>(this)->FindSection(name);
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const auto& line : s->lines) {
        if (!line.key.empty() && EqualsNoCase(line.key, key)) return line.value;
    }
    return std::nullopt;
}

std::string IniFile::GetOr(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    auto v = Get(section, key);
    return v ? *v : std::string(fallback);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Line line;
    line.key = std::string(key);
    line.value = std::string(value);
    // The raw line is rebuilt, so the original spacing around = on a replaced line is lost.
    line.raw = line.key + "=" + line.value;
    Section* s = FindSection(section);
    if (!s) {
        // Adds the unnamed leading section when Set is called on a default-constructed IniFile.
        if (sections_.empty()) sections_.push_back(Section{});
        Section fresh;
        fresh.name = std::string(section);
        fresh.header = "[" + fresh.name + "]";
        sections_.push_back(std::move(fresh));
        s = &sections_.back();
    }
    for (auto& existing : s->lines) {
        if (!existing.key.empty() && EqualsNoCase(existing.key, key)) {
            existing = std::move(line);
            return;
        }
    }
    // After the section's last key, so trailing blank lines stay between sections.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && Trim((pos - 1)->raw).empty()) --pos;
    s->lines.insert(pos, std::move(line));
}

// Only the first matching key is removed; a duplicate stays, and Get then finds it.
bool IniFile::Remove(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return false;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->key.empty() && EqualsNoCase(it->key, key)) {
            s->lines.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (const Section* s = FindSection(section)) {
        for (const auto& line : s->lines) {
            if (!line.key.empty()) out.emplace_back(line.key, line.value);
        }
    }
    return out;
}

std::string IniFile::Text() const {
    std::string out;
    for (const auto& s : sections_) {
        if (!s.header.empty()) out += s.header + newline_;
        for (const auto& line : s.lines) out += line.raw + newline_;
    }
    return out;
}

Result IniFile::Save(const std::filesystem::path& path) const {
    std::string text = Text();
    return WriteFileAtomic(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace wf
