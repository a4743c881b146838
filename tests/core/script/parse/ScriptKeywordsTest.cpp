#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/script/parse/Grammar.h"
#include "core/script/parse/ScriptKeywords.h"

namespace wf {
namespace {

// The words a built grammar reads as keywords (operators such as `&&` left out).
std::set<std::string> GrammarWords(const Grammar& g) {
    std::set<std::string> words;
    for (const ParseRule& rule : g.rules.Rules()) {
        if (rule.kind == RuleKind::Keyword && !rule.text.empty() && IsLetter(rule.text[0])) {
            words.insert(rule.text);
        }
    }
    return words;
}

std::set<std::string> TableWords(ScriptLanguage syntax) {
    std::set<std::string> words;
    for (std::string_view w : Keywords(syntax)) words.emplace(w);
    return words;
}

// The table names exactly the words each grammar reads as keywords, so that what the editor
// colours is what the parser treats as a keyword.
TEST(ScriptKeywords, AreExactlyTheGrammarsKeywords) {
    EXPECT_EQ(GrammarWords(LispGrammar(false)), TableWords(ScriptLanguage::Lisp));
    EXPECT_EQ(GrammarWords(LispGrammar(true)), TableWords(ScriptLanguage::Lisp));
    EXPECT_EQ(GrammarWords(CppGrammar()), TableWords(ScriptLanguage::Cpp));
}

TEST(ScriptKeywords, QueriesBySyntaxCategoryAndReservedList) {
    EXPECT_TRUE(IsKeyword("synonyms", ScriptLanguage::Lisp));
    EXPECT_FALSE(IsKeyword("synonyms", ScriptLanguage::Cpp));
    EXPECT_TRUE(IsKeyword("synonym", ScriptLanguage::Cpp));
    EXPECT_FALSE(IsKeyword("If", ScriptLanguage::Cpp));  // case matters
    EXPECT_FALSE(IsKeyword("self", ScriptLanguage::Lisp));
    EXPECT_EQ(Keywords(ScriptLanguage::Lisp, KeywordCategory::Operator),
              (std::vector<std::string_view>{"and", "or", "not", "neg", "bnot"}));

    // Reserved names that no grammar reads as a keyword, and keywords that are no reserved name.
    EXPECT_EQ(ReservedListOf("self"), ReservedList::BuiltIn);
    EXPECT_EQ(ReservedListOf("asm"), ReservedList::Code);
    EXPECT_EQ(ReservedListOf("local"), ReservedList::TopLevel);
    EXPECT_EQ(ReservedListOf("bnot"), ReservedList::None);
    EXPECT_EQ(ReservedListOf("gEgo"), ReservedList::None);
}

}  // namespace
}  // namespace wf
