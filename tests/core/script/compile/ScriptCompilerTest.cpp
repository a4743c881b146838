/*
 * Compiles small scripts end to end and checks the result. Each test parses source and runs
 * CompileScript against a Tables set of selectors, kernels, classes, vocabulary and object files.
 * It then reads the resource back with ReadCompiledScript, so instructions, objects, exports and
 * said strings can be inspected. Code renders the code ranges as mnemonic lines, which Contains
 * searches for consecutive sequences. Tables is captured by reference, so selectors and classes
 * the compiler adds stay in it and a later compilation sees them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/format/Instruction.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"
#include "core/script/read/CompiledScript.h"
#include "core/vocab/NameList.h"

namespace wf {
namespace {

// The game tables a test compiles against: the fixed selectors first, then a
// few names.
struct Tables {
    // Selector numbers are positions in this list, and the expected code relies on them: y is 3, x
    // is 4, a and b are 8 and 9, name is 23, and doit is 25.
    SelectorTable selectors{{"species", "superClass", "-info-", "y",    "x",    "view",   "loop",
                             "cel",     "a",          "b",      "c",    "d",    "e",      "f",
                             "g",       "h",          "i",      "j",    "k",    "l",      "m",
                             "n",       "o",          "name",   "init", "doit", "dispose"}};
    // Kernel numbers are positions too, so Display is kernel 4.
    KernelTable kernels{{"Load", "UnLoad", "ScriptID", "Said", "Display"}};
    ClassTable classes;
    ParserVocab vocab;
    std::map<std::string, ObjectFile> objectFiles;  ///< by title

    // look and tree are the only vocabulary words, so a said string with any other word gets a
    // vocabulary error.
    Tables() {
        EXPECT_TRUE(vocab.AddWordToGroup("look", 1, kClassNoun).ok());
        EXPECT_TRUE(vocab.AddWordToGroup("tree", 2, kClassNoun).ok());
    }
};

// One compilation and what it gives back.
struct Compiled {
    CompileOutput out;
    CompileLog log;
    CompiledScript script;
    // True only when ReadCompiledScript could parse the produced resource; otherwise script stays
    // empty and Code returns nothing.
    bool read = false;

    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (const CompileResult& r : log.Results()) {
            if (r.kind == CompileResultKind::Warning) w.push_back(r.message);
        }
        return w;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> e;
        for (const CompileResult& r : log.Results()) {
            if (r.kind == CompileResultKind::Error) e.push_back(r.message);
        }
        return e;
    }
    // Every instruction of the code block as "mnemonic operand ..." with decimal
    // raw operands.
    std::vector<std::string> Code() const {
        std::vector<std::string> lines;
        // Each instruction's length moves pos to the next one. Operands print as raw unsigned
        // values, so a backward byte jump of 8 reads as 248.
        for (const CodeRange& range : script.codeRanges) {
            for (std::size_t pos = range.start; pos < range.end;) {
                const Instruction ins = DecodeInstruction(script.bytes, pos);
                std::string line(ins.Info().mnemonic);
                for (int i = 0; i < ins.operandCount; ++i) {
                    line += " " + std::to_string(ins.raw[static_cast<std::size_t>(i)]);
                }
                lines.push_back(line);
                pos += static_cast<std::size_t>(ins.length);
            }
        }
        return lines;
    }
    // Same walk as Code, keeping the decoded instructions for tests that check opcodes, forms or
    // targets.
    std::vector<Instruction> Instructions() const {
        std::vector<Instruction> all;
        for (const CodeRange& range : script.codeRanges) {
            for (std::size_t pos = range.start; pos < range.end;) {
                all.push_back(DecodeInstruction(script.bytes, pos));
                pos += static_cast<std::size_t>(all.back().length);
            }
        }
        return all;
    }
};

Compiled Compile(std::string_view source, Tables& t, const ParseOptions& options = {}) {
    Compiled c;
    ParsedScript parsed = ParseText(source, options);
    EXPECT_TRUE(parsed.result.ok()) << parsed.error.OutputLine();
    if (!parsed.result.ok()) return c;
    parsed.script->filePath = "test.sc";
    CompileInput in;
    in.script = parsed.script.get();
    in.selectors = &t.selectors;
    in.kernels = &t.kernels;
    in.classes = &t.classes;
    in.vocab = &t.vocab;
    in.loadObjectFile = [&t](const std::string& title) -> Valued<ObjectFile> {
        const auto it = t.objectFiles.find(title);
        if (it == t.objectFiles.end()) return {Result::Fail(kFileNotFound, "no " + title), {}};
        return {Result::Success(), it->second};
    };
    c.out = CompileScript(in, c.log);
    c.read = ReadCompiledScript(c.out.resource, c.script).ok();
    return c;
}

// A fresh set of tables, for tests that share nothing between compilations.
Compiled Compile(std::string_view source) {
    Tables t;
    return Compile(source, t);
}

// True when `needle` appears as consecutive lines of `code`.
bool Contains(const std::vector<std::string>& code, const std::vector<std::string>& needle) {
    return std::search(code.begin(), code.end(), needle.begin(), needle.end()) != code.end();
}

// Joins lines with newlines for failure messages.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(ScriptCompiler, AddressesInCodeAreRelativeToTheNextInstructionInTheResource) {
    const Compiled c = Compile(
        "(script 3)\n(local x)\n"
        "(procedure (P) (= x \"hello\") (= x 'look/tree') (= x thing))\n"
        "(class Thing (properties a 1))\n(instance thing of Thing)\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    ASSERT_TRUE(c.read);
    std::vector<std::uint16_t> targets;
    std::size_t pos = c.script.codeRanges.at(0).start;
    for (const Instruction& ins : c.Instructions()) {
        // Target turns the lofsa's operand into the absolute address it refers to, given the
        // instruction's own start. The three are the string, the said string and the instance, in
        // source order.
        if (ins.op == Op::Lofsa) targets.push_back(ins.Target(pos, 0));
        pos += static_cast<std::size_t>(ins.length);
    }
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(c.script.DescribeOffset(targets[0]), "hello");
    EXPECT_EQ(targets[1], c.script.saids.at(0).offset);
    EXPECT_EQ(c.script.DescribeOffset(targets[2]), "thing");
}

TEST(ScriptCompiler, SendFramesCountEveryPushedWordButRest) {
    const Compiled c = Compile(
        "(script 3)\n(local obj)\n"
        "(procedure (P p) (send obj: x(1 2) y()) (send obj: x(1) rest p))\n"
        "(class Thing (properties a 1)\n"
        "  (method (init) (self: x(1)) (super: init()))\n)\n"
        "(class Sub of Thing (method (doit) (super: doit(7))))\n");
    // Only Thing's super: init() is an error, since Thing has no superclass; Sub's super call
    // compiles.
    ASSERT_EQ(c.Errors(), std::vector<std::string>{
                              "super can only be used within a class that has a super class."});
    const std::vector<std::string> code = c.Code();
    // x: selector, count, 1, 2; y: selector, count: six words.
    EXPECT_TRUE(Contains(
        code, {"pushi 4", "push2", "push1", "push2", "pushi 3", "push0", "lal 0", "send 12"}))
        << Joined(code);
    // &rest's words are not counted: selector, count, 1.
    EXPECT_TRUE(Contains(code, {"pushi 4", "push1", "push1", "&rest 1", "lal 0", "send 6"}))
        << Joined(code);
    EXPECT_TRUE(Contains(code, {"pushi 4", "push1", "push1", "self 6"})) << Joined(code);
    // pushi 25 is doit's selector, and the 6-byte frame holds it, the count and 7.
    EXPECT_TRUE(Contains(code, {"pushi 25", "push1", "pushi 7", "super 0 6"})) << Joined(code);
}

TEST(ScriptCompiler, RestPassesParametersOnAndNeedsASendOfOneSelector) {
    const std::vector<std::string> kRestThenCall = {"push1", "push1", "&rest 2"};
    const Compiled ok = Compile(
        "(script 3)\n(local obj)\n(procedure (Q a b c) "
        "(= obj paramTotal) (= obj c))\n"
        "(procedure (P a b) Q(1 rest b))\n");
    ASSERT_TRUE(ok.out.ok) << Joined(ok.Errors());
    const std::vector<std::string> code = ok.Code();
    // Q reads paramTotal as parameter 0 and c as parameter 3.
    EXPECT_TRUE(Contains(code, {"lap 0", "sal 0", "lap 3", "sal 0"})) << Joined(code);
    // The count covers the named arguments only; &rest adds its own at run time.
    const auto rest =
        std::search(code.begin(), code.end(), kRestThenCall.begin(), kRestThenCall.end());
    // The sequence must be found and must be followed by one more instruction, the call itself.
    ASSERT_TRUE(rest != code.end() && rest + kRestThenCall.size() != code.end()) << Joined(code);
    const std::string& call = *(rest + kRestThenCall.size());
    EXPECT_TRUE(call.starts_with("call ") && call.ends_with(" 2")) << Joined(code);

    // rest in a send that names two selectors is rejected.
    const Compiled bad = Compile(
        "(script 3)\n(local obj)\n(procedure (P a) "
        "(send obj: x(1) y(rest a)))\n");
    EXPECT_EQ(bad.Errors(), std::vector<std::string>{
                                "The rest modifier can only be used in a send to one selector."});
}

// What a source compiles to: each sequence stands in the code as consecutive instructions, and
// no instruction of `absent` appears.
TEST(ScriptCompiler, InstructionSequences) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::vector<std::string>> sequences;
        std::vector<std::string> absent;
    };
    // In the first case arr is local 1, after i at 0. A variable index goes through the
    // accumulator (lal 0) into the indexed store sali 1, while the constant index 2 folds into sal
    // 3.
    const Case cases[] = {
        {"array elements are stored through the accumulator-indexed form",
         "(script 3)\n(local i arr[4])\n"
         "(procedure (P) (= arr[i] 5) (= arr[2] 6) (= i arr[i]) (+= arr[i] 7))\n",
         {{"pushi 5", "lal 0", "sali 1", "ldi 6", "sal 3", "lal 0", "lali 1", "sal 0"},
          // A compound assignment computes the index once and leaves the stack as it was.
          {"lal 0", "push", "push", "lsli 1", "ldi 7", "add", "eq?", "ldi 0", "add", "pprev",
           "sali 1", "ret"}},
         {}},
        {"an element's address and its increment read the index once, as it is",
         "(script 3)\n(local i arr[4] p)\n"
         "(procedure (P a) (var t) (= p @arr[i]) (= p @arr[2]) (-- arr[i]) (++ arr[(+ i 1)]) "
         "(= t (++ arr[a])) (= p @a[t]))\n",
         {{"lal 0", "lea 18 1", "sal 5"},
          {"ldi 2", "lea 18 1", "sal 5"},
          {"lal 0", "-ali 1"},
          {"lsl 0", "ldi 1", "add", "+ali 1"},
          {"lap 1", "+ali 1", "sat 0"},
          {"lat 0", "lea 22 1", "sal 5"}},
         {"-al 0", "+sl 0"}},
        {"temporaries are stored even when 0",
         "(script 3)\n(local x)\n(procedure (P) (var t = 0, u = 5) (= x (+ t u)))\n",
         {{"link 2", "ldi 0", "sat 0", "ldi 5", "sat 1"}},
         {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure inside the loop with the case's description.
        SCOPED_TRACE(c.what);
        const Compiled compiled = Compile(c.source);
        ASSERT_TRUE(compiled.out.ok) << Joined(compiled.Errors());
        const std::vector<std::string> code = compiled.Code();
        for (const auto& sequence : c.sequences) {
            EXPECT_TRUE(Contains(code, sequence)) << Joined(sequence) << "in\n" << Joined(code);
        }
        // In the element case, -al 0 or +sl 0 would mean the index variable i itself was changed
        // instead of the element.
        for (const std::string& instruction : c.absent) {
            EXPECT_EQ(std::count(code.begin(), code.end(), instruction), 0) << Joined(code);
        }
    }
}

// Every decoded instruction without operands must have an even opcode; x(self) supplies a
// pushSelf, so that form is covered.
TEST(ScriptCompiler, InstructionsWithoutOperandsUseTheEvenOpcode) {
    const Compiled c = Compile(
        "(script 3)\n(local obj)\n(class Thing (properties a 1)\n"
        "  (method (init) (send obj: x(self)) (= a (+ a 1)) (return (not "
        "a))))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    bool sawPushSelf = false;
    for (const Instruction& ins : c.Instructions()) {
        if (ins.operandCount == 0) {
            EXPECT_EQ(ins.opcode % 2, 0) << ins.Info().mnemonic;
        }
        sawPushSelf |= ins.op == Op::PushSelf;
    }
    EXPECT_TRUE(sawPushSelf);
}

// An if body of 132 bytes needs a word-form bnt, while the short second if and the call to Q,
// which follows P closely, keep their byte forms.
TEST(ScriptCompiler, BranchesAndCallsWidenOnlyWhenTheirDistanceNeedsIt) {
    std::string longBody;
    for (int i = 0; i < 33; ++i) longBody += " (= x 1)";  // 4 bytes each: 132 bytes
    const Compiled c = Compile("(script 3)\n(local x)\n(procedure (P) (if (x)" + longBody +
                               ") (if (x) (= x 2)) Q())\n(procedure (Q) (= x 3))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    std::vector<Instruction> branches;
    for (const Instruction& ins : c.Instructions()) {
        if (ins.op == Op::Bnt || ins.op == Op::Call) branches.push_back(ins);
    }
    // The two bnt of the ifs and the call to Q, in code order.
    ASSERT_EQ(branches.size(), 3u);
    EXPECT_FALSE(branches[0].byteForm);  // over 132 bytes
    EXPECT_EQ(branches[0].raw[0], 132);
    EXPECT_TRUE(branches[1].byteForm);
    EXPECT_TRUE(branches[2].byteForm);  // Q follows closely
}

TEST(ScriptCompiler, BreakOutOfASwitchDropsTheSwitchValue) {
    // A break in a switch inside a loop must drop the switch value from the stack before jumping
    // out.
    const Compiled c = Compile(
        "(script 3)\n(local x)\n"
        "(procedure (P) (while (x) (switch x (case 1 "
        "(break)) (case 2 (= x 0)))))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    const std::vector<std::string> code = c.Code();
    // The case's break: drop the switch value, then leave the loop.
    EXPECT_TRUE(Contains(code, {"eq?", "bnt 5", "toss", "jmp 15"})) << Joined(code);
    int tosses = 0;
    for (const std::string& l : code) tosses += l == "toss";
    EXPECT_EQ(tosses, 2) << Joined(code);  // the break's and the switch's own

    // A break in a switch with no loop around it is still an error.
    const Compiled outside =
        Compile("(script 3)\n(local x)\n(procedure (P) (switch x (case 1 (break))))\n");
    EXPECT_EQ(outside.Errors(),
              std::vector<std::string>{"A break statement can only be used within a loop."});
}

// Root has no superclass, written as 0xFFFF. Leaf's superclass is Root's species, and the instance
// takes Leaf's species as both its species and its superclass. Compiling records each species with
// script 7 in the class table and marks the table changed.
TEST(ScriptCompiler, SpeciesAndSuperclassOfClassesAndInstances) {
    Tables t;
    const Compiled c = Compile(
        "(script 7)\n(class Root (properties a "
        "1))\n(class Leaf of Root (properties b 2))\n"
        "(instance thing of Leaf)\n",
        t);
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    ASSERT_EQ(c.script.objects.size(), 3u);
    const ScriptObject &root = c.script.objects[0], &leaf = c.script.objects[1],
                       &thing = c.script.objects[2];
    EXPECT_EQ(root.superclass, 0xFFFF);
    EXPECT_EQ(leaf.superclass, root.species);
    EXPECT_NE(leaf.species, root.species);
    EXPECT_EQ(thing.species, leaf.species);
    EXPECT_EQ(thing.superclass, leaf.species);
    EXPECT_EQ(t.classes.Script(root.species), 7);
    EXPECT_TRUE(t.classes.Changed());
    // The property lists: the four fixed selectors first, then inherited, then
    // own.
    EXPECT_EQ(leaf.propertySelectors, (std::vector<std::uint16_t>{0, 1, 2, 23, 8, 9}));
    EXPECT_EQ(c.out.objectFile.classes.at(1).properties.size(), 6u);

    // Compiling again keeps the species.
    const Compiled again = Compile(
        "(script 7)\n(class Root (properties a "
        "1))\n(class Leaf of Root (properties b 2))\n",
        t);
    EXPECT_EQ(again.script.objects.at(1).species, leaf.species);
}

TEST(ScriptCompiler, EveryAddressInPropertiesAndLocalsIsRelocated) {
    const Compiled c = Compile(
        "(script 3)\n(local n = 4)\n"
        "(class Thing (properties a \"inherited\" b 'look'))\n"
        "(instance one of Thing (properties b 2))\n(instance two of "
        "Thing (properties b one))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    // Read the relocation block back: every entry must hold an address of the
    // script.
    std::size_t pos = 0;
    std::vector<std::uint16_t> entries;
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(c.out.resource[at] | c.out.resource[at + 1] << 8);
    };
    // Blocks are walked as a type word and a size word until a type of 0. Only the block whose
    // type is 8 is read for entries, with a count at +4 and the offsets from +6.
    while (word(pos) != 0) {
        if (word(pos) == 8) {
            for (std::uint16_t i = 0; i < word(pos + 4); ++i)
                entries.push_back(word(pos + 6 + 2 * i));
        }
        pos += word(pos + 2);
    }
    // Names (3), Thing's a and b, one's inherited a, two's a and b.
    EXPECT_EQ(entries.size(), 8u);
    for (std::uint16_t e : entries) {
        // Each entry is a resource offset whose word must address either a thing DescribeOffset
        // can name or a said string.
        const std::uint16_t target = word(e);
        EXPECT_FALSE(c.script.DescribeOffset(target).empty() &&
                     std::none_of(c.script.saids.begin(), c.script.saids.end(),
                                  [&](const SaidString& s) { return s.offset == target; }))
            << "entry " << e;
    }
    // Property 5 of two is b, after the four fixed ones and a, and it points at one.
    EXPECT_EQ(c.script.DescribeOffset(c.script.objects.at(2).propertyValues.at(5)), "one");
}

TEST(ScriptCompiler, StringsAndObjectsCannotBeInheritedFromAnotherScript) {
    Tables t;
    // lib gives Thing a string, a said string and a number. The object file marks the first two as
    // addresses inside script 3, which another script may not inherit as values.
    const Compiled lib = Compile(
        "(script 3)\n(class Thing (properties a \"text\" b 'look' c 5))\n"
        "(instance it of Thing)\n(class Other (properties d it))\n",
        t);
    ASSERT_TRUE(lib.out.ok) << Joined(lib.Errors());
    // The object file says which values are addresses, and reads back saying so.
    Valued<std::vector<std::uint8_t>> bytes = WriteObjectFile(lib.out.objectFile);
    ASSERT_TRUE(bytes.ok());
    Valued<ObjectFile> sco = ReadObjectFile(bytes.value);
    ASSERT_TRUE(sco.ok()) << sco.result.Text();
    EXPECT_EQ(sco.value.classes, lib.out.objectFile.classes);
    ASSERT_EQ(sco.value.classes.at(0).properties.size(), 7u);
    EXPECT_TRUE(sco.value.classes[0].properties[4].address);
    EXPECT_TRUE(sco.value.classes[0].properties[5].address);
    EXPECT_FALSE(sco.value.classes[0].properties[6].address);
    // Scripts that use "lib" load this object file through the Tables loader.
    t.objectFiles["lib"] = sco.value;

    const char* kError =
        "'x' inherits the value of 'b' from Thing of script 3, where it is a string or an object "
        "that this script cannot refer to. Give 'b' a value in 'x'.";
    struct Case {
        const char* source;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"(instance x of Thing (properties a \"own\" b 0))", {}},
        {"(instance x of Thing (properties a \"own\"))", {kError}},
        // A class of this script in between is reported once, at the class; its own object
        // file passes the address on.
        {"(class x of Thing (properties a 1))\n(instance y of x)", {kError}},
        {"(instance x of Other (properties d 0))", {}},
    };
    for (const Case& c : cases) {
        // Each case copies the tables, so a species recorded in one case does not reach the next.
        Tables local = t;
        const Compiled user =
            Compile(std::string("(script 4)\n(use \"lib\")\n") + c.source + "\n", local);
        EXPECT_EQ(user.Errors(), c.errors) << c.source;
    }
    Tables chained = t;
    const Compiled middle = Compile(
        "(script 4)\n(use \"lib\")\n(class Mid of Thing (properties a 1 b 2))\n"
        "(class Low of Thing (properties a 1))\n",
        chained);
    // Mid gives b its own number, so its b is no longer an address; Low inherits b from Thing and
    // passes the address mark on.
    EXPECT_FALSE(middle.out.objectFile.classes.at(0).properties.at(5).address);
    EXPECT_TRUE(middle.out.objectFile.classes.at(1).properties.at(5).address);

    // An object file written before addresses were recorded reads as having none.
    ObjectFile old = sco.value;
    for (ObjectFileClass& oc : old.classes) {
        for (ObjectFileProperty& p : oc.properties) p.address = false;
    }
    Valued<std::vector<std::uint8_t>> oldBytes = WriteObjectFile(old);
    // With no property marked, byte 4 of the written file is 0, and the file reads back with no
    // addresses, so inheriting from it compiles.
    EXPECT_EQ(oldBytes.value.at(4), 0);
    t.objectFiles["lib"] = ReadObjectFile(oldBytes.value).value;
    EXPECT_TRUE(Compile("(script 4)\n(use \"lib\")\n(instance x of Thing)\n", t).out.ok);
}

TEST(ScriptCompiler, ScriptZeroExportsTheGameObjectFirst) {
    // Script 0 with no public instance fails. With one, theGame is export 0 even though procedure
    // P is declared first, and it is objects[1], after the class Game.
    const Compiled missing = Compile("(script 0)\n(local g)\n(procedure public (P) (= g 1))\n");
    EXPECT_EQ(missing.Errors(),
              std::vector<std::string>{"Script 0 must have a public instance, the game object, "
                                       "as its first export."});
    const Compiled c = Compile(
        "(script 0)\n(local g)\n(procedure public (P) (= g 1))\n"
        "(class Game (properties a 1))\n(instance public theGame of Game)\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    ASSERT_EQ(c.script.exports.size(), 2u);
    EXPECT_EQ(c.script.exports[0], c.script.objects.at(1).address);
    EXPECT_EQ(c.out.objectFile.exports.at(0).name, "theGame");
    // Script 0's locals become the variable names in its object file.
    EXPECT_EQ(c.out.objectFile.variables, std::vector<std::string>{"g"});
}

TEST(ScriptCompiler, NewSelectorsAndKernelNumbersComeFromTheTables) {
    Tables t;
    // Selectors not in the table are appended in order of appearance, so brandNew takes the old
    // count, fresh the next number, and the table reports a change.
    const std::size_t before = t.selectors.Count();
    const Compiled c = Compile(
        "(script 3)\n(class Thing (properties brandNew 1) "
        "(method (fresh) Display(1)))\n",
        t);
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    EXPECT_EQ(t.selectors.Number("brandNew"), before);
    EXPECT_EQ(t.selectors.Number("fresh"), before + 1);
    EXPECT_TRUE(t.selectors.Changed());
    // Display(1) pushes a count of 1 and the value 1, then calls kernel 4.
    EXPECT_TRUE(Contains(c.Code(), {"push1", "push1", "callk 4 2"})) << Joined(c.Code());
}

// Pads the names to the maximum count so no selector can be added; each new name gets its own
// error and the compile fails.
TEST(ScriptCompiler, AFullSelectorTableIsAnErrorThatSaysSo) {
    Tables t;
    std::vector<std::string> names = t.selectors.Names();
    names.resize(kMaxNameListCount, "spare");
    t.selectors = SelectorTable(std::move(names));
    const Compiled c = Compile(
        "(script 3)\n(class Thing (properties brandNew 1) (method (fresh) (return 1)))\n", t);
    EXPECT_FALSE(c.out.ok);
    EXPECT_EQ(c.Errors(),
              (std::vector<std::string>{
                  "The selector table is full (65535 selectors): \"brandNew\" can't be added.",
                  "The selector table is full (65535 selectors): \"fresh\" can't be added."}));
}

TEST(ScriptCompiler, SaidStringsAreCheckedAgainstTheInterpretersGrammar) {
    // Said strings are checked both for grammar and against the vocabulary, and both errors are
    // reported in source order.
    const Compiled c = Compile(
        "(script 3)\n(procedure (P) (if (Said('look&tree')) (return 1)) "
        "(Said('look/bush')))\n");
    EXPECT_EQ(c.Errors(), (std::vector<std::string>{"The said string 'look&tree' can never "
                                                    "match: '&' is not a said operator.",
                                                    "'bush' is not in the vocabulary."}));
    EXPECT_FALSE(c.out.ok);
}

TEST(ScriptCompiler, AndOrStopAsSoonAsTheOutcomeIsKnown) {
    const Compiled c = Compile(
        "(script 3)\n(local x y)\n"
        "(procedure (P) (if ((== x 1) or ((== y 2) and (== x 3))) (= y 0)))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    // bt 14 skips the 14 bytes of the and-group (2+2+1+2+2+2+1+2) to reach ldi 0. The inner bnt 5
    // skips lsl 0, ldi 3 and eq? to reach the outer bnt 4, which tests the group's value and skips
    // the 4-byte body.
    const std::vector<std::string> code = c.Code();
    // x == 1 true: straight to the body; the group is evaluated as one value.
    EXPECT_TRUE(Contains(code, {"lsl 0", "ldi 1", "eq?", "bt 14", "lsl 1", "ldi 2", "eq?", "bnt 5",
                                "lsl 0", "ldi 3", "eq?", "bnt 4", "ldi 0", "sal 1"}))
        << Joined(code);
}

// The source converted to C++ syntax must compile to the same resource byte for byte, with if,
// switch, while, return and do all used as values.
TEST(ScriptCompiler, StatementsUsedAsValuesCompileAlikeAfterConversion) {
    const char* source =
        "(script 3)\n(local x y)\n"
        "(procedure (P a)\n"
        "  (= x (if (a) 1))\n"
        "  (= y (+ (switch a (case 1 2) (default 3)) (while (> a 0) (-- a))))\n"
        "  (if ((if (x) y) and (== a 2)) (= x (return 5)))\n"
        "  (P (do (++ a)) while (< a 3))\n"
        ")\n";
    Tables lispTables;
    const Compiled lisp = Compile(source, lispTables);
    ASSERT_TRUE(lisp.out.ok) << Joined(lisp.Errors());

    // A separate parse provides the tree that WriteSource converts.
    ParsedScript parsed = ParseText(source, ParseOptions{});
    ASSERT_TRUE(parsed.result.ok());
    const std::string converted = WriteSource(*parsed.script, SourceSyntax::Cpp);
    ParseOptions cpp;
    cpp.language = ScriptLanguage::Cpp;
    Tables cppTables;
    const Compiled fromCpp = Compile(converted, cppTables, cpp);
    ASSERT_TRUE(fromCpp.out.ok) << converted << Joined(fromCpp.Errors());
    EXPECT_EQ(fromCpp.out.resource, lisp.out.resource) << converted;
}

// A switch, an if or a loop used as a value is worth its last statement executed: the branch
// taken leaves its value in the accumulator, and the value is pushed when an argument.
TEST(ScriptCompiler, SwitchesIfsAndLoopsGiveTheirLastStatementAsTheirValue) {
    const Compiled c = Compile(
        "(script 3)\n(local x y)\n"
        "(procedure (P) (= x (switch y (case 1 10) (case 2 20))) "
        "(= x (switch y (case 1 (= y 0) 11) (default 12))) "
        "(= x ((if (y) 3) (else 4))) "
        "P((if (y) 5) (while (y) (-- y))))\n");
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    EXPECT_TRUE(c.Warnings().empty()) << Joined(c.Warnings());
    const std::vector<std::string> code = c.Code();
    // In the first switch, bnt 4 skips ldi 10 and jmp 8. jmp 8 skips the 8 bytes of the second
    // case to reach the toss, which drops the switch value while the accumulator keeps the case's
    // value for sal 0.
    EXPECT_TRUE(Contains(code, {"lsl 1", "dup", "ldi 1", "eq?", "bnt 4", "ldi 10", "jmp 8", "dup",
                                "ldi 2", "eq?", "bnt 2", "ldi 20", "toss", "sal 0"}))
        << Joined(code);
    EXPECT_TRUE(Contains(code, {"ldi 0", "sal 1", "ldi 11", "jmp 2", "ldi 12", "toss", "sal 0"}))
        << Joined(code);
    EXPECT_TRUE(Contains(code, {"lal 1", "bnt 4", "ldi 3", "jmp 2", "ldi 4", "sal 0"}))
        << Joined(code);
    // Two arguments: the if's value and the loop's, each pushed once.
    EXPECT_TRUE(Contains(code, {"push2", "lal 1", "bnt 2", "ldi 5", "push"})) << Joined(code);
    // jmp 248 is the loop's jump back of 8 bytes, and the loop's value is pushed after it.
    EXPECT_TRUE(Contains(code, {"-al 1", "jmp 248", "push"})) << Joined(code);

    // A value that nothing uses still says so, in a loop's body and in a switch's statement.
    const Compiled unused =
        Compile("(script 3)\n(local y)\n(procedure (P) (while (y) 7) (switch y (case 1 8)))\n");
    EXPECT_EQ(unused.Warnings(), (std::vector<std::string>{"'7' has no effect on code.",
                                                           "'8' has no effect on code."}));
}

// `obj.sel = value` in the C++ syntax is the send that sets the property, and `obj.sel += v`
// sends the sum of the property read again.
TEST(ScriptCompiler, AssignmentToAPropertyIsTheSendThatSetsIt) {
    // In the Lisp form, y's new value is a fresh read of y plus a, so the C++ += must compile to
    // the same three sends.
    Tables lispTables;
    const Compiled lisp = Compile(
        "(script 3)\n(local gEgo)\n"
        "(procedure (P a) (send gEgo:x(160)) (send gEgo:y((+ (send gEgo:y) a))))\n",
        lispTables);
    ASSERT_TRUE(lisp.out.ok) << Joined(lisp.Errors());
    ParseOptions cpp;
    cpp.language = ScriptLanguage::Cpp;
    Tables cppTables;
    const Compiled fromCpp =
        Compile("script 3;\nvar gEgo;\nP(a) { gEgo.x = 160; gEgo.y += a; }\n", cppTables, cpp);
    ASSERT_TRUE(fromCpp.out.ok) << Joined(fromCpp.Errors());
    EXPECT_EQ(fromCpp.out.resource, lisp.out.resource);
    const std::vector<std::string> code = fromCpp.Code();
    EXPECT_EQ(std::count_if(code.begin(), code.end(),
                            [](const std::string& l) { return l.rfind("send", 0) == 0; }),
              3);
}

TEST(ScriptCompiler, NamesTheLanguageLeavesOpen) {
    Tables t;
    // main is script 0, with globals ego and theGame and two exports; rooms is script 12 and
    // exports Helper as 3.
    t.objectFiles["main"].script = 0;
    t.objectFiles["main"].variables = {"ego", "theGame"};
    t.objectFiles["main"].exports = {{0, "theGame"}, {1, "Print"}};
    t.objectFiles["rooms"].script = 12;
    t.objectFiles["rooms"].exports = {{3, "Helper"}};
    const Compiled c = Compile(
        "(script 42)\n(use \"main\")\n(use "
        "\"rooms\")\n(define ROOM 9)\n(local x)\n"
        "(procedure (P a) (= x scriptNumber) (= x ROOM) "
        "(= ego paramTotal) Print(1) Helper())\n"
        "(class Room (properties picture scriptNumber))\n",
        t);
    ASSERT_TRUE(c.out.ok) << Joined(c.Errors());
    // scriptNumber compiles to 42 and ROOM to 9, and ego is global 0. Print, export 1 of script 0,
    // is called with callb 1; Helper, export 3 of script 12, is called with calle 12 3 and an
    // empty frame.
    EXPECT_TRUE(Contains(c.Code(), {"ldi 42", "sal 0", "ldi 9", "sal 0", "lap 0", "sag 0", "push1",
                                    "push1", "callb 1 2", "push0", "calle 12 3 0"}))
        << Joined(c.Code());
    // picture is property 4, after the four fixed ones, and takes the script number.
    EXPECT_EQ(c.script.objects.at(0).propertyValues.at(4), 42);
}

TEST(ScriptCompiler, UnknownNamesSuggestTheScriptThatOffersThem) {
    Tables t;
    // No loadObjectFile or vocab is given. findExporter alone names the script to use for each
    // unknown name, and a name it does not know gets the plain message.
    ParsedScript parsed =
        ParseText("(script 3)\n(procedure (P) Helper() (= ego 1) Nope())\n", ParseOptions{});
    ASSERT_TRUE(parsed.result.ok());
    CompileInput in;
    in.script = parsed.script.get();
    in.selectors = &t.selectors;
    in.kernels = &t.kernels;
    in.classes = &t.classes;
    in.findExporter = [](const std::string& name) -> std::optional<std::string> {
        if (name == "Helper") return "rooms";
        if (name == "ego") return "main";
        return std::nullopt;
    };
    CompileLog log;
    CompileScript(in, log);
    ASSERT_EQ(log.Results().size(), 3u);
    EXPECT_EQ(log.Results()[0].message,
              "Unknown procedure 'Helper' . Did you forget to use \"rooms\"?");
    EXPECT_EQ(log.Results()[1].message, "Unknown variable 'ego' . Did you forget to use \"main\"?");
    EXPECT_EQ(log.Results()[2].message, "Unknown procedure 'Nope' .");
}

TEST(ScriptCompiler, DiagnosticsNameTheProblemAndThePlace) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"(script 3)\n(procedure (P) (= y 1))", "Unknown variable 'y' ."},
        {"(script 3)\n(procedure (P) Nope())", "Unknown procedure 'Nope' ."},
        {"(script 3)\n(local x)\n(procedure (P) (= x self))",
         "self can only be used within a class or instance method."},
        {"(script 1000)", "Script number must be less than 1000: 1000"},
        {"(script NOPE)", "Couldn't determine script number: 'NOPE' is undefined."},
        {"(script 3)\n(local t)\n(procedure (P) (var t))",
         "Function variables cannot have the same name as script variables: t"},
        {"(script 3)\n(local x)\n(procedure (P) (else (= x 1)))",
         "An 'else' statement must follow an 'if' statement."},
        {"(script 3)\n(instance thing of Nothing)", "Unknown class"},
    };
    // Each source must fail with exactly one error of this exact text.
    for (const Case& c : cases) {
        const Compiled out = Compile(c.source);
        EXPECT_FALSE(out.out.ok) << c.source;
        EXPECT_EQ(out.Errors(), std::vector<std::string>{c.message}) << c.source;
    }
    // The error sits on the third line of the source, and the formatted line names test.sc and
    // that line.
    const Compiled located = Compile("(script 3)\n(procedure (P)\n    (= y 1))");
    ASSERT_EQ(located.log.Results().size(), 1u);
    EXPECT_EQ(located.log.Results()[0].line, 3);
    EXPECT_EQ(located.log.Results()[0].file, "test.sc");
    EXPECT_EQ(FormatCompileResult(located.log.Results()[0])
                  .rfind("  [Error]: test.sc: Unknown variable 'y' .  Line: 3, col: ", 0),
              0u);
}

// Compiling reads the tree and leaves it as it was: a define used as a value (in code, as an
// index, as a property) compiles as its number while the tree keeps the define's name.
TEST(ScriptCompiler, CompilingLeavesTheTreeAsItWasGiven) {
    const char* source =
        "(script 3)\n(define SIZE 5)\n(local x buf[6])\n"
        "(procedure (P) (= x SIZE) (= buf[SIZE] 1) (++ buf[SIZE]))\n"
        "(class Thing (properties a SIZE))\n";
    // Compiled directly so the same parsed tree can be written out before and after compiling.
    ParsedScript parsed = ParseText(source, ParseOptions{});
    ASSERT_TRUE(parsed.result.ok());
    const std::string before = WriteSource(*parsed.script, SourceSyntax::Lisp);
    Tables t;
    CompileInput in;
    in.script = parsed.script.get();
    in.selectors = &t.selectors;
    in.kernels = &t.kernels;
    in.classes = &t.classes;
    in.vocab = &t.vocab;
    CompileLog log;
    const CompileOutput out = CompileScript(in, log);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(WriteSource(*parsed.script, SourceSyntax::Lisp), before);

    const Compiled numbers = Compile(
        "(script 3)\n(local x buf[6])\n"
        "(procedure (P) (= x 5) (= buf[5] 1) (++ buf[5]))\n"
        "(class Thing (properties a 5))\n");
    ASSERT_TRUE(numbers.out.ok) << Joined(numbers.Errors());
    // The same bytes as with literal numbers, so the define was compiled as its value in code, in
    // an index and in a property.
    EXPECT_EQ(out.resource, numbers.out.resource);
}

}  // namespace
}  // namespace wf
