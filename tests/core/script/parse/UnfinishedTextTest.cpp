#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The template game's and the samples' scripts, each in both syntaxes.
struct Source {
    std::string name;
    std::string text;
    ParseOptions options;
};
std::vector<Source> Sources() {
    std::vector<Source> out;
    const std::filesystem::path data = WRENFIELD_DATA_SOURCE_DIR;
    for (const auto& folder : {data / "Template" / "src", data / "Samples"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".sc") continue;
            Source lisp{entry.path().filename().string(), ReadText(entry.path()), {}};
            auto parsed = ParseText(lisp.text, lisp.options);
            EXPECT_TRUE(parsed.result.ok()) << lisp.name << parsed.error.OutputLine();
            if (!parsed.script) continue;
            Source cpp{lisp.name + "p", WriteSource(*parsed.script, SourceSyntax::Cpp), {}};
            cpp.options.language = ScriptLanguage::Cpp;
            out.push_back(std::move(lisp));
            out.push_back(std::move(cpp));
        }
    }
    return out;
}

// What a parse gives: the error, or the script written back.
std::string Outcome(const std::string& text, ParseOptions options, ParseOptions::Memo memo) {
    options.memo = memo;
    auto parsed = ParseText(text, options);
    if (!parsed.result.ok()) return "failed: " + parsed.error.OutputLine();
    return WriteSource(*parsed.script, options.language == ScriptLanguage::Cpp
                                           ? SourceSyntax::Cpp
                                           : SourceSyntax::Lisp);
}

// Remembering rule matches only saves work: every text cut short anywhere (as an author's
// unfinished text is) gives the same tree or the same error as matching every rule afresh.
TEST(UnfinishedText, RememberedMatchesGiveWhatMatchingAfreshGives) {
    const std::vector<Source> sources = Sources();
    ASSERT_FALSE(sources.empty());
    for (const Source& source : sources) {
        for (std::size_t cut = 0; cut <= source.text.size(); cut += 41) {
            const std::string text = source.text.substr(0, cut);
            ASSERT_EQ(Outcome(text, source.options, ParseOptions::Memo::Always),
                      Outcome(text, source.options, ParseOptions::Memo::Never))
                << source.name << " cut at " << cut;
        }
        ASSERT_EQ(Outcome(source.text, source.options, ParseOptions::Memo::Always),
                  Outcome(source.text, source.options, ParseOptions::Memo::Never))
            << source.name;
    }
}

// An error at the end of the text says where the innermost form still open began.
TEST(UnfinishedText, AnUnclosedFormSaysWhereItOpened) {
    struct Case {
        ScriptLanguage language;
        const char* source;
        const char* message;
        int line, column;
    };
    const Case cases[] = {
        // The `if` lacks its closing parenthesis, so the method's closes the `if` and the
        // instance's the method.
        {ScriptLanguage::Lisp,
         "(instance r of Rm\n  (method (init)\n    (if (== a \"(\")\n      (= b 1)\n"
         "    (= c {(})\n  )\n)\n// (\n",
         "Expected method declaration. - the \"(\" at line 3, col 4 is not closed.", 9, 0},
        {ScriptLanguage::Cpp, "instance r : Rm {\n  init() {\n    if (a) {\n      b = 1;\n  }\n}\n",
         "Expected function name. - the \"{\" at line 3, col 11 is not closed.", 7, 0},
        // Without a hint in the indentation, the innermost form still open.
        {ScriptLanguage::Lisp, "(instance r of Rm (method (init) (if (a) (= b 1)",
         "Expected \")\" - the \"(\" at line 1, col 33 is not closed.", 2, 0},
        // An error before the end says nothing more, and neither does one with no form open.
        {ScriptLanguage::Lisp, "(instance r of Rm\n  (method (init) (= 1 2))\n",
         "Expected variable.", 2, 20},
        {ScriptLanguage::Lisp, "(script 3)\n(define X)\n", "Expected integer value.", 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ParseOptions options;
        options.language = c.language;
        auto p = ParseText(c.source, options);
        ASSERT_FALSE(p.result.ok());
        EXPECT_EQ(p.error.Text(), c.message);
        EXPECT_EQ(p.error.line, c.line);
        EXPECT_EQ(p.error.column, c.column);
    }
}

}  // namespace
}  // namespace wf
