/*
 * Column helpers over a single line, plus a line lookup over a whole text, which the editor uses
 * to find the word or include name at a position. Columns are ints clamped to the line, so
 * out-of-range positions never index past it.
 */
#include "core/browse/SourceText.h"

#include <cctype>

namespace wf {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Clamps a negative column to 0, then walks right over word characters; in "foo bar", column 1
// gives 3, and column 3 (a space) gives 3.
int WordEnd(std::string_view line, int column) {
    int i = column < 0 ? 0 : column;
    const int length = static_cast<int>(line.size());
    while (i < length && IsWordChar(line[static_cast<std::size_t>(i)])) ++i;
    return i > length ? length : i;
}

// Walks left from the clamped column while the character before is a word character; in "foo bar",
// column 6 gives 4.
int WordStart(std::string_view line, int column) {
    const int length = static_cast<int>(line.size());
    int i = column > length ? length : column;
    while (i > 0 && IsWordChar(line[static_cast<std::size_t>(i - 1)])) --i;
    return i < 0 ? 0 : i;
}

// Moves left over word characters and dots to an opening quote, reads a word forward, then
// requires ".sh" and a closing quote right after it. In #include "game.sh" with the column on
// "game", the quote is at 9, k stops at 14, and the result is game.sh.
std::string IncludeFileAt(std::string_view line, int column) {
    const int length = static_cast<int>(line.size());
    if (length == 0 || column < 0) return {};
    int i = column >= length ? length - 1 : column;
    auto at = [&](int k) { return line[static_cast<std::size_t>(k)]; };
    while (i > 0 && (IsWordChar(at(i)) || at(i) == '.')) --i;
    if (i == 0 || at(i) != '"') return {};
    const int open = i;
    int k = open + 1;
    while (k < length && IsWordChar(at(k))) ++k;
    if (k + 4 > length) return {};
    if (at(k) != '.' || (at(k + 1) != 's' && at(k + 1) != 'S') ||
        (at(k + 2) != 'h' && at(k + 2) != 'H') || at(k + 3) != '"') {
        return {};
    }
    return std::string(line.substr(static_cast<std::size_t>(open + 1),
                                   static_cast<std::size_t>(k + 3 - open - 1)));
}

// Skips index line feeds and drops a '\r' before the line's feed. Past the last line the result is
// empty, the same as an empty line.
std::string_view LineOf(std::string_view text, int index) {
    if (index < 0) return {};
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) return {};
        start = feed + 1;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return text.substr(start, end - start);
}

}  // namespace wf
