/*
 * Tests LayOutScript, which turns a ScriptLayoutInput and a CodeList into script bytes plus the
 * relocation list, object addresses and any problems. The helpers walk the output as a chain of
 * blocks, each starting with a type word and a size word and ending at a zero word, much as the
 * script reader would. One Fixture input feeds three tests: block order and even sizes, the exact
 * words of objects, exports, locals, relocations and code, and a read back through
 * ReadCompiledScript. A final test checks the two internal error messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/script/compile/CodeEmitter.h"
#include "core/script/compile/ScriptLayout.h"
#include "core/script/read/CompiledScript.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kRet = OperationNumber(Op::Ret), kLofsa = OperationNumber(Op::Lofsa),
                       kPush = OperationNumber(Op::Push);

// Reads a little-endian word, so bytes {0x48, 0x00} give 0x0048; at() throws past the end, so a
// broken chain fails the test instead of reading outside the buffer.
std::uint16_t WordAt(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// The size word counts the 4-byte header too, so a block's content begins at start + 4 and the
// next block at start + size.
struct Block {
    std::uint16_t type;
    std::size_t start;  // of the type word
    std::uint16_t size;
};

// Walks the block chain as the interpreter does.
std::vector<Block> Blocks(const Bytes& b) {
    std::vector<Block> blocks;
    std::size_t pos = 0;
    // Stops at the first zero type word; in the smallest script pos goes 0, 6, 12, 18, and the
    // word at 18 is the end marker.
    while (WordAt(b, pos) != 0) {
        blocks.push_back({WordAt(b, pos), pos, WordAt(b, pos + 2)});
        pos += WordAt(b, pos + 2);
    }
    // With the end marker at pos, the output must be exactly pos + 2 bytes long, leaving no
    // trailing bytes after the chain.
    EXPECT_EQ(pos + 2, b.size()) << "the end marker is the last word";
    return blocks;
}

std::vector<std::uint16_t> Types(const std::vector<Block>& blocks) {
    std::vector<std::uint16_t> t;
    for (const Block& b : blocks) t.push_back(b.type);
    return t;
}

// Collects bytes up to the terminating zero; the bounds-checked at() makes an unterminated string
// throw rather than run off the end.
std::string StringAt(const Bytes& b, std::size_t at) {
    std::string s;
    while (b.at(at) != 0) s.push_back(static_cast<char>(b[at++]));
    return s;
}

// Twenty bytes: exports and relocation each hold only a zero count, and the one ret byte gets a
// zero pad byte so the code block size stays 6.
TEST(ScriptLayout, SmallestScriptHasExportsCodeRelocationAndEnd) {
    CodeList code;
    code.Append(kRet, {});
    const ScriptLayoutResult r = LayOutScript({}, code);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.bytes, (Bytes{7, 0, 6, 0, 0,    0,  // exports: none
                              2, 0, 6, 0, 0x48, 0,  // code: ret, padded to even
                              8, 0, 6, 0, 0,    0,  // relocation: none
                              0, 0}));
}

// A script with a synonym, a class with a method, a public instance, a public procedure,
// strings, a said string and locals.
struct Fixture {
    CodeList code;
    ScriptLayoutInput in;
    Label proc, method;

    // The procedure's three lofsa instructions take indices 0, 1 and 2 into in.codeItems, so the
    // order of codeItems must match those indices.
    Fixture() {
        proc = code.NewLabel();
        method = code.NewLabel();
        code.Bind(proc);
        code.Append(kLofsa, {ToItem(0)});  // "b"
        code.Append(kLofsa, {ToItem(1)});  // 'look'
        code.Append(kLofsa, {ToItem(2)});  // the instance
        code.Append(kRet, {});
        code.Bind(method);
        code.Append(kPush, {});
        code.Append(kRet, {});
        in.synonyms = {{5, 6}};
        in.codeItems = {{LayoutItem::Kind::String, "b"},
                        {LayoutItem::Kind::Said, "look"},
                        {LayoutItem::Kind::Object, "thing"}};
        // The said block receives these encoded bytes as given, which the next test checks after
        // padding.
        in.saids = {{"look", {0x00, 0x01, 0xFF}}};
        // The class has no superclass, which appears as 0xFFFF in its second value; the instance
        // is flagged true and becomes the first export, and its species and superclass both read
        // back as 40.
        LayoutObject cls{"Box", false, 40, kNoSuperClass, {}, {}};
        cls.properties = {{30, LayoutValue::String("a")}, {31, LayoutValue::Of(7)}};
        cls.methods = {{60, method}};
        LayoutObject inst{"thing", true, 40, 40, {}, {}};
        inst.properties = {{30, LayoutValue::Said("look")}, {31, LayoutValue::Object("thing")}};
        in.classes = {cls};
        in.instances = {inst};
        in.publicProcedures = {proc};
        in.hasLocals = true;
        in.locals = {LayoutValue::Of(3), LayoutValue::String("b"), LayoutValue::Of(0)};
    }
};

// The string "b" is used by both a code item and a local, yet the strings block stores it once:
// "Box\0" at +4, "a\0" at +8, "b\0" at +10, "thing\0" at +12 to +17, so the size is 4 + 14.
TEST(ScriptLayout, BlocksInOrderWithEvenSizes) {
    Fixture f;
    const ScriptLayoutResult r = LayOutScript(f.in, f.code);
    ASSERT_TRUE(r.problems.empty());
    const std::vector<Block> blocks = Blocks(r.bytes);
    EXPECT_EQ(Types(blocks), (std::vector<std::uint16_t>{3, 7, 2, 5, 4, 6, 1, 10, 8}));
    for (const Block& b : blocks) EXPECT_EQ(b.size % 2, 0) << "block type " << b.type;
    // Strings in byte order, each once: "Box", "a", "b", "thing".
    const Block& strings = blocks[3];
    EXPECT_EQ(StringAt(r.bytes, strings.start + 4), "Box");
    EXPECT_EQ(StringAt(r.bytes, strings.start + 8), "a");
    EXPECT_EQ(StringAt(r.bytes, strings.start + 10), "b");
    EXPECT_EQ(StringAt(r.bytes, strings.start + 12), "thing");
    EXPECT_EQ(strings.size, 4 + 14);
    // Said block: the encoding padded to even.
    EXPECT_EQ(Bytes(r.bytes.begin() + blocks[4].start + 4, r.bytes.begin() + blocks[4].start + 8),
              (Bytes{0x00, 0x01, 0xFF, 0x00}));
}

TEST(ScriptLayout, ObjectsExportsAndRelocations) {
    Fixture f;
    const ScriptLayoutResult r = LayOutScript(f.in, f.code);
    ASSERT_TRUE(r.problems.empty());
    const std::vector<Block> blocks = Blocks(r.bytes);
    // The indices follow the block order checked above, with blocks[0] the type-3 block.
    const Block &exports = blocks[1], &codeBlock = blocks[2], &strings = blocks[3],
                &said = blocks[4], &cls = blocks[5], &inst = blocks[6], &locals = blocks[7],
                &reloc = blocks[8];
    const std::size_t codeStart = codeBlock.start + 4;
    // An object's address is 12 bytes past its block start, and the instance's recorded address
    // must match it.
    const std::size_t clsAddr = cls.start + 12, instAddr = inst.start + 12;
    EXPECT_EQ(r.addresses.at("thing"), instAddr);

    // Class: header, values species/super/info/name/a/7, selectors, one method.
    EXPECT_EQ(WordAt(r.bytes, cls.start + 4), 0x1234);
    // For the class this word is 2 + 4 * 6, twice the instance's per-value share, since the class
    // also carries one selector word for each of its six values.
    EXPECT_EQ(WordAt(r.bytes, cls.start + 8), 2 + 4 * 6);
    EXPECT_EQ(WordAt(r.bytes, cls.start + 10), 6);
    // The six values come first (species 40, no superclass, info 0x8000, name "Box", "a", 7), then
    // the property selectors 0, 1, 2, 23, 30, 31, a method count of 1, selector 60 and a zero
    // word.
    const std::vector<std::uint16_t> clsWords = {40,
                                                 0xFFFF,
                                                 0x8000,
                                                 static_cast<std::uint16_t>(strings.start + 4),
                                                 static_cast<std::uint16_t>(strings.start + 8),
                                                 7,
                                                 0,
                                                 1,
                                                 2,
                                                 23,
                                                 30,
                                                 31,
                                                 1,
                                                 60,
                                                 0};
    for (std::size_t i = 0; i < clsWords.size(); ++i) {
        EXPECT_EQ(WordAt(r.bytes, clsAddr + 2 * i), clsWords[i]) << "class word " << i;
    }
    EXPECT_EQ(WordAt(r.bytes, clsAddr + 2 * clsWords.size()),
              codeStart + *f.code.OffsetOf(f.method));
    // Twelve header bytes, six values, six selectors, then the count, selector, zero word and code
    // address, which adds up to 44.
    EXPECT_EQ(cls.size, 12 + 2 * 6 + 2 * 6 + 2 + 2 + 2 + 2);

    // Instance: no selector list; its said and object values point into the script.
    EXPECT_EQ(WordAt(r.bytes, inst.start + 8), 2 + 2 * 6);
    // The said value points at the said block's content, and the object value "thing" is the
    // instance's own address.
    const std::vector<std::uint16_t> instWords = {40,
                                                  40,
                                                  0,
                                                  static_cast<std::uint16_t>(strings.start + 12),
                                                  static_cast<std::uint16_t>(said.start + 4),
                                                  static_cast<std::uint16_t>(instAddr),
                                                  0,
                                                  0};
    for (std::size_t i = 0; i < instWords.size(); ++i) {
        EXPECT_EQ(WordAt(r.bytes, instAddr + 2 * i), instWords[i]) << "instance word " << i;
    }

    // Exports: the public instance first, then the procedure's code.
    EXPECT_EQ(WordAt(r.bytes, exports.start + 4), 2);
    EXPECT_EQ(WordAt(r.bytes, exports.start + 6), instAddr);
    EXPECT_EQ(WordAt(r.bytes, exports.start + 8), codeStart + *f.code.OffsetOf(f.proc));

    // Locals: 3, the string "b", 0.
    EXPECT_EQ(WordAt(r.bytes, locals.start + 4), 3);
    EXPECT_EQ(WordAt(r.bytes, locals.start + 6), strings.start + 10);
    EXPECT_EQ(locals.size, 4 + 6);

    // Relocation: both names, the class's string, the instance's said and object values, and
    // the local holding a string; every entry holds an address inside the script.
    const std::vector<std::uint16_t> expected = {
        static_cast<std::uint16_t>(clsAddr + 6),   static_cast<std::uint16_t>(clsAddr + 8),
        static_cast<std::uint16_t>(instAddr + 6),  static_cast<std::uint16_t>(instAddr + 8),
        static_cast<std::uint16_t>(instAddr + 10), static_cast<std::uint16_t>(locals.start + 6)};
    EXPECT_EQ(r.relocations, expected);
    EXPECT_EQ(WordAt(r.bytes, reloc.start + 4), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(WordAt(r.bytes, reloc.start + 6 + 2 * i), expected[i]);
    }

    // Code: each lofsa reaches its item from the next instruction's resource offset.
    const std::size_t targets[] = {strings.start + 10, said.start + 4, instAddr};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each lofsa is 3 bytes (an opcode and a word operand), and its operand is counted from at
        // + 3, the start of the next instruction.
        const std::size_t at = codeStart + 3 * i;
        EXPECT_EQ(r.bytes[at], 0x72);
        EXPECT_EQ(static_cast<std::uint16_t>(at + 3 + WordAt(r.bytes, at + 1)), targets[i]);
    }
}

// The reader has to agree with the layout: the class comes first among the objects, its property
// selectors match those written above, and the second local reads back as the string's offset.
TEST(ScriptLayout, TheScriptReaderReadsItBack) {
    Fixture f;
    const ScriptLayoutResult r = LayOutScript(f.in, f.code);
    ASSERT_TRUE(r.problems.empty());
    CompiledScript script;
    ASSERT_TRUE(ReadCompiledScript(r.bytes, script).ok());
    ASSERT_EQ(script.objects.size(), 2u);
    EXPECT_FALSE(script.objects[0].isInstance);
    EXPECT_EQ(script.objects[0].name, "Box");
    EXPECT_EQ(script.objects[0].propertySelectors,
              (std::vector<std::uint16_t>{0, 1, 2, 23, 30, 31}));
    EXPECT_EQ(script.objects[0].methodSelectors, std::vector<std::uint16_t>{60});
    EXPECT_TRUE(script.IsCodeOffset(script.objects[0].methodOffsets.at(0)));
    EXPECT_TRUE(script.objects[1].isInstance);
    EXPECT_EQ(script.objects[1].name, "thing");
    EXPECT_EQ(script.objects[1].species, 40);
    EXPECT_EQ(script.objects[1].superclass, 40);
    EXPECT_EQ(script.exports.size(), 2u);
    EXPECT_EQ(script.exports[0], script.objects[1].address);
    ASSERT_EQ(script.strings.size(), 4u);
    EXPECT_EQ(script.strings[2].text, "b");
    ASSERT_EQ(script.saids.size(), 1u);
    EXPECT_EQ(script.saids[0].tokens.size(), 1u);
    EXPECT_EQ(script.synonyms.at(5), 6);
    EXPECT_EQ(script.locals, (std::vector<std::uint16_t>{3, script.strings[2].offset, 0}));
    EXPECT_EQ(script.DescribeOffset(script.objects[1].address), "thing");
}

// Code item 0 names an object that is never defined, and the instance's said value was never put
// in in.saids; both end up as problems, and the said one is reported first.
TEST(ScriptLayout, InternalInconsistenciesAreReported) {
    CodeList code;
    code.Append(kLofsa, {ToItem(0)});
    ScriptLayoutInput in;
    in.codeItems = {{LayoutItem::Kind::Object, "ghost"}};
    LayoutObject inst{"thing", false, 1, 1, {{30, LayoutValue::Said("never encoded")}}, {}};
    in.instances = {inst};
    const ScriptLayoutResult r = LayOutScript(in, code);
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].message,
              "Internal compiler error - the said string 'never encoded' was not encoded.");
    EXPECT_EQ(r.problems[1].message, "Internal compiler error - an address refers to nothing.");
}

}  // namespace
}  // namespace wf
