// Writing the room-objects dialog's edits back into the script text: each edited property of
// an instance is changed where it stands, or added after the instance's last property, so the
// rest of the text (comments, layout) stays as the author wrote it.
#include <algorithm>
#include <cctype>

#include "core/rooms/RoomObjects.h"

namespace wf {
namespace {

// A splice: `length` bytes at offset `at` of the original text become `text`, and a length of 0
// inserts.
struct TextEdit {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string text;
};

// Letters, digits and '_' continue a name, so a property "x" does not match the start of "xStep".
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The byte offset of a 0-based line and column; npos when the text has no such place.
std::size_t OffsetOf(std::string_view text, SourcePosition position) {
    // Lines are counted by '\n' alone, so with "\r\n" endings the column counts from just after
    // the '\n'; a missing line or a column past the end gives npos.
    std::size_t offset = 0;
    for (std::uint32_t line = 0; line < PositionLine(position); ++line) {
        offset = text.find('\n', offset);
        if (offset == std::string_view::npos) return offset;
        ++offset;
    }
    offset += PositionColumn(position);
    return offset <= text.size() ? offset : std::string_view::npos;
}

// Where a property's value text lies: found from the property's place, which is at or just
// after its name. Returns false when the text there is not the property.
bool FindValue(std::string_view text, const ClassProperty& property, ScriptLanguage syntax,
               std::size_t& valueStart, std::size_t& valueEnd, std::size_t& statementEnd) {
    std::size_t at = OffsetOf(text, property.start);
    if (at == std::string_view::npos) return false;
    const std::string_view name = property.name;
    // The place either starts at the name, which must then end at a non-word character, or lies
    // just after it with the name right before; either way `at` ends up after the name.
    if (text.substr(at, name.size()) == name &&
        (at + name.size() >= text.size() || !IsWordChar(text[at + name.size()]))) {
        at += name.size();
    } else if (!(at >= name.size() && text.substr(at - name.size(), name.size()) == name)) {
        return false;
    }
    auto skipSpace = [&](std::size_t i) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        return i;
    };
    at = skipSpace(at);
    // The C++ syntax needs an '=' between name and value, while the other needs only white space.
    if (syntax == ScriptLanguage::Cpp) {
        if (at >= text.size() || text[at] != '=') return false;
        at = skipSpace(at + 1);
    }
    if (at >= text.size()) return false;
    std::size_t end = at;
    // A quoted or braced value runs to the first matching closing character, so `"a b"` is taken
    // whole.
    if (text[at] == '"' || text[at] == '\'' || text[at] == '{') {
        const char close = text[at] == '{' ? '}' : text[at];
        end = text.find(close, at + 1);
        if (end == std::string_view::npos) return false;
        ++end;
    } else {
        // Any other value ends at white space or at ')', ';' or '}': in `(x 120)` it is `120`.
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               text[end] != ')' && text[end] != ';' && text[end] != '}') {
            ++end;
        }
    }
    if (end == at) return false;
    valueStart = at;
    valueEnd = end;
    statementEnd = end;
    // statementEnd takes in a following ';', so in `y = 5 ;` added properties go after the ';'.
    if (syntax == ScriptLanguage::Cpp) {
        const std::size_t semicolon = skipSpace(end);
        if (semicolon < text.size() && text[semicolon] == ';') statementEnd = semicolon + 1;
    }
    return true;
}

// Hex numbers print as '$' and four lowercase digits of the low 16 bits (255 gives `$00ff`), and
// negative ones go through int16_t (65535 gives `-1`); strings go in double quotes, and other
// kinds are written as their text.
std::string ValueSource(const ValueFields& value) {
    switch (value.kind) {
        case ValueKind::Number:
            if (value.hex) {
                static const char* digits = "0123456789abcdef";
                std::string hex = "$";
                for (int shift = 12; shift >= 0; shift -= 4)
                    hex += digits[(value.number >> shift) & 15];
                return hex;
            }
            return value.negative ? std::to_string(static_cast<std::int16_t>(value.number))
                                  : std::to_string(value.number);
        case ValueKind::String:
            return "\"" + value.text + "\"";
        default:
            return value.text;
    }
}

// The white space that starts the line holding `offset`.
std::string IndentOfLine(std::string_view text, std::size_t offset) {
    // Searching back from offset - 1 finds the newline before the line holding offset; only spaces
    // and tabs count as its indent.
    std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    std::size_t end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    return std::string(text.substr(start, end - start));
}

}  // namespace

// Every edit is collected against the unchanged text and applied together at the end, so a failure
// returns before anything is written.
Valued<std::string> WriteBackRoomObjects(std::string_view text, ScriptLanguage syntax,
                                         std::span<const RoomObject> objects,
                                         std::vector<std::string>* skipped) {
    const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::vector<TextEdit> edits;
    auto skip = [&](const RoomObject& object, std::string_view what) {
        if (skipped) skipped->push_back(object.name + ": " + std::string(what));
    };
    for (const auto& object : objects) {
        if (!object.instance) continue;
        if (object.name != object.instance->name) skip(object, "its new name");
        if (object.species != object.instance->superclass) skip(object, "its new species");
        std::string added;
        for (const auto& entry : object.changed) {
            // Named, not bound: a lambda below captures the name.
            const std::string& name = entry.first;
            const ValueFields& value = entry.second;
            // These pseudo-properties come from calls of the init method and have no property to
            // change, so they are only reported.
            if (name == "Priority" || name == "Ignore Actors" || name == "Add To Pic") {
                skip(object, name);
                continue;
            }
            // Only the instance's own properties are searched; one it inherits from its class is
            // added as a new property.
            const auto own =
                std::find_if(object.instance->properties.begin(), object.instance->properties.end(),
                             [&](const auto& p) { return p->name == name; });
            if (own != object.instance->properties.end()) {
                std::size_t start = 0, end = 0, statementEnd = 0;
                if (!FindValue(text, **own, syntax, start, end, statementEnd)) {
                    return Result::Fail(kInvalidData, "The property " + name + " of " +
                                                          object.instance->name +
                                                          " was not found in the text.");
                }
                edits.push_back({start, end - start, ValueSource(value)});
            } else {
                added += syntax == ScriptLanguage::Cpp ? name + " = " + ValueSource(value) + ";"
                                                       : name + " " + ValueSource(value);
                added += '\n';
            }
        }
        if (added.empty()) continue;
        // With no property to add after, these edits are reported and dropped.
        if (object.instance->properties.empty()) {
            skip(object, "properties it did not have (it has no properties to add them to)");
            continue;
        }
        const ClassProperty& last = *object.instance->properties.back();
        std::size_t start = 0, end = 0, statementEnd = 0;
        if (!FindValue(text, last, syntax, start, end, statementEnd)) {
            return Result::Fail(kInvalidData, "The properties of " + object.instance->name +
                                                  " were not found in the text.");
        }
        const std::string indent = IndentOfLine(text, start);
        std::string insertion;
        std::size_t from = 0;
        // Example: after `    y = 5;`, added "x = 3;\n" inserts lineEnd + "    x = 3;" right after
        // the ';'. Each added line ends in '\n', so this loop always finds one.
        while (from < added.size()) {
            const std::size_t newline = added.find('\n', from);
            insertion += lineEnd + indent + added.substr(from, newline - from);
            from = newline + 1;
        }
        edits.push_back({statementEnd, 0, insertion});
    }
    // Descending offsets mean each splice moves only text past the splices still to come. At one
    // offset the longer edit goes first, so an insertion there lands before the replaced value.
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.at > b.at || (a.at == b.at && a.length > b.length);
    });
    std::string out(text);
    for (const auto& edit : edits) out.replace(edit.at, edit.length, edit.text);
    return out;
}

}  // namespace wf
