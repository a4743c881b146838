/*
 * Colours one line in a single left-to-right scan that keeps a set of flags: inside a line
 * comment, a block comment, or one of three kinds of string. Colour changes are recorded as blocks
 * through Begin, which keeps the list ordered and merges repeats. Words are gathered between
 * non-word characters and classed against a sorted keyword table for the syntax, then as numbers
 * or selectors. The flags left at the end are cut down to what carries to the next call: an open
 * block comment only, unless the line ends with a backslash.
 */
#include "core/script/parse/SourceColouring.h"

#include <algorithm>
#include <string>

#include "core/script/parse/ScriptKeywords.h"

namespace wf {
namespace {

// The words the grammar of `syntax` reads as keywords, sorted for a binary search.
const std::vector<std::string_view>& SortedKeywords(ScriptLanguage syntax) {
    // Each table is built and sorted on first use only and kept from then on, so the binary_search
    // in IsKeywordOf can rely on the order.
    static const auto sorted = [](ScriptLanguage language) {
        std::vector<std::string_view> words = Keywords(language);
        std::sort(words.begin(), words.end());
        return words;
    };
    static const std::vector<std::string_view> lisp = sorted(ScriptLanguage::Lisp);
    static const std::vector<std::string_view> cpp = sorted(ScriptLanguage::Cpp);
    // Any language other than Cpp gets the Lisp table.
    return syntax == ScriptLanguage::Cpp ? cpp : lisp;
}

bool IsKeywordOf(const std::vector<std::string_view>& keywords, std::string_view word) {
    return std::binary_search(keywords.begin(), keywords.end(), word);
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsWordChar(char c) {
    // '.', '#', '$' and '_' join words, so "a.b", "#foo" and "$1f" are each read as one word.
    return IsLetterOrDigit(c) || c == '#' || c == '$' || c == '.' || c == '_';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsNumber(std::string_view word) {
    // A '$' word is hex only with at least one digit after it: "$1F" is a number, while "$" alone
    // (size check) and "$1G" are not.
    if (word.size() >= 2 && word[0] == '$')
        return std::all_of(word.begin() + 1, word.end(), IsHexDigit);
    // Otherwise the word must start with a digit, and every character may be a digit, sign, point
    // or exponent letter, so "12.5" and "1e5" count but "1x" does not.
    if (word.empty() || word[0] < '0' || word[0] > '9') return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
    });
}

bool IsSelectorWord(std::string_view word) {
    // A lone "#" counts, since all_of over an empty rest is true; "#foo_bar" does not, as '_' is
    // neither a letter nor a digit.
    return !word.empty() && word[0] == '#' &&
           std::all_of(word.begin() + 1, word.end(), IsLetterOrDigit);
}

SourceColour ColourOfState(LineColourState state) {
    // When several flags are set, the order of the tests decides: comment before string, then said
    // string, then brace string.
    if (state & (kInLineComment | kInBlockComment)) return SourceColour::Comment;
    if (state & kInString) return SourceColour::String;
    if (state & kInSaidString) return SourceColour::SaidString;
    if (state & kInBraceString) return SourceColour::BraceString;
    return SourceColour::Normal;
}

// Adds a block; one that starts where the last starts takes its place, one before it is dropped.
void Begin(std::vector<ColourBlock>& blocks, std::size_t column, SourceColour colour) {
    if (!blocks.empty()) {
        if (blocks.back().column > column) return;
        if (blocks.back().column == column) {
            blocks.back().colour = colour;
            return;
        }
        // A block with the same colour as the last adds nothing, so runs merge: {0, Normal}
        // followed by Begin(5, Normal) leaves a single block.
        if (blocks.back().colour == colour) return;
    }
    blocks.push_back({column, colour});
}

// A string of `quote` ends at a quote that opens the line or has no backslash before it.
bool EndsString(std::string_view line, std::size_t i, char quote) {
    // A quote with a single backslash before it, as in "a\"b", does not close the string.
    return line[i] == quote && (i == 0 || line[i - 1] != '\\');
}

}  // namespace

LineColourState ColourLine(LineColourState carried, std::string_view line, ScriptLanguage syntax,
                           bool braceStrings, std::vector<ColourBlock>& blocks) {
    // The list is rebuilt on every call, so blocks from an earlier line never carry in.
    blocks.clear();
    const std::vector<std::string_view>& keywords = SortedKeywords(syntax);
    // An empty line keeps only an open block comment; any string state is dropped, and no block is
    // written.
    if (line.empty()) return carried & kInBlockComment;
    LineColourState state = carried;
    // The line opens in the colour of the carried state, for example Comment inside a block
    // comment begun on an earlier line.
    Begin(blocks, 0, ColourOfState(state));
    // Where the text of a block comment opened on this line starts: its own "*" is no closer.
    std::size_t commentBody = 0;
    std::size_t wordStart = std::string_view::npos;
    const std::size_t n = line.size();
    // The scan stops as soon as a line comment starts, because its Comment block already covers
    // the rest of the line.
    for (std::size_t i = 0; i < n && !(state & kInLineComment); ++i) {
        const char c = line[i];
        if (state & (kInString | kInSaidString | kInBraceString)) {
            const char quote = (state & kInString) ? '"' : (state & kInSaidString) ? '\'' : '}';
            if (EndsString(line, i, quote)) {
                state &= ~(kInString | kInSaidString | kInBraceString);
                // Normal starts after the closing quote, so the quote itself keeps the string
                // colour.
                Begin(blocks, i + 1, SourceColour::Normal);
            }
            continue;
        }
        if (state & kInBlockComment) {
            if (c == '/' && i >= commentBody + 1 && line[i - 1] == '*') {
                state &= ~kInBlockComment;
                Begin(blocks, i + 1, SourceColour::Normal);
            }
            continue;
        }
        if (IsWordChar(c)) {
            if (wordStart == std::string_view::npos) wordStart = i;
            continue;
        }
        // A non-word character ends the word gathered so far. The word is classed before c is
        // examined, because c may open a comment or string at the very next column.
        if (wordStart != std::string_view::npos) {
            const std::string_view word = line.substr(wordStart, i - wordStart);
            const SourceColour colour = IsKeywordOf(keywords, word) ? SourceColour::Keyword
                                        : IsNumber(word)            ? SourceColour::Number
                                        : IsSelectorWord(word)      ? SourceColour::Selector
                                                                    : SourceColour::Normal;
            if (colour != SourceColour::Normal) {
                Begin(blocks, wordStart, colour);
                // Normal resumes at the delimiter; if that character opens a comment or string,
                // the Begin below at the same column replaces this block.
                Begin(blocks, i, SourceColour::Normal);
            }
            wordStart = std::string_view::npos;
        }
        // '\0' marks past the end, so a '/' in the last column opens nothing.
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (c == '/' && next == '/') {
            state |= kInLineComment;
            Begin(blocks, i, SourceColour::Comment);
        } else if (c == '/' && next == '*') {
            state |= kInBlockComment;
            Begin(blocks, i, SourceColour::Comment);
            commentBody = i + 2;
            ++i;
        } else if (c == '"') {
            state |= kInString;
            Begin(blocks, i, SourceColour::String);
        } else if (c == '\'') {
            state |= kInSaidString;
            Begin(blocks, i, SourceColour::SaidString);
        } else if (c == '{' && braceStrings) {
            state |= kInBraceString;
            Begin(blocks, i, SourceColour::BraceString);
        }
    }
    if (wordStart != std::string_view::npos) {
        // A word that runs to the end of the line is only a keyword or a number.
        const std::string_view word = line.substr(wordStart);
        if (IsKeywordOf(keywords, word))
            Begin(blocks, wordStart, SourceColour::Keyword);
        else if (IsNumber(word))
            Begin(blocks, wordStart, SourceColour::Number);
    }
    // A trailing backslash carries every flag, even a line comment. For example, a line ending in
    // "// x \" makes the whole next line Comment, because the loop there stops at once.
    if (line.back() == '\\') return state;
    // Otherwise strings end with the line, and only an open block comment carries over.
    return state & kInBlockComment;
}

}  // namespace wf
