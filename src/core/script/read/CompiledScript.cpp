/*
 * Reads a script resource's bytes into a CompiledScript by walking its block chain. ChainStart
 * decides whether the chain begins at byte 0 or after a leading local-variable count.
 * ReadCompiledScript then steps from block to block by each size word and hands object, class,
 * code, synonym, said, string, exports and locals bodies to small readers that share one
 * ByteReader. After every block the loop seeks to blockStart + size, so how far a reader got never
 * shifts the next block. The lookups on the result scan the filled vectors in order.
 */
#include "core/script/read/CompiledScript.h"

#include <algorithm>

#include "core/base/ByteReader.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

// Reads bytes up to a NUL or kMaxCStringRead bytes in all; false when the data ends first.
bool ReadCString(ByteReader& in, std::string& text) {
    text.clear();
    // Stops after kMaxCStringRead bytes even without a NUL and returns true with what it has,
    // leaving the reader just past them.
    for (std::size_t i = 0; i < kMaxCStringRead; ++i) {
        if (in.AtEnd()) return false;
        const std::uint8_t c = in.Byte();
        if (c == 0) return true;
        text.push_back(static_cast<char>(c));
    }
    return true;
}

bool ReadWords(ByteReader& in, std::size_t count, std::vector<std::uint16_t>& out) {
    // Checks that all count words fit before reading any of them. Entries are appended, so the
    // words already in out are kept.
    if (!in.Has(count * 2)) return false;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(in.Word());
    return true;
}

// Reads an object or class body from its magic word.
bool ReadObject(ByteReader& in, bool isClass, std::size_t blockStart, ScriptObject& obj) {
    // These offsets are set before any length check, so a failed read still records where the
    // object was.
    obj.isInstance = !isClass;
    obj.blockStart = static_cast<std::uint16_t>(blockStart);
    obj.bodyOffset = static_cast<std::uint16_t>(in.Position());
    obj.address = static_cast<std::uint16_t>(blockStart + kObjectAddressOffset);
    // Eight bytes: magic, local variable offset and function area offset (skipped), then the
    // property count word.
    if (!in.Has(8)) return false;
    in.Skip(6);  // magic, local variable offset, function area offset
    const std::uint16_t count = in.Word();
    if (!ReadWords(in, count, obj.propertyValues)) return false;
    std::uint16_t nameOffset = 0;
    // With fewer than three property values, species, superclass and info stay 0.
    if (count >= 3) {
        obj.species = obj.propertyValues[0];
        obj.superclass = obj.propertyValues[1];
        obj.info = obj.propertyValues[2];
    }
    if (count >= 4) nameOffset = obj.propertyValues[3];
    // Only classes carry a second array, of property selectors, as long as the values array.
    if (isClass && !ReadWords(in, count, obj.propertySelectors)) return false;
    if (!in.Has(2)) return false;
    // The method count is used twice: once for the selector words and again for the offset words
    // after the separator.
    const std::uint16_t methods = in.Word();
    if (!ReadWords(in, methods, obj.methodSelectors)) return false;
    if (!in.Has(2)) return false;
    in.Skip(2);  // separator
    if (!ReadWords(in, methods, obj.methodOffsets)) return false;
    // The name offset is absolute in the data. The reader's position is saved and restored so the
    // block walk goes on where it was. An offset of 0, or one outside the data, leaves the name
    // empty.
    if (nameOffset != 0 && nameOffset < in.Size()) {
        const std::size_t back = in.Position();
        in.Seek(nameOffset);
        const bool ok = ReadCString(in, obj.name);
        in.Seek(back);
        // A name with no NUL before the data ends fails the whole object.
        if (!ok) return false;
    }
    return true;
}

void ReadSaids(ByteReader& in, std::size_t bodyStart, std::size_t bodySize,
               std::vector<SaidString>& out) {
    if (bodySize == 0) return;
    // Reading goes on while the reader is before the body's last byte, so no string starts on that
    // byte. A string is read up to its kSaidEnd even past the body. Only the end of the data stops
    // it.
    const std::size_t end = bodyStart + bodySize - 1;
    while (in.Position() < end) {
        SaidString said;
        said.offset = static_cast<std::uint16_t>(in.Position());
        for (;;) {
            // The said block never fails the read: a string cut off by the data end is dropped,
            // and so is whatever would follow it.
            if (in.AtEnd()) return;  // cut off by the end of the data: dropped
            const std::uint8_t b = in.Byte();
            if (b == kSaidEnd) break;
            // Bytes at or above kSaidFirstOperator are one-byte operators. Any lower byte is the
            // high byte of a big-endian word group, so 0x01 0x23 gives group 0x0123.
            if (b >= kSaidFirstOperator) {
                said.tokens.push_back({true, b});
                continue;
            }
            if (in.AtEnd()) return;
            said.tokens.push_back({false, static_cast<std::uint16_t>((b << 8) | in.Byte())});
        }
        out.push_back(std::move(said));
    }
}

// For example, Where("A block is shorter than its header", 10) gives "A block is shorter than its
// header at offset 10.".
std::string Where(const char* what, std::size_t at) {
    return std::string(what) + " at offset " + std::to_string(at) + ".";
}

// Walks the block headers from `start` only; true when the chain reaches an End type word.
bool ChainReachesEnd(std::span<const std::uint8_t> data, std::size_t start, bool& empty) {
    // empty stays true only when the very first word read is the End word 0.
    ByteReader in(data, start);
    empty = true;
    for (;;) {
        if (!in.Has(2)) return false;
        const std::size_t blockStart = in.Position();
        if (in.Word() == 0) return true;
        empty = false;
        if (!in.Has(2)) return false;
        const std::uint16_t size = in.Word();
        // A size below the header, or a block that reaches the data end, leaves no room for a
        // following type word, so the chain fails.
        if (size < kBlockHeaderSize || blockStart + size >= data.size()) return false;
        in.Seek(blockStart + size);
    }
}

// Where the block chain starts: 0, or 2 for a script that opens with a local-variable count.
std::size_t ChainStart(std::span<const std::uint8_t> data) {
    // Data shorter than four bytes cannot hold a count word and a block type, so it is read from
    // 0.
    if (data.size() < 4) return 0;
    const std::uint16_t first = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    bool emptyAt0 = true, emptyAt2 = true;
    // early means a chain read from byte 2 reaches End and holds at least one block.
    const bool early = ChainReachesEnd(data, 2, emptyAt2) && !emptyAt2;
    // A first word above every block type cannot start a block, so it is taken as the count.
    if (first > kLastScriptBlockType) return 2;
    // A first word of 0 would end the chain at once. Byte 2 is chosen when a nonempty chain from
    // there reaches End.
    if (first == 0) return early ? 2 : 0;
    // Byte 0 wins when its chain reaches End, or when the chain from 2 does not. Byte 2 is used
    // only when 0 breaks and 2 holds.
    return ChainReachesEnd(data, 0, emptyAt0) || !early ? 0 : 2;
}

}  // namespace

// Properties are words, so byte offset 6 is index 3 in the selector list of the object's species.
// A missing list or an index past its end gives the fixed fallback text.
std::string ScriptObject::PropertyName(const ScriptNames& names, std::uint16_t byteOffset) const {
    const std::vector<std::uint16_t>* selectors = names.PropertySelectors(species);
    const std::size_t index = byteOffset / 2;
    if (selectors && index < selectors->size()) return names.SelectorName((*selectors)[index]);
    return "BULLSHIT";
}

bool CompiledScript::IsCodeOffset(std::uint32_t offset) const {
    return CodeRangeOf(offset) != nullptr;
}

// The search is linear over the half-open ranges, and the first range holding the offset wins.
const CodeRange* CompiledScript::CodeRangeOf(std::uint32_t offset) const {
    for (const CodeRange& r : codeRanges) {
        if (r.start <= offset && offset < r.end) return &r;
    }
    return nullptr;
}

// Strings are checked first, then said strings, then object addresses, and the first match wins. A
// said string gives "" until saidTexts has an entry for its index.
std::string CompiledScript::DescribeOffset(std::uint16_t offset) const {
    for (const ScriptString& s : strings) {
        if (s.offset == offset) return s.text;
    }
    for (std::size_t i = 0; i < saids.size(); ++i) {
        if (saids[i].offset == offset) return i < saidTexts.size() ? saidTexts[i] : std::string();
    }
    for (const ScriptObject& o : objects) {
        if (o.address == offset) return o.name;
    }
    return {};
}

Result ReadCompiledScript(std::span<const std::uint8_t> data, CompiledScript& out) {
    // The number is kept across the reset because the caller sets it before reading.
    const int number = out.number;
    out = CompiledScript{};
    out.number = number;
    // The reader runs over this copy, so every recorded offset indexes out.bytes.
    out.bytes.assign(data.begin(), data.end());
    const std::span<const std::uint8_t> bytes(out.bytes);
    ByteReader in(bytes);
    const std::size_t start = ChainStart(bytes);
    std::size_t earlyLocals = 0;
    if (start == 2) {
        out.early = true;
        // For an early script the count word is read here, leaving the reader at byte 2, where the
        // chain starts.
        earlyLocals = in.Word();
    }
    bool haveLocalsBlock = false;
    for (;;) {
        const std::size_t blockStart = in.Position();
        if (!in.Has(2))
            return Result::Fail(kInvalidData,
                                Where("The script ends without its end block", blockStart));
        const std::uint16_t type = in.Word();
        if (type == static_cast<std::uint16_t>(ScriptBlockType::End)) break;
        if (!in.Has(2))
            return Result::Fail(kInvalidData,
                                Where("The script ends inside a block header", blockStart));
        const std::uint16_t size = in.Word();
        if (size < kBlockHeaderSize)
            return Result::Fail(kInvalidData,
                                Where("A block is shorter than its header", blockStart));
        const std::size_t bodyStart = in.Position();
        // Body sizes leave out the header, so a size word of 10 gives a 6-byte body.
        const std::size_t bodySize = size - kBlockHeaderSize;
        switch (static_cast<ScriptBlockType>(type)) {
            case ScriptBlockType::Object:
            case ScriptBlockType::Class: {
                ScriptObject obj;
                if (!ReadObject(in, type == static_cast<std::uint16_t>(ScriptBlockType::Class),
                                blockStart, obj)) {
                    return Result::Fail(
                        kInvalidData,
                        Where("An object runs past the end of the script", blockStart));
                }
                out.objects.push_back(std::move(obj));
                break;
            }
            case ScriptBlockType::Code:
                // The range covers the body only. Its end is held in 32 bits, so it can reach
                // 0x10000.
                out.codeRanges.push_back({static_cast<std::uint16_t>(bodyStart),
                                          static_cast<std::uint32_t>(bodyStart + bodySize)});
                break;
            case ScriptBlockType::Synonyms:
                // Each entry is two words, the first used as the key. A repeated key keeps its
                // last value, and a remainder under four bytes is ignored.
                for (std::size_t i = 0; i < bodySize / 4; ++i) {
                    if (!in.Has(4))
                        return Result::Fail(
                            kInvalidData,
                            Where("The synonyms run past the end of the script", blockStart));
                    const std::uint16_t group = in.Word();
                    out.synonyms[group] = in.Word();
                }
                break;
            case ScriptBlockType::Said:
                ReadSaids(in, bodyStart, bodySize, out.saids);
                break;
            case ScriptBlockType::Strings:
                // The strings lie back to back until the body ends, each recorded at its own
                // offset. A string of more than kMaxCStringRead bytes is stored as several pieces.
                while (in.Position() < bodyStart + bodySize) {
                    ScriptString s;
                    s.offset = static_cast<std::uint16_t>(in.Position());
                    if (!ReadCString(in, s.text))
                        return Result::Fail(
                            kInvalidData,
                            Where("A string runs past the end of the script", s.offset));
                    out.strings.push_back(std::move(s));
                }
                break;
            case ScriptBlockType::Exports: {
                // Calls use the last exports block, so its entries are the exports.
                if (!in.Has(2))
                    return Result::Fail(
                        kInvalidData,
                        Where("The exports run past the end of the script", blockStart));
                std::vector<std::uint16_t> entries;
                // A count word, then that many entry words.
                if (!ReadWords(in, in.Word(), entries))
                    return Result::Fail(
                        kInvalidData,
                        Where("The exports run past the end of the script", blockStart));
                // Each exports block replaces the entries before it, and exportsBlocks counts how
                // many there were.
                out.exports = std::move(entries);
                ++out.exportsBlocks;
                break;
            }
            case ScriptBlockType::PreloadText:
                // Only the flag is kept; the body is not read.
                out.preloadText = true;
                break;
            case ScriptBlockType::Locals:
                haveLocalsBlock = true;
                // A Locals block gives one word per two body bytes, and an odd last byte is
                // ignored.
                if (!ReadWords(in, bodySize / 2, out.locals))
                    return Result::Fail(
                        kInvalidData,
                        Where("The local variables run past the end of the script", blockStart));
                break;
            // Relocation and unknown types are skipped by the seek below.
            default:
                break;
        }
        // The next type word must start inside the data, so a block ending at or past the data end
        // fails the read.
        if (blockStart + size >= bytes.size()) {
            return Result::Fail(kInvalidData,
                                Where("The script ends without its end block", blockStart + size));
        }
        // The seek goes by the size word, however many bytes the block's reader used.
        in.Seek(blockStart + size);
    }
    // An early script without a Locals block gets as many zero locals as its count word says. When
    // a Locals block is present, the count word is ignored.
    if (out.early && !haveLocalsBlock) out.locals.assign(earlyLocals, 0);
    return Result::Success();
}

Valued<CompiledScript> LoadCompiledScript(ResourceMap& map, int number) {
    Valued<CompiledScript> out;
    // The number is set before reading because ReadCompiledScript keeps it.
    out.value.number = number;
    auto blob = map.Load(ResourceType::Script, number);
    if (!blob) {
        // A missing script gets a message naming it, and any other load failure passes through
        // unchanged.
        out.result = blob.result.code == kNotFound
                         ? Result::Fail(kNotFound,
                                        "Script " + std::to_string(number) + " is not in the game.")
                         : blob.result;
        return out;
    }
    Result r = ReadCompiledScript(blob->data, out.value);
    // The failure message is prefixed with the script number, and out.value still holds the blocks
    // read before the failure.
    if (!r) r.message = "Script " + std::to_string(number) + " does not read: " + r.message;
    out.result = r;
    return out;
}

}  // namespace wf
