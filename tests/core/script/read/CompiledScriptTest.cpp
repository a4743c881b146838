#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script/read/CompiledScript.h"
#include "support/ScriptBuilder.h"

namespace wf {
namespace {

using test::ScriptBuilder;
using test::WordBytes;

CompiledScript Read(const std::vector<std::uint8_t>& bytes, bool expectOk = true) {
    CompiledScript s;
    Result r = ReadCompiledScript(bytes, s);
    EXPECT_EQ(r.ok(), expectOk) << r.Text();
    return s;
}

TEST(CompiledScript, ChainMustReachItsEndWordInsideTheData) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
    };
    const Case cases[] = {
        {"end word first: an empty script", {0, 0}, true},
        {"size 0", {2, 0, 0, 0, 0, 0}, false},
        {"size 3", {2, 0, 3, 0, 0, 0, 0}, false},
        {"last block ends at the data's end", {2, 0, 6, 0, 0x48, 0x48}, false},
        {"unknown and relocation blocks are skipped",
         {0x63, 0, 4, 0, 8, 0, 6, 0, 0, 0, 0, 0},
         true},
        {"no data", {}, false},
        {"one byte", {0}, false},
    };
    for (const Case& c : cases) {
        CompiledScript s;
        EXPECT_EQ(ReadCompiledScript(c.bytes, s).ok(), c.ok) << c.what;
    }
}

TEST(CompiledScript, ReadsEveryKindOfBlock) {
    ScriptBuilder b;
    const auto strings = b.Strings({"Rm", "hi"});
    b.Synonyms({{5, 6}, {7, 8}, {5, 9}});
    const std::uint16_t said = b.Said({0x01, 0x23, 0xF2, 0x00, 0xF1, 0xFF, 0x04});
    const std::uint16_t code = b.Code({0x48, 0x48});
    b.Locals({1, 2, 3});
    b.Block(ScriptBlockType::PreloadText, {});
    const std::uint16_t cls =
        b.Object({true, {7, 0xFFFF, 0x8000, strings[0], 9}, {0, 1, 2, 23, 50}, {{60, code}}});
    const std::uint16_t inst = b.Object({false, {7, 7}, {}, {}});  // only two properties
    b.Exports({inst, code});
    CompiledScript s = Read(b.Finish());

    ASSERT_EQ(s.strings.size(), 2u);
    EXPECT_EQ(s.strings[1].text, "hi");
    EXPECT_EQ(s.strings[1].offset, strings[1]);
    EXPECT_EQ(s.synonyms, (std::map<std::uint16_t, std::uint16_t>{{5, 9}, {7, 8}}));
    // One said string: group 0x0123 high byte first, "/", group 0x00F1 (not the "&" operator).
    // The bytes after the last 0xFF are a cut-off said string and are dropped.
    ASSERT_EQ(s.saids.size(), 1u);
    EXPECT_EQ(s.saids[0].offset, said);
    EXPECT_EQ(s.saids[0].tokens,
              (std::vector<SaidToken>{{false, 0x0123}, {true, 0xF2}, {false, 0xF1}}));
    ASSERT_EQ(s.codeRanges.size(), 1u);
    EXPECT_EQ(s.codeRanges[0].start, code);
    EXPECT_EQ(s.codeRanges[0].end, code + 2u);
    EXPECT_TRUE(s.IsCodeOffset(code + 1));
    EXPECT_FALSE(s.IsCodeOffset(code + 2));
    EXPECT_EQ(s.locals, (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_TRUE(s.preloadText);

    ASSERT_EQ(s.objects.size(), 2u);
    const ScriptObject& c = s.objects[0];
    EXPECT_FALSE(c.isInstance);
    EXPECT_EQ(c.address, cls);
    EXPECT_EQ(c.bodyOffset, cls - 8);
    EXPECT_EQ(c.name, "Rm");
    EXPECT_EQ(c.species, 7);
    EXPECT_EQ(c.superclass, 0xFFFF);
    EXPECT_EQ(c.info, 0x8000);
    EXPECT_EQ(c.propertySelectors, (std::vector<std::uint16_t>{0, 1, 2, 23, 50}));
    EXPECT_EQ(c.methodSelectors, (std::vector<std::uint16_t>{60}));
    EXPECT_EQ(c.methodOffsets, (std::vector<std::uint16_t>{code}));
    const ScriptObject& i = s.objects[1];
    EXPECT_TRUE(i.isInstance);
    EXPECT_EQ(i.name, "");
    EXPECT_EQ(i.species, 0);  // fewer than three properties
    EXPECT_TRUE(i.propertySelectors.empty());
    EXPECT_EQ(s.exports, (std::vector<std::uint16_t>{inst, code}));

    // Describing an address: a string's text, an object's name at its address only.
    EXPECT_EQ(s.DescribeOffset(strings[1]), "hi");
    EXPECT_EQ(s.DescribeOffset(cls), "Rm");
    EXPECT_EQ(s.DescribeOffset(cls - 12), "");
}

TEST(CompiledScript, AnUnterminatedStringRunsOnAndTheNextBlockIsStillFound) {
    ScriptBuilder b;
    b.Block(ScriptBlockType::Strings, {'a', 'b'});
    b.Locals({0x0043});  // 'C', 0: the string runs into this block's body
    CompiledScript s = Read(b.Finish());
    ASSERT_EQ(s.strings.size(), 1u);
    EXPECT_EQ(s.strings[0].text, "ab\n");  // then the NUL of the next block's size word
    EXPECT_EQ(s.locals, (std::vector<std::uint16_t>{0x43}));

    // A string of 250 characters is read as pieces of at most 200 bytes.
    ScriptBuilder big;
    big.Strings({std::string(250, 'x')});
    CompiledScript s2 = Read(big.Finish());
    ASSERT_EQ(s2.strings.size(), 2u);
    EXPECT_EQ(s2.strings[0].text.size(), 200u);
    EXPECT_EQ(s2.strings[1].text.size(), 50u);
}

TEST(CompiledScript, ObjectsThatRunPastTheDataFailTheRead) {
    ScriptBuilder b;
    b.RawBlock(1, 40, WordBytes({0x1234, 0, 0, 30}));
    b.Block(ScriptBlockType::Code, std::vector<std::uint8_t>(30, 0));
    CompiledScript s;
    EXPECT_FALSE(ReadCompiledScript(b.Finish(), s).ok());

    // A name offset outside the data leaves the name empty.
    ScriptBuilder n;
    n.Object({false, {1, 1, 0, 0xF000}, {}, {}});
    EXPECT_EQ(Read(n.Finish()).objects.at(0).name, "");
}

TEST(CompiledScript, EarlyScriptsStartWithTheirLocalCount) {
    // The count is read, the blocks start at byte 2 and the locals start at 0; a count that
    // happens to be a block type (3, the synonyms type) is told apart by the chain.
    for (std::uint16_t count : {3, 0, 200}) {
        ScriptBuilder b(count);
        const auto strings = b.Strings({"Obj"});
        const std::uint16_t address = b.Object({false, {1, 1, 0, strings[0]}, {}, {}});
        b.Exports({address});
        CompiledScript s = Read(b.Finish());
        SCOPED_TRACE(count);
        EXPECT_TRUE(s.early);
        EXPECT_EQ(s.locals, std::vector<std::uint16_t>(count, 0));
        ASSERT_EQ(s.objects.size(), 1u);
        EXPECT_EQ(s.objects[0].name, "Obj");
        EXPECT_EQ(s.objects[0].address, address);
    }
    ScriptBuilder normal;
    normal.Locals({4});
    CompiledScript s = Read(normal.Finish());
    EXPECT_FALSE(s.early);
    EXPECT_EQ(s.locals, std::vector<std::uint16_t>{4});
}

TEST(CompiledScript, TheLastExportsBlockCounts) {
    ScriptBuilder b;
    b.Exports({1, 2, 3});
    b.Exports({7, 8});
    CompiledScript s = Read(b.Finish());
    EXPECT_EQ(s.exports, (std::vector<std::uint16_t>{7, 8}));
    EXPECT_EQ(s.exportsBlocks, 2);
}

}  // namespace
}  // namespace wf
