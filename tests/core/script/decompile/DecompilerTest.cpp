#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script/compile/ScriptCompiler.h"
#include "core/script/decompile/Decompiler.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {
namespace {

// The game tables one script is compiled and decompiled with.
struct Tables {
    SelectorTable selectors;
    KernelTable kernels{{"Load", "Print", "Clone"}};
    ClassTable classes;
    Tables() {
        // The three named selectors are added first, then twenty placeholders s3 through s22 (i
        // runs from 3 to 22), then name; the void casts discard what Add returns.
        for (const char* s : {"species", "superClass", "-info-"}) (void)selectors.Add(s);
        for (int i = 3; i < 23; ++i) (void)selectors.Add("s" + std::to_string(i));
        (void)selectors.Add("name");
    }
};

// Compiles a source; the resource bytes, or empty with the messages in `problems`.
std::vector<std::uint8_t> Compile(const std::string& source, ScriptLanguage language,
                                  Tables& tables, std::string& problems) {
    // Only the language differs from the default parse options, so both syntaxes parse with
    // otherwise equal settings.
    ParseOptions options;
    options.language = language;
    ParsedScript parsed = ParseText(source, options);
    if (!parsed.result.ok()) {
        // A parse error replaces whatever problems held with one message and its line, and the
        // empty vector tells the caller nothing compiled.
        problems = parsed.error.message + " at line " + std::to_string(parsed.error.line);
        return {};
    }
    CompileInput in;
    in.script = parsed.script.get();
    in.selectors = &tables.selectors;
    in.kernels = &tables.kernels;
    in.classes = &tables.classes;
    CompileLog log;
    CompileOutput out = CompileScript(in, log);
    // Every log entry is appended even when the compile succeeds, and with += so messages pile up
    // across calls sharing one string; the bytes are still returned only when out.ok.
    for (const CompileResult& r : log.Results()) problems += r.message + "\n";
    return out.ok ? out.resource : std::vector<std::uint8_t>{};
}

Decompiler MakeDecompiler(Tables& tables, const CompiledScript& script, bool cpp) {
    DecompileSources sources;
    sources.selectors = tables.selectors;
    sources.kernels = tables.kernels;
    sources.classes = tables.classes;
    // The lambda holds its own copy of script, captured by value, and answers only requests for
    // script.number; any other number gets std::nullopt.
    sources.loadScript = [script](std::uint16_t n) -> std::optional<CompiledScript> {
        if (n != script.number) return std::nullopt;
        return script;
    };
    sources.forCppSyntax = cpp;
    return Decompiler(std::move(sources));
}

// Every construct the language has, in the shapes the compiler gives them.
constexpr const char* kProgram = R"(
(script 5)
(local a b c arr[10] = (1 2 3) greeting = "hello" texts[3] = ("one" 2 "three"))
(procedure (Helper x) (return (* x 2)))
(procedure public (P x y) (var t = 3, u, v[4])
    (= t (+ (* x y) (- a 1)))
    (for ((= u 0)) ((< u 10)) ((++ u))
        (= arr[u] (+ t u))
        (if (== u 7) (break)))
    (while ((> t 0) and ((< u 5) or (== b 2)))
        (-= t 1)
        (+= arr[u] 2)
        (if (<u t 3) (= c 1)) (else (= c 2)))
    (do
        (++ a)
        (switch a (case 1 (break)) (case 2 (= b 3))))
        while ((< a 10) or (== b 0))
    (switch t (case 1 (= a 2)) (case 2 (= b 3)) (default (= c t)))
    (= c (switch t (case 1 10) (case 2 (= a 2) arr[a]) (default 7)))
    (if (((== a 1) or (== b 1)) and (> t 100) and (< u 5)) (return t))
    (else (= t Helper(t)))
    (= v[2] (not (neg (bnot t))))
    (= v[u] Print("line" greeting))
    (= c @arr)
    (-- v[1])
    (return (+ t u)))
(class Base
    (properties p1 1 p2 "text")
    (method (m1 x) (return (+ p1 x)))
    (method (m2) (= p2 "other") (++ p1))
)
(class Big of Base
    (properties p3 0)
    (method (m1 x)
        (= p1 (+ p1 x))
        (self: m2())
        (super: m1(x))
        (send inst: p1(1) p2("hi"))
        (return P(p1 rest x)))
)
(instance other of Base)
(instance public inst of Big
    (properties p1 5 p3 other)
    (method (m2) (= p3 (send self: p1())) (return Clone(self)))
)
)";

// A program with every construct decompiles without assembly and compiles back to the same
// bytes from the text of either syntax.
TEST(Decompiler, EveryConstructComesBackByteForByte) {
    for (const ScriptLanguage language : {ScriptLanguage::Lisp, ScriptLanguage::Cpp}) {
        const bool cpp = language == ScriptLanguage::Cpp;
        SCOPED_TRACE(cpp ? "cpp" : "lisp");
        Tables tables;
        std::string problems;
        const std::vector<std::uint8_t> original =
            Compile(kProgram, ScriptLanguage::Lisp, tables, problems);
        ASSERT_FALSE(original.empty()) << problems;
        CompiledScript script;
        ASSERT_TRUE(ReadCompiledScript(original, script).ok());
        script.number = 5;
        Decompiler decompiler = MakeDecompiler(tables, script, cpp);
        Valued<DecompiledScript> d = decompiler.Decompile(script);
        ASSERT_TRUE(d.ok()) << d.result.Text();
        const std::string text =
            WriteSource(*d->tree, cpp ? SourceSyntax::Cpp : SourceSyntax::Lisp);
        // A failure prints the written source and the first report note, when there is one.
        EXPECT_EQ(d->report.assembly, 0) << text << "\n"
                                         << (d->report.notes.empty() ? "" : d->report.notes[0]);
        // Six functions: Helper, P, Base's m1 and m2, Big's m1 and inst's m2.
        EXPECT_EQ(d->report.functions, 6);
        const std::vector<std::uint8_t> again = Compile(text, language, tables, problems);
        EXPECT_EQ(again, original) << problems << text;
    }
}

// A function can be written as assembly on request (what the check of a decompiled game does
// with one whose statements compile to other code); the script still compiles to its bytes.
TEST(Decompiler, FunctionWrittenAsAssemblyOnRequest) {
    Tables tables;
    std::string problems;
    const std::vector<std::uint8_t> original =
        Compile(kProgram, ScriptLanguage::Lisp, tables, problems);
    ASSERT_FALSE(original.empty()) << problems;
    CompiledScript script;
    ASSERT_TRUE(ReadCompiledScript(original, script).ok());
    script.number = 5;
    Decompiler decompiler = MakeDecompiler(tables, script, false);
    Valued<DecompiledScript> first = decompiler.Decompile(script);
    ASSERT_TRUE(first.ok()) << first.result.Text();
    // One entry per function, six again, each a byte range [start, end) lying inside the resource.
    ASSERT_EQ(first->functionCode.size(), 6u);
    for (const auto& [start, end] : first->functionCode) {
        EXPECT_LT(start, end);
        EXPECT_LE(end, original.size());
    }
    // The key of the second entry in iteration order; WriteAsAssembly takes it with the script
    // number to pick that function.
    const std::uint16_t second = std::next(first->functionCode.begin())->first;
    decompiler.WriteAsAssembly(5, second);
    Valued<DecompiledScript> again = decompiler.Decompile(script);
    ASSERT_TRUE(again.ok()) << again.result.Text();
    EXPECT_EQ(again->report.assembly, 1);
    const std::string text = WriteSource(*again->tree, SourceSyntax::Lisp);
    EXPECT_NE(text.find("(asm"), std::string::npos) << text;
    // The assembly text must compile back to the same bytes the statements did.
    EXPECT_EQ(Compile(text, ScriptLanguage::Lisp, tables, problems), original) << problems;
}

// Damaged scripts decompile or fail in words that name the script, never crash or hang:
// every byte of a compiled script set to a few values in turn.
TEST(Decompiler, DamagedScriptsFailInWords) {
    Tables tables;
    std::string problems;
    const std::vector<std::uint8_t> original =
        Compile(kProgram, ScriptLanguage::Lisp, tables, problems);
    ASSERT_FALSE(original.empty()) << problems;
    int failures = 0;
    // Every byte position is tried with each of four values, each variant built from a fresh copy
    // of the original.
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> bytes = original;
            bytes[at] = value;
            CompiledScript script;
            if (!ReadCompiledScript(bytes, script).ok()) continue;
            script.number = 5;
            Decompiler decompiler = MakeDecompiler(tables, script, false);
            Valued<DecompiledScript> d = decompiler.Decompile(script);
            if (!d.ok()) {
                ++failures;
                EXPECT_NE(d.result.Text().find("Script 5"), std::string::npos) << d.result.Text();
                continue;
            }
            // A success must still write some source text.
            EXPECT_FALSE(WriteSource(*d->tree, SourceSyntax::Lisp).empty());
        }
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace wf
