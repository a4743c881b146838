#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script/format/Instruction.h"
#include "core/script/read/CompiledScript.h"
#include "core/script/read/InstructionListing.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/ScriptNamesFake.h"
#include "core/script/read/ScriptSummary.h"
#include "core/vocab/ParserVocab.h"
#include "support/ScriptBuilder.h"

namespace wf {
namespace {

using test::FakeProgramNames;
using test::FakeScriptNames;
using test::ScriptBuilder;

std::string Sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

CompiledScript Read(const std::vector<std::uint8_t>& bytes) {
    CompiledScript s;
    EXPECT_TRUE(ReadCompiledScript(bytes, s).ok());
    return s;
}

// Strings block at 0 ("Hello" at 4), code from 0x0e.
struct ListingFixture {
    CompiledScript script;
    std::uint16_t code = 0;
    std::size_t end = 0;

    ListingFixture() {
        ScriptBuilder b;
        b.Strings({"Hello"});
        const std::vector<std::uint8_t> bytes = {
            0x39, 0x3d,        // 0e pushi 3d
            0x34, 0x00, 0x01,  // 10 ldi 0100
            0x2f, 0xfe,        // 13 bt to itself
            0x4c,              // 15 unused
            0x63, 0x08,        // 16 pToa
            0x75, 0xea,        // 18 lofss to 0004
            0x43, 0x04, 0x02,  // 1a callk
            0x87, 0x00,        // 1d lap 0
            0x80, 0x00, 0x01,  // 1f lag 0100 (word form)
            0x35, 0xff,        // 22 ldi ff
            0x8f, 0x02,        // 24 lsp 2
            0x48,              // 26 ret
        };
        code = b.Code(bytes);
        end = code + bytes.size();
        script = Read(b.Finish());
    }
};

TEST(InstructionListing, LinesLabelsOperandsAndComments) {
    ListingFixture f;
    ASSERT_EQ(f.code, 0x0e);
    FakeScriptNames names;
    FakeProgramNames programs;
    ScriptObject obj;
    obj.species = 7;
    std::string out;
    AppendInstructionListing(out, names, &programs, f.script, &obj, f.code, f.end);
    const std::string expected =
        "  000e:39 3d " + Sp(11) + "pushi 3d // $3d x\n" + "  0010:34 0100 " + Sp(11) +
        "ldi 100 \n" + "\n        code_0013\n" + "  0013:2f fe " + Sp(14) + "bt code_0013 \n" +
        "  0015:4c " + Sp(19) + " \n" + "  0016:63 08 " + Sp(12) + "pToa sel50 \n" +
        "  0018:75 ea " + Sp(11) + "lofss $0004 // Hello\n" + "  001a:43 04 02 " + Sp(8) +
        "callk K4 2 \n\n" + "  001d:87 00 " + Sp(13) + "lap paramTotal \n" + "  001f:80 0100 " +
        Sp(11) + "lag global0100 \n" + "  0022:35 ff " + Sp(13) + "ldi ffff \n" + "  0024:8f 02 " +
        Sp(13) + "lsp param0002 \n" + "  0026:48 " + Sp(16) + "ret \n";
    EXPECT_EQ(out, expected);

    // Without an object, property operands say so; without program names globals keep
    // their numbers; the global ProgramNames knows gets its name.
    f.script.bytes[0x20] = 0x01;
    f.script.bytes[0x21] = 0x00;
    out.clear();
    AppendInstructionListing(out, names, nullptr, f.script, nullptr, 0x16, 0x18);
    EXPECT_EQ(out, "  0016:63 08 " + Sp(12) + "pToa " + kPropertyOutsideObject + " \n");
    out.clear();
    AppendInstructionListing(out, names, &programs, f.script, nullptr, 0x1f, 0x22);
    EXPECT_EQ(out, "  001f:80 0001 " + Sp(11) + "lag gGame \n");
}

TEST(InstructionListing, OneLabelPerTargetAndCutOffInstructions) {
    // Two branches to 0x0a (the jmp's own target too), then a listing that runs into the end
    // of the data.
    CompiledScript s;
    s.bytes = {0x31, 0x04, 0x2f, 0x02, 0x76, 0x76, 0x33, 0xfe, 0x48, 0x48, 0x76, 0x34, 0x01};
    FakeScriptNames names;
    std::string out;
    AppendInstructionListing(out, names, nullptr, s, nullptr, 0, s.bytes.size());
    EXPECT_EQ(out.find("code_0006\n"), out.rfind("code_0006\n"));
    const std::string labelled = "\n        code_0006\n  0006:33 fe ";
    EXPECT_NE(out.find(labelled), std::string::npos) << out;
    EXPECT_NE(
        out.find("  000b:34 01 " + Sp(13) + "ldi // the script ends inside this instruction\n"),
        std::string::npos)
        << out;
}

TEST(ScriptSummary, CountsExportsAndObjects) {
    ScriptBuilder b;
    const auto strings = b.Strings({"Room"});
    const std::uint16_t code = b.Code({0x48});
    const std::uint16_t cls = b.Object(
        {true, {7, 0xffff, 0x8000, strings[0], 0x1f}, {0, 1, 2, 23, 0x50}, {{0x60, code}}});
    const std::uint16_t inst = b.Object({false, {7, 7, 0, strings[0]}, {}, {}});
    b.Exports({inst, code});
    b.Locals({0, 0});
    CompiledScript s = Read(b.Finish());
    s.number = 12;
    const std::string expected =
        "Script: 12\n\n"
        "2 script variables.\n------------------------------\n"
        "2 exports.\n------------------------------\n"
        "    $" +
        Hex(inst) + "\n    $" + Hex(code) +
        "\n\n"
        "2 objects.\n------------------------------\n"
        "class@$" +
        Hex(cls) +
        "\nproperties:\n    species: 7\n    super: ffff\n"
        "    name: Room\n    -info-: 8000\n"
        "    0 : 7\n    1 : ffff\n    2 : 8000\n    17 : " +
        Hex(strings[0]) +
        "\n    50 : 1f\n"
        "\nmethods:\n    60 @" +
        Hex(code) +
        "\n\n"
        "instance@$" +
        Hex(inst) +
        "\nproperties:\n    species: 7\n    super: 7\n"
        "    name: Room\n    -info-: 0\n\nmethods:\n\n";
    EXPECT_EQ(ScriptSummary(s), expected);
    const std::string crlf = ScriptSummary(s, true);
    EXPECT_EQ(crlf.substr(0, 14), "Script: 12\r\n\r\n");
}

TEST(ScriptDisassembly, WholeScriptLayout) {
    ScriptBuilder b;
    const auto strings = b.Strings({"Door"});
    const std::uint16_t said = b.Said({0x00, 0x05, 0xF2, 0x00, 0x09, 0xFF});
    b.Synonyms({{5, 9}});
    b.Locals(std::vector<std::uint16_t>(11, 0));
    // Code: method A (ret), method B (call P; ret), an exported procedure E (ret), and P
    // reached only by a call.
    std::vector<std::uint8_t> code = {
        0x48,              // A
        0x41, 0x02, 0x00,  // B: call P (+2 from 4: 6)
        0x48,              // B ret
        0x48,              // E
        0x48,              // P
    };
    const std::uint16_t c = b.Code(code);
    const std::uint16_t inst = b.Object({false,
                                         {7, 7, 0, strings[0], 3},
                                         {},
                                         {{0x60, c}, {0x61, static_cast<std::uint16_t>(c + 1)}}});
    // An orphan class of unknown species 9 and one whose property count disagrees.
    b.Object({true, {9, 7, 0x8000, 0}, {0, 1, 2, 23}, {{0x62, 0x4000}}});
    b.Object({true, {7, 0xffff, 0x8000, 0}, {0, 1, 2, 23}, {}});
    b.Exports({inst, static_cast<std::uint16_t>(c + 5)});
    CompiledScript s = Read(b.Finish());
    s.number = 3;

    ParserVocab vocab;
    ASSERT_TRUE(vocab.AddWordToGroup("open", 5, kClassNoun).ok());
    ASSERT_TRUE(vocab.AddWordToGroup("unlock", 5, kClassNoun).ok());
    ASSERT_TRUE(vocab.AddWordToGroup("door", 9, kClassNoun).ok());
    FakeScriptNames names;
    FakeProgramNames programs;
    const std::string text = DisassembleScript(s, names, &programs, &vocab);
    auto has = [&text](const std::string& piece) { return text.find(piece) != std::string::npos; };
    EXPECT_EQ(text.substr(0, 12), "(script 3)\n\n");
    EXPECT_TRUE(has("(string\n    string_0004 \"Door\"\n)\n\n")) << text;
    EXPECT_TRUE(has("(said\n    said_" + Hex(said, 4) + " 'open/door'\n)\n\n")) << text;
    EXPECT_EQ(s.saidTexts, std::vector<std::string>{"'open/door'"});
    EXPECT_TRUE(has("(synonym\n    open | unlock = door\n)\n\n")) << text;
    EXPECT_TRUE(has("    local_000a = $0000\n)\n\n")) << text;
    EXPECT_TRUE(has("// " + Hex(inst, 4) +
                    "\n(instance Door of Class7\n    (properties\n"
                    "        sel50$3\n    )\n    (method (sel60) // method_" +
                    Hex(c, 4) + "\n  " + Hex(c, 4) + ":48"))
        << text;
    // Method A's listing stops where method B's code begins.
    EXPECT_TRUE(has("ret \n    )\n\n    (method (sel61)")) << text;
    EXPECT_TRUE(
        has("(class  of Class7\n    (properties\n// Can't get properties for class\n"
            "    (method (sel62) // method_4000\nCORRUPT SCRIPT\n    )\n\n)\n"))
        << text;
    EXPECT_TRUE(has("// Problem with properties. Species has 5 but class has 4.\n")) << text;
    // The object address export gets no procedure; E is exported once, P follows as a call
    // target, and E's listing stops where P begins.
    EXPECT_FALSE(has("EXPORTED procedure #0"));
    EXPECT_TRUE(has("// EXPORTED procedure #1 (proc3_1)\n(procedure proc_" + Hex(c + 5, 4) +
                    "\n  " + Hex(c + 5, 4) + ":48 " + Sp(16) + "ret \n)\n\n"))
        << text;
    EXPECT_EQ(text.find("(procedure proc_" + Hex(c + 6, 4)),
              text.rfind("(procedure proc_" + Hex(c + 6, 4)));
    EXPECT_LT(text.find("EXPORTED procedure #1"), text.find("(procedure proc_" + Hex(c + 6, 4)));

    // Without a vocabulary the said and synonym groups show their numbers.
    const std::string bare = DisassembleScript(s, names, nullptr, nullptr);
    EXPECT_NE(bare.find(" '5/9'\n"), std::string::npos);
    EXPECT_NE(bare.find("    5 = 9\n"), std::string::npos);
    // No synonyms: no synonym block; empty string and said blocks are still written.
    CompiledScript empty = Read({0, 0});
    const std::string none = DisassembleScript(empty, names, nullptr, nullptr);
    EXPECT_EQ(none, "(script -1)\n\n(string\n)\n\n(said\n)\n\n(local\n)\n\n\n\n");
}

TEST(ScriptDisassembly, CoversEveryCodeByte) {
    // A code block nothing points at is listed from its first byte.
    ScriptBuilder b;
    const std::uint16_t c = b.Code({0x76, 0x48});
    CompiledScript s = Read(b.Finish());
    FakeScriptNames names;
    const std::string text = DisassembleScript(s, names, nullptr, nullptr);
    EXPECT_NE(text.find("(procedure proc_" + Hex(c, 4) + "\n  " + Hex(c, 4) + ":76"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(Hex(c + 1, 4) + ":48"), std::string::npos);
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

// Every byte of every code block lies in an instruction the disassembly lists.
void ExpectEveryCodeByteListed(CompiledScript& s) {
    test::FakeScriptNames names;
    const std::string text = DisassembleScript(s, names, nullptr, nullptr);
    std::vector<bool> listed(s.bytes.size(), false);
    for (std::size_t at = text.find("\n  "); at != std::string::npos;
         at = text.find("\n  ", at + 1)) {
        if (at + 8 > text.size() || text[at + 7] != ':') continue;
        const std::size_t address = std::stoul(text.substr(at + 3, 4), nullptr, 16);
        const Instruction in = DecodeInstruction(s.bytes, address);
        for (int i = 0; i < in.length && address + i < listed.size(); ++i)
            listed[address + i] = true;
    }
    for (const CodeRange& r : s.codeRanges) {
        for (std::uint32_t b = r.start; b < r.end; ++b) EXPECT_TRUE(listed[b]) << "byte " << b;
    }
}

TEST(ScriptDisassembly, ListsEveryCodeByteOfAWholeScript) {
    CompiledScript sample = Read(test::SampleScript(3, 10, 4));
    ASSERT_FALSE(sample.codeRanges.empty());
    ExpectEveryCodeByteListed(sample);

    // Code nothing points at, after a procedure's ret and in a block of its own.
    ScriptBuilder b;
    const std::uint16_t c = b.Code({0x48, 0x76, 0x77, 0x48});
    b.Code({0x35, 0x01, 0x48});
    b.Exports({c});
    CompiledScript s = Read(b.Finish());
    ExpectEveryCodeByteListed(s);
}

}  // namespace
}  // namespace wf
