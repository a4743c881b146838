#include "core/vocab/TextResource.h"

#include <algorithm>
#include <utility>

namespace wf {
namespace {

bool HasZeroByte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

}  // namespace

ResultCode TextResource::Load(const ResourceBlob& blob) {
    LoadBytes(blob.data);
    package = blob.package;
    number = blob.number;
    return kOk;
}

void TextResource::LoadBytes(std::span<const std::uint8_t> bytes) {
    strings.clear();
    auto pos = bytes.begin();
    while (pos != bytes.end()) {
        auto zero = std::find(pos, bytes.end(), std::uint8_t{0});
        if (zero == bytes.end()) break;  // the last string has no terminator
        strings.emplace_back(pos, zero);
        pos = zero + 1;
    }
}

ResultCode TextResource::Write(ByteStream& out) const {
    std::size_t total = 0;
    for (const std::string& s : strings) total += s.size() + 1;
    if (total > kMaxResourceSize) return kInvalidData;
    for (const std::string& s : strings) {
        out.WriteText(s);
        out.WriteByte(0);
    }
    return kOk;
}

ResultCode TextResource::SetString(std::size_t index, std::string_view text) {
    if (index >= strings.size() || HasZeroByte(text)) return kInvalidArg;
    strings[index] = std::string(text);
    return kOk;
}

std::optional<std::size_t> TextResource::FindOrAdd(std::string_view text) {
    if (HasZeroByte(text)) return std::nullopt;
    auto it = std::find(strings.begin(), strings.end(), text);
    if (it != strings.end()) return static_cast<std::size_t>(it - strings.begin());
    strings.emplace_back(text);
    return strings.size() - 1;
}

ResultCode TextResource::DeleteString(std::size_t index) {
    if (index >= strings.size()) return kInvalidArg;
    strings.erase(strings.begin() + static_cast<std::ptrdiff_t>(index));
    return kOk;
}

ResultCode TextResource::MoveDown(std::size_t index) {
    if (index + 1 >= strings.size()) return kFail;
    std::swap(strings[index], strings[index + 1]);
    return kOk;
}

ResultCode TextResource::MoveUp(std::size_t index) {
    if (index == 0 || index >= strings.size()) return kFail;
    std::swap(strings[index], strings[index - 1]);
    return kOk;
}

std::string ConvertTypedEscapes(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size() &&
            (typed[i + 1] == 'n' || typed[i + 1] == 't')) {
            out.push_back(typed[i + 1] == 'n' ? '\n' : '\t');
            ++i;
        } else {
            out.push_back(typed[i]);
        }
    }
    return out;
}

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
