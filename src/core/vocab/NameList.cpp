/*
 * Reads and writes a name list: a word holding the highest index, one word offset per name, then
 * each name stored as a length word followed by its bytes. All words are read and written through
 * ByteReader and ByteStream.
 */
#include "core/vocab/NameList.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"

namespace wf {

NameListRead ReadNameList(std::span<const std::uint8_t> data) {
    NameListRead out;
    ByteReader in(data);
    const std::uint16_t highest = in.Word();
    if (in.Failed()) {
        out.result = Result::Fail(kInvalidData, "The name list is empty.");
        return out;
    }
    // The stored word is the highest index, so 2 means three names.
    const std::size_t count = static_cast<std::uint16_t>(highest + 1);
    out.names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t offset = in.Word();
        // The offset must leave room for the length word. The sum is taken in size_t, so 0xFFFF +
        // 2 cannot wrap.
        if (in.Failed() || offset + std::size_t{2} > data.size()) {
            out.result = Result::Fail(
                kInvalidData, "Name " + std::to_string(i) + " of the name list lies outside it.");
            return out;
        }
        const std::uint16_t length = in.WordAt(offset);
        // The earlier check keeps offset + 2 at most the data size, so this subtraction cannot go
        // below zero.
        if (data.size() - offset - 2 < length) {
            out.result = Result::Fail(
                kInvalidData, "Name " + std::to_string(i) + " of the name list runs past its end.");
            return out;
        }
        const char* chars = reinterpret_cast<const char*>(data.data() + offset + 2);
        std::string name(chars, length);
        // A name is cut at its first NUL, so padded names come back without their padding.
        if (auto nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
        out.names.push_back(std::move(name));
    }
    return out;
}

Valued<std::vector<std::uint8_t>> WriteNameList(const std::vector<std::string>& names) {
    Valued<std::vector<std::uint8_t>> out;
    // An empty list returns out as constructed, with no header word written.
    if (names.empty()) return out;
    if (names.size() > kMaxNameListCount) {
        out.result = Result::Fail(kInvalidArg, "Too many names for a name list.");
        return out;
    }
    // Names start after the count word and the offset table. For three names "a", "bc" and "", the
    // offsets are 8, 11 and 15.
    std::size_t offset = 2 + 2 * names.size();
    ByteStream bytes;
    bytes.WriteWord(static_cast<std::uint16_t>(names.size() - 1));
    for (const std::string& name : names) {
        // Checking before each offset is written keeps every offset and length within a 16-bit
        // word.
        if (offset > 0xFFFF || name.size() > 0xFFFF) {
            out.result = Result::Fail(kInvalidArg, "The names do not fit in a name list.");
            return out;
        }
        bytes.WriteWord(static_cast<std::uint16_t>(offset));
        offset += name.size() + 2;
    }
    for (const std::string& name : names) {
        bytes.WriteWord(static_cast<std::uint16_t>(name.size()));
        bytes.WriteText(name);
    }
    out.value = bytes.Take();
    return out;
}

}  // namespace wf
