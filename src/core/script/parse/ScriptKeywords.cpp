/*
 * Expands the keyword macro into one static table of rows, built on the first call, and answers
 * every lookup from that table. Rows stand in enumerator order, so a keyword's row is found by its
 * index. Words are found by an exact, case-sensitive comparison in a linear scan.
 */
#include "core/script/parse/ScriptKeywords.h"

namespace wf {

const std::vector<KeywordInfo>& AllKeywords() {
    static const std::vector<KeywordInfo> table = {
#define WF_KEYWORD_ROW(id, text, category, lisp, cpp, reserved) \
    {text, KeywordCategory::category, lisp, cpp, ReservedList::reserved},
        WF_SCRIPT_KEYWORDS(WF_KEYWORD_ROW)
#undef WF_KEYWORD_ROW
    };
    return table;
}

const KeywordInfo& KeywordInfoOf(ScriptKeyword keyword) {
    // This index is valid because the enum and the table expand from the same macro in the same
    // order.
    return AllKeywords()[static_cast<std::size_t>(keyword)];
}

namespace {
bool InSyntax(const KeywordInfo& k, ScriptLanguage syntax) {
    return syntax == ScriptLanguage::Cpp ? k.cpp : k.lisp;
}
}  // namespace

bool IsKeyword(std::string_view word, ScriptLanguage syntax) {
    for (const KeywordInfo& k : AllKeywords()) {
        // The first row with this text decides the answer, so a word of neither grammar, such as
        // super, gives false.
        if (k.text == word) return InSyntax(k, syntax);
    }
    return false;
}

std::vector<std::string_view> Keywords(ScriptLanguage syntax) {
    std::vector<std::string_view> out;
    for (const KeywordInfo& k : AllKeywords()) {
        if (InSyntax(k, syntax)) out.push_back(k.text);
    }
    return out;
}

std::vector<std::string_view> Keywords(ScriptLanguage syntax, KeywordCategory category) {
    std::vector<std::string_view> out;
    for (const KeywordInfo& k : AllKeywords()) {
        if (InSyntax(k, syntax) && k.category == category) out.push_back(k.text);
    }
    return out;
}

ReservedList ReservedListOf(std::string_view word) {
    for (const KeywordInfo& k : AllKeywords()) {
        if (k.text == word) return k.reserved;
    }
    return ReservedList::None;
}

}  // namespace wf
