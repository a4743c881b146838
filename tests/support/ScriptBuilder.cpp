/*
 * Assembles a script resource in one growing buffer: each block is a type word and a size word
 * followed by its body, and the builders return offsets into that buffer so later blocks and
 * patches can refer to earlier ones. Bytes are only ever appended, so a returned offset stays the
 * final position in the resource. PatchWord fills in references once their targets are placed, and
 * Finish adds the closing zero word. SampleScript shows the needed order: strings before code that
 * points at them, code before objects whose methods hold code offsets, exports last.
 */
#include "support/ScriptBuilder.h"

#include "core/script/format/Instruction.h"

namespace wf::test {

// Low byte first: 0x1234 becomes 0x34, 0x12.
std::vector<std::uint8_t> WordBytes(const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> b;
    for (std::uint16_t w : words) {
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
        b.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return b;
}

// The leading word shifts every later offset by 2, and the returned offsets already include it.
ScriptBuilder::ScriptBuilder(std::optional<std::uint16_t> earlyLocals) {
    if (earlyLocals) bytes_ = WordBytes({*earlyLocals});
}

// The size word is written as given, so tests can make blocks whose size disagrees with their
// body.
std::size_t ScriptBuilder::RawBlock(std::uint16_t type, std::uint16_t size,
                                    const std::vector<std::uint8_t>& body) {
    const std::size_t start = bytes_.size();
    const std::vector<std::uint8_t> head = WordBytes({type, size});
    bytes_.insert(bytes_.end(), head.begin(), head.end());
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return start;
}

// The size word counts the header too: a 6-byte body gets 6 + kBlockHeaderSize.
std::size_t ScriptBuilder::Block(ScriptBlockType type, const std::vector<std::uint8_t>& body) {
    return RawBlock(static_cast<std::uint16_t>(type),
                    static_cast<std::uint16_t>(body.size() + kBlockHeaderSize), body);
}

// Offsets are computed before the block is appended, from where its body will start; each string
// is followed by a NUL, so "Rm" then "Ego" get offsets bodyStart and bodyStart + 3.
std::vector<std::uint16_t> ScriptBuilder::Strings(const std::vector<std::string>& texts) {
    std::vector<std::uint8_t> body;
    std::vector<std::uint16_t> offsets;
    const std::size_t bodyStart = bytes_.size() + kBlockHeaderSize;
    for (const std::string& t : texts) {
        offsets.push_back(static_cast<std::uint16_t>(bodyStart + body.size()));
        body.insert(body.end(), t.begin(), t.end());
        body.push_back(0);
    }
    Block(ScriptBlockType::Strings, body);
    return offsets;
}

// The block's start plus the header size is the offset of the first code byte, which is what
// method and export entries need.
std::uint16_t ScriptBuilder::Code(const std::vector<std::uint8_t>& code) {
    return static_cast<std::uint16_t>(Block(ScriptBlockType::Code, code) + kBlockHeaderSize);
}

std::uint16_t ScriptBuilder::Object(const ObjectBlock& object) {
    const auto n = static_cast<std::uint16_t>(object.values.size());
    const auto m = static_cast<std::uint16_t>(object.methods.size());
    // The third word is derived from the value count: 2 + 4n for a class, 2 + 2n for an object, so
    // a class with 6 values gets 26.
    std::vector<std::uint16_t> words = {
        kObjectMagic, 0, static_cast<std::uint16_t>(2 + (object.isClass ? 4 : 2) * n), n};
    words.insert(words.end(), object.values.begin(), object.values.end());
    // Selectors are written only for classes and must number one per value for the size word above
    // to match.
    if (object.isClass) words.insert(words.end(), object.selectors.begin(), object.selectors.end());
    words.push_back(m);
    for (const auto& method : object.methods) words.push_back(method.first);
    // A zero word separates the list of method selectors from the list of their code offsets,
    // which follow in the same order.
    words.push_back(0);
    for (const auto& method : object.methods) words.push_back(method.second);
    const std::size_t start =
        Block(object.isClass ? ScriptBlockType::Class : ScriptBlockType::Object, WordBytes(words));
    return static_cast<std::uint16_t>(start + kObjectAddressOffset);
}

void ScriptBuilder::Exports(const std::vector<std::uint16_t>& entries) {
    std::vector<std::uint16_t> words = {static_cast<std::uint16_t>(entries.size())};
    words.insert(words.end(), entries.begin(), entries.end());
    Block(ScriptBlockType::Exports, WordBytes(words));
}

void ScriptBuilder::Locals(const std::vector<std::uint16_t>& values) {
    Block(ScriptBlockType::Locals, WordBytes(values));
}

void ScriptBuilder::Synonyms(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs) {
    std::vector<std::uint16_t> words;
    for (const auto& p : pairs) {
        words.push_back(p.first);
        words.push_back(p.second);
    }
    Block(ScriptBlockType::Synonyms, WordBytes(words));
}

std::uint16_t ScriptBuilder::Said(const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint16_t>(Block(ScriptBlockType::Said, bytes) + kBlockHeaderSize);
}

// at() throws std::out_of_range if the word would run past the bytes placed so far.
void ScriptBuilder::PatchWord(std::size_t at, std::uint16_t value) {
    bytes_.at(at) = static_cast<std::uint8_t>(value & 0xFF);
    bytes_.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

// The zero word is added to a copy, so Finish can be called more than once and the builder stays
// usable.
std::vector<std::uint8_t> ScriptBuilder::Finish() const {
    std::vector<std::uint8_t> out = bytes_;
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Code is placed after the strings, so the lofsa operands can be patched once the code's start is
// known, and before the classes, whose method entries need codeStart.
std::vector<std::uint8_t> SampleScript(int classes, std::uint16_t firstSpecies, int codeRepeat) {
    ScriptBuilder b;
    const std::vector<std::uint16_t> strings = b.Strings({"Rm", "Ego", "Hello there", "Door"});
    b.Said({0x01, 0x02, 0xF2, 0x00, 0xF5, 0xFF, 0x03, 0x04, 0xFF});
    b.Locals({0, 5, 0xFFFF});

    // One stretch of code that uses every operand kind; the lofsa targets are patched below.
    std::vector<std::uint8_t> code;
    // Each repetition holds one lofsa, so its position within the code is recorded here for
    // patching after the Code block is placed.
    std::vector<std::size_t> lofsaAt;
    for (int r = 0; r < codeRepeat; ++r) {
        EncodeInstruction(code, Op::Link, true, {2});
        EncodeInstruction(code, Op::Pushi, true, {0x21});
        EncodeInstruction(code, Op::Push0, false);
        EncodeInstruction(
            code, VariableOperation(VariableAction::Load, VariableClass::Param, false, true), true,
            {1});
        EncodeInstruction(code, Op::Bnt, true, {4});
        EncodeInstruction(code, Op::Ldi, true, {0xFF});
        EncodeInstruction(
            code, VariableOperation(VariableAction::Store, VariableClass::Temp, false, false), true,
            {0});
        EncodeInstruction(code, Op::PToA, true, {8});
        EncodeInstruction(code, Op::Callk, true, {4, 2});
        EncodeInstruction(code, Op::Class, true, {firstSpecies});
        EncodeInstruction(code, Op::Send, true, {4});
        lofsaAt.push_back(code.size());
        EncodeInstruction(code, Op::Lofsa, false, {0});
        EncodeInstruction(code, Op::Calle, true, {255, 1, 0});
        EncodeInstruction(code, Op::Callb, true, {0, 2});
        EncodeInstruction(
            code, VariableOperation(VariableAction::Load, VariableClass::Global, false, false),
            false, {0x100});
        EncodeInstruction(code, Op::Jmp, true, {static_cast<std::uint16_t>(0x100 - 5)});
        EncodeInstruction(code, Op::Ret, true);
    }
    // The procedure follows all repetitions; its offset within the code, plus codeStart, serves as
    // method 33 and as the second export.
    const std::size_t procAt = code.size();
    EncodeInstruction(code, Op::Rest, true, {1});
    EncodeInstruction(code, Op::Lea, true, {2, 1});
    EncodeInstruction(code, Op::Ret, false);
    const std::size_t callAt = code.size();
    EncodeInstruction(code, Op::Call, true, {0, 0});
    EncodeInstruction(code, Op::Ret, false);
    // The call's byte operand is the distance from the end of the 3-byte call back to the
    // procedure; the size_t difference wraps and its low byte is the two's complement, so a
    // distance of 7 is stored as 0xF9.
    code[callAt + 1] = static_cast<std::uint8_t>(procAt - (callAt + 3));
    const std::uint16_t codeStart = b.Code(code);
    // Each lofsa operand is the word after its opcode, made relative to the end of the 3-byte
    // instruction so it points at "Hello there".
    for (std::size_t at : lofsaAt) {
        b.PatchWord(codeStart + at + 1,
                    static_cast<std::uint16_t>(strings[2] - (codeStart + at + 3)));
    }

    // The first class gets 0xFFFF as its super, and each later class takes the previous species as
    // its super, making a chain.
    std::uint16_t super = 0xFFFF;
    for (int c = 0; c < classes; ++c) {
        const auto species = static_cast<std::uint16_t>(firstSpecies + c);
        ScriptBuilder::ObjectBlock object;
        object.isClass = true;
        // The name value alternates between "Rm" and "Ego" as c goes even and odd.
        object.values = {species, super, 0x8000, strings[c % 2], 10, 20};
        object.selectors = {0, 1, 2, 23, 30, 31};
        object.methods = {{32, codeStart}, {33, static_cast<std::uint16_t>(codeStart + procAt)}};
        b.Object(object);
        super = species;
    }
    ScriptBuilder::ObjectBlock inst;
    // The instance uses the first species as both its species and super value and has only method
    // 32.
    inst.values = {firstSpecies, firstSpecies, 0, strings[3], 10, 21};
    inst.methods = {{32, codeStart}};
    const std::uint16_t instance = b.Object(inst);
    b.Exports({instance, static_cast<std::uint16_t>(codeStart + procAt)});
    return b.Finish();
}

}  // namespace wf::test
