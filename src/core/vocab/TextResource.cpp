/*
 * Holds a text resource as a list of strings, read from and written back to zero-terminated bytes.
 * Load copies the blob's package and number and hands its bytes to LoadBytes, which rebuilds the
 * list from scratch. Write counts the full size and checks it before emitting anything. The
 * editing methods address strings by index, and SetString and FindOrAdd refuse a zero byte, since
 * it would split the string on the next load. ConvertTypedEscapes and EscapeForDisplay translate
 * between stored line feeds and tabs and the backslash pairs a user sees and types.
 */
#include "core/vocab/TextResource.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/resources/ResourceSizeCheck.h"

namespace wf {
namespace {

// A zero byte is the terminator on disk, so a string holding one would come back as two strings.
bool HasZeroByte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Only the message is fixed here; callers choose the code: kInvalidArg for edits, kFail for moves.
Result NoString(ResultCode code, std::size_t index) {
    return Result::Fail(code, "There is no string " + std::to_string(index) + ".");
}

}  // namespace

// LoadBytes cannot fail, so this always succeeds.
Result TextResource::Load(const ResourceBlob& blob) {
    LoadBytes(blob.data);
    package = blob.package;
    number = blob.number;
    return Result::Success();
}

void TextResource::LoadBytes(std::span<const std::uint8_t> bytes) {
    // Clearing first makes a reload replace the list instead of appending to it.
    strings.clear();
    auto pos = bytes.begin();
    while (pos != bytes.end()) {
        auto zero = std::find(pos, bytes.end(), std::uint8_t{0});
        // Example: the bytes "Hi\0\0x" give "Hi" and "", and the trailing "x" is lost; an empty
        // span gives no strings.
        if (zero == bytes.end()) break;  // the last string has no terminator
        strings.emplace_back(pos, zero);
        // zero is before end here, so zero + 1 is at most end and the loop stops there.
        pos = zero + 1;
    }
}

Result TextResource::Write(ByteStream& out) const {
    std::size_t total = 0;
    // One terminator per string: {"Hi", "", "x"} totals 3 + 1 + 2 = 6.
    for (const std::string& s : strings) total += s.size() + 1;
    // The check runs before any byte goes to out, so a refused resource leaves the stream
    // untouched.
    if (Result size = CheckResourceSize(total); !size) {
        return Result::Fail(kInvalidData, size.Text());
    }
    for (const std::string& s : strings) {
        out.WriteText(s);
        out.WriteByte(0);
    }
    return Result::Success();
}

Result TextResource::SetString(std::size_t index, std::string_view text) {
    if (index >= strings.size()) return NoString(kInvalidArg, index);
    if (HasZeroByte(text)) return Result::Fail(kInvalidArg, "A string can't hold a zero byte.");
    strings[index] = std::string(text);
    return Result::Success();
}

std::optional<std::size_t> TextResource::FindOrAdd(std::string_view text) {
    if (HasZeroByte(text)) return std::nullopt;
    // The search is linear; with duplicates already in the list, the lowest matching index is
    // returned.
    auto it = std::find(strings.begin(), strings.end(), text);
    if (it != strings.end()) return static_cast<std::size_t>(it - strings.begin());
    strings.emplace_back(text);
    return strings.size() - 1;
}

Result TextResource::DeleteString(std::size_t index) {
    if (index >= strings.size()) return NoString(kInvalidArg, index);
    // Every string after index moves down one place, so indices held elsewhere past this point
    // shift.
    strings.erase(strings.begin() + static_cast<std::ptrdiff_t>(index));
    return Result::Success();
}

Result TextResource::MoveDown(std::size_t index) {
    if (index >= strings.size()) return NoString(kFail, index);
    // After the range check index + 1 is at most the size, so this comparison cannot wrap.
    if (index + 1 == strings.size()) return Result::Fail(kFail, "The last string can't move down.");
    std::swap(strings[index], strings[index + 1]);
    return Result::Success();
}

Result TextResource::MoveUp(std::size_t index) {
    if (index >= strings.size()) return NoString(kFail, index);
    // Refusing index 0 keeps index - 1 from wrapping around.
    if (index == 0) return Result::Fail(kFail, "The first string can't move up.");
    std::swap(strings[index], strings[index - 1]);
    return Result::Success();
}

std::string ConvertTypedEscapes(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // The i + 1 bound leaves a trailing lone backslash as it is; "a\\nb" becomes "a", line
        // feed, "b", while "\\x" stays two characters.
        if (typed[i] == '\\' && i + 1 < typed.size() &&
            (typed[i + 1] == 'n' || typed[i + 1] == 't')) {
            out.push_back(typed[i + 1] == 'n' ? '\n' : '\t');
            // Skips the letter, so both characters of the pair become one character.
            ++i;
        } else {
            out.push_back(typed[i]);
        }
    }
    return out;
}

// A stored backslash followed by n displays the same as a line feed, and ConvertTypedEscapes turns
// both into a line feed.
std::string EscapeForDisplay(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace wf
