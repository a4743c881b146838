// The guide's pages as the help window and F1 read them: heading anchors, code blocks, the word
// index, the generated kernel calls page, and the shipped pages themselves (every word of the
// language, every template class, every system define and every link has its place).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/browse/KernelSignatures.h"
#include "core/guide/GuidePages.h"
#include "core/script/parse/ScriptKeywords.h"

#ifndef WRENFIELD_DATA_SOURCE_DIR
#error "WRENFIELD_DATA_SOURCE_DIR must name the data folder of the source tree"
#endif

namespace wf {
namespace {

namespace fs = std::filesystem;
const fs::path kData = WRENFIELD_DATA_SOURCE_DIR;
const fs::path kGuide = kData.parent_path() / "docs" / "guide";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped pages plus the generated one, as the help window finds them.
GuideIndex ShippedIndex() {
    GuideIndex index = LoadGuideIndex(kGuide);
    index.AddPage(kKernelCallsPage, KernelCallsPage());
    return index;
}

TEST(GuideAnchor, FollowsTheHeadingText) {
    const std::pair<const char*, const char*> cases[] = {
        {"Your first room", "your-first-room"},
        {"Said strings and `synonyms`", "said-strings-and-synonyms"},
        {"A script's file: `include`, `script`, `use`", "a-scripts-file-include-script-use"},
        {"`GetFarText`", "getfartext"},
        {"Leaving: `return`", "leaving-return"},
        {"The template's classes & more", "the-templates-classes--more"},
        {"", ""},
    };
    for (const auto& [text, anchor] : cases) EXPECT_EQ(GuideAnchor(text), anchor) << text;
}

TEST(GuidePages, HeadingsAndBlocksLeaveCodeAlone) {
    const std::string page =
        "# Title\n"
        "text\n"
        "```sci\n"
        "# not a heading\n"
        "(define A 1)\n"
        "```\n"
        "## Second `word` ##\n"
        "#no space is no heading\n"
        "   ```scp extra words\n"
        "x = 1;\n";  // left open: runs to the end
    const auto headings = GuideHeadings(page);
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0].level, 1);
    EXPECT_EQ(headings[0].anchor, "title");
    EXPECT_EQ(headings[1].level, 2);
    EXPECT_EQ(headings[1].text, "Second `word`");
    EXPECT_EQ(headings[1].line, 7);
    const auto blocks = GuideCodeBlocks(page);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].info, "sci");
    EXPECT_EQ(blocks[0].code, "# not a heading\n(define A 1)\n");
    EXPECT_EQ(blocks[0].line, 3);
    EXPECT_EQ(blocks[1].info, "scp");
    EXPECT_EQ(blocks[1].code, "x = 1;\n");
}

TEST(GuideIndex, FindsWordsNamedInHeadings) {
    GuideIndex index;
    index.AddPage("a.md", "# Page\n## `Door`\n### Loops: `while`, `for`\n## `two words` no\n");
    index.AddPage("b.md", "## `Door` again\n## `door`\n");
    EXPECT_EQ(index.Find("Door")->page, "a.md");  // the first page added wins
    EXPECT_EQ(index.Find("Door")->anchor, "door");
    EXPECT_EQ(index.Find("door")->page, "b.md");  // an exact match before one in another case
    EXPECT_EQ(index.Find("DOOR")->page, "a.md");
    EXPECT_EQ(index.Find("for")->anchor, "loops-while-for");
    EXPECT_FALSE(index.Find("two"));
    EXPECT_FALSE(index.Find(""));
    EXPECT_FALSE(index.Find("Page"));
}

// A define list's names lead to the heading above the list; other lines with backticks do not.
TEST(GuideIndex, FindsTheNamesOfDefineLists) {
    GuideIndex index;
    index.AddPage("a.md",
                  "## `Door`\n### Keys\n\n`KEY_UP` ($4800), `KEY_DOWN` ($5000).\n"
                  "`Door` (1)\n"
                  "Use `Print` (a procedure) here.\n"
                  "```\n`IN_CODE` (1)\n```\n");
    EXPECT_EQ(index.Find("KEY_UP")->anchor, "keys");
    EXPECT_EQ(index.Find("KEY_DOWN")->anchor, "keys");
    EXPECT_EQ(index.Find("Door")->anchor, "door");  // a heading's word keeps its own entry
    EXPECT_FALSE(index.Find("Print"));
    EXPECT_FALSE(index.Find("IN_CODE"));
}

TEST(GuideIndex, ReadsTheContentsPageFirstAndSurvivesAMissingFolder) {
    EXPECT_TRUE(LoadGuideIndex(kGuide / "no such folder").Words().empty());
    const GuideIndex index = ShippedIndex();
    EXPECT_FALSE(index.Words().empty());
}

// The generated page holds every entry of the signature table, under a heading the index
// finds, with its return and parameter text.
TEST(KernelCallsPage, ListsEverySignature) {
    const std::string page = KernelCallsPage();
    GuideIndex index;
    index.AddPage(kKernelCallsPage, page);
    ASSERT_FALSE(KernelSignatures().empty());
    for (const KernelSignature& signature : KernelSignatures()) {
        const std::string name(signature.name);
        const auto entry = index.Find(name);
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(entry->page, kKernelCallsPage);
        EXPECT_EQ(entry->anchor, GuideAnchor(name));
        EXPECT_NE(page.find("    " + KernelTip(signature) + "\n"), std::string::npos) << name;
    }
    EXPECT_EQ(index.Words().size(), KernelSignatures().size());
}

// F1 on any keyword of either syntax opens the language page.
TEST(ShippedGuide, EveryKeywordHasAnEntry) {
    const GuideIndex index = ShippedIndex();
    std::set<std::string_view> words;
    for (ScriptLanguage syntax : {ScriptLanguage::Lisp, ScriptLanguage::Cpp})
        for (std::string_view word : Keywords(syntax)) words.insert(word);
    for (std::string_view word : words) {
        const auto entry = index.Find(word);
        ASSERT_TRUE(entry) << "no entry for the keyword " << word;
        EXPECT_EQ(entry->page, "language.md") << word;
    }
}

// F1 on a class of the template opens its entry on the classes page.
TEST(ShippedGuide, EveryTemplateClassHasAnEntry) {
    const GuideIndex index = ShippedIndex();
    const std::regex classForm(R"(\(class\s+([A-Za-z_][A-Za-z0-9_]*))");
    int classes = 0;
    for (const auto& file : fs::directory_iterator(kData / "Template" / "src")) {
        if (file.path().extension() != ".sc") continue;
        const std::string text = ReadText(file.path());
        for (std::sregex_iterator it(text.begin(), text.end(), classForm), end; it != end; ++it) {
            const std::string name = (*it)[1];
            ++classes;
            const auto entry = index.Find(name);
            ASSERT_TRUE(entry) << "no entry for the class " << name;
            EXPECT_EQ(entry->page, "template-classes.md") << name;
        }
    }
    EXPECT_GT(classes, 10);
    // Kernel calls keep their own page even where a class page mentions them.
    EXPECT_EQ(index.Find("GetFarText")->page, kKernelCallsPage);
}

// F1 on a define of the system header opens the group that lists it.
TEST(ShippedGuide, EverySystemDefineHasAnEntry) {
    const GuideIndex index = ShippedIndex();
    const std::string header = ReadText(kData / "include" / "sci.sh");
    const std::regex define(R"(\(define\s+([A-Za-z_][A-Za-z0-9_]*))");
    int defines = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), define), end; it != end; ++it) {
        ++defines;
        const auto entry = index.Find(std::string((*it)[1]));
        ASSERT_TRUE(entry) << "no entry for the define " << (*it)[1];
        EXPECT_EQ(entry->page, "template-classes.md") << (*it)[1];
    }
    EXPECT_GT(defines, 100);
}

// Every link between pages, and every image, points at something that is there.
TEST(ShippedGuide, EveryLinkLeadsSomewhere) {
    std::map<std::string, std::set<std::string>> anchors;
    std::map<std::string, std::string> pages;
    for (const auto& file : fs::directory_iterator(kGuide)) {
        if (file.path().extension() != ".md") continue;
        pages[file.path().filename().string()] = ReadText(file.path());
    }
    pages[kKernelCallsPage] = KernelCallsPage();
    ASSERT_TRUE(pages.contains(kGuideContentsPage));
    for (const auto& [name, text] : pages)
        for (const GuideHeading& heading : GuideHeadings(text))
            anchors[name].insert(heading.anchor);

    const std::regex link(R"((!?)\[[^\]]*\]\(([^)#\s]*)(#([^)\s]*))?\))");
    int links = 0;
    for (const auto& [name, text] : pages) {
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[2].str().empty() ? name : (*it)[2].str();
            const std::string anchor = (*it)[4];
            ++links;
            ASSERT_EQ(target.find("://"), std::string::npos)
                << name << " links outside: " << target;
            if ((*it)[1] == "!") {
                EXPECT_TRUE(fs::exists(kGuide / target)) << name << ": no image " << target;
                continue;
            }
            ASSERT_TRUE(pages.contains(target)) << name << ": no page " << target;
            if (!anchor.empty()) {
                EXPECT_TRUE(anchors[target].contains(anchor))
                    << name << ": no heading #" << anchor << " on " << target;
            }
        }
    }
    EXPECT_GT(links, 10);
}

}  // namespace
}  // namespace wf
