/*
 * Reads guide pages written in a small subset of Markdown, finds their headings and code blocks,
 * and builds a word index over the pages. It also writes a kernel-calls page. Lines outside fenced
 * code blocks are scanned for headings, and each heading gets an anchor made from its text. The
 * words a heading writes in backticks, and the names of define lists below it, go into a
 * GuideIndex with that page and anchor. LoadGuideIndex feeds pages in a fixed order, the contents
 * page first, and the first page to name a word keeps it.
 */
#include "core/guide/GuidePages.h"

#include <algorithm>
#include <utility>

#include "core/base/CaseFold.h"
#include "core/base/FileIo.h"
#include "core/browse/KernelSignatures.h"

namespace wf {
namespace {

// Only lowercase ASCII letters, digits, hyphen and underscore are accepted.
bool IsAnchorByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The page's lines, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
    // Splits on '\n' and drops one trailing '\r'. A final line feed adds no empty line, because
    // the loop ends when the rest is empty.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A fence opens or closes a code block: three or more backticks after up to three spaces.
bool IsFence(std::string_view line, std::string_view& info) {
    // Up to three leading spaces are allowed. info is the first word after the backticks, so
    // "```cpp extra" gives cpp. Opening and closing fences pass the same test, so any run of three
    // or more backticks toggles.
    std::size_t i = 0;
    while (i < line.size() && i < 3 && line[i] == ' ') ++i;
    std::size_t ticks = 0;
    while (i + ticks < line.size() && line[i + ticks] == '`') ++ticks;
    if (ticks < 3) return false;
    info = line.substr(i + ticks);
    while (!info.empty() && info.front() == ' ') info.remove_prefix(1);
    const std::size_t space = info.find_first_of(" \t");
    if (space != std::string_view::npos) info = info.substr(0, space);
    return true;
}

// "## Text" gives level 2 and "Text"; anything else level 0.
int HeadingLevel(std::string_view line, std::string_view& text) {
    // Levels 1 to 6 need a space after the hashes, and trailing spaces and hashes are trimmed from
    // the text. "## Title ##" gives 2 and Title, while "#Title" and a bare "##" give 0.
    int level = 0;
    while (level < static_cast<int>(line.size()) && line[static_cast<std::size_t>(level)] == '#')
        ++level;
    if (level == 0 || level > 6 || static_cast<std::size_t>(level) >= line.size() ||
        line[static_cast<std::size_t>(level)] != ' ')
        return 0;
    text = line.substr(static_cast<std::size_t>(level) + 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '#')) text.remove_suffix(1);
    return level;
}

// The words a heading writes in backticks (spans holding a space are phrases, not words).
std::vector<std::string> BacktickWords(std::string_view text) {
    // Pairs backticks from left to right, and an unclosed backtick ends the search; "`Foo` and `a
    // b`" gives only Foo.
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find('`', at)) != std::string_view::npos) {
        const std::size_t end = text.find('`', at + 1);
        if (end == std::string_view::npos) break;
        const std::string_view word = text.substr(at + 1, end - at - 1);
        if (!word.empty() && word.find(' ') == std::string_view::npos) words.emplace_back(word);
        at = end + 1;
    }
    return words;
}

// The names a define list gives: a line made only of "`NAME` (value)" items joined by ", ",
// as the system header's defines are listed under the heading of their group. Any other line
// gives none.
std::vector<std::string> DefineListNames(std::string_view line) {
    // Each item needs a non-empty, space-free name in backticks, then " (" and a closing
    // parenthesis. Items are joined by ", ", and the line ends after the last item or with a
    // single "." after it. "`A` (1), `B` (2)." gives A and B, and an empty line gives none.
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] != '`') return {};
        const std::size_t end = line.find('`', at + 1);
        if (end == std::string_view::npos || end == at + 1) return {};
        const std::string_view name = line.substr(at + 1, end - at - 1);
        if (name.find(' ') != std::string_view::npos) return {};
        if (line.substr(end + 1, 2) != " (") return {};
        const std::size_t close = line.find(')', end);
        if (close == std::string_view::npos) return {};
        names.emplace_back(name);
        at = close + 1;
        if (line.substr(at, 2) == ", ") {
            at += 2;
        } else if (line.substr(at) == "." || at == line.size()) {
            break;
        } else {
            return {};
        }
    }
    return names;
}

// The lines of a page outside its fenced code blocks, with their 1-based numbers.
std::vector<std::pair<int, std::string_view>> ProseLines(std::string_view markdown) {
    // A fence line is never a prose line, and the numbers count every line, fenced or not.
    std::vector<std::pair<int, std::string_view>> lines;
    bool inCode = false;
    int number = 0;
    for (std::string_view line : Lines(markdown)) {
        ++number;
        std::string_view info;
        if (IsFence(line, info)) {
            inCode = !inCode;
        } else if (!inCode) {
            lines.emplace_back(number, line);
        }
    }
    return lines;
}

}  // namespace

// Each byte passes through LowerAscii; a space becomes a hyphen, and only bytes IsAnchorByte
// accepts are kept. For example, "a b_c!" gives a-b_c.
std::string GuideAnchor(std::string_view headingText) {
    std::string anchor;
    for (char c : headingText) {
        c = LowerAscii(c);
        if (c == ' ') {
            anchor += '-';
        } else if (IsAnchorByte(c)) {
            anchor += c;
        }
    }
    return anchor;
}

// Headings inside code blocks are skipped, and each heading keeps its 1-based line number.
std::vector<GuideHeading> GuideHeadings(std::string_view markdown) {
    std::vector<GuideHeading> headings;
    for (const auto& [number, line] : ProseLines(markdown)) {
        std::string_view text;
        if (const int level = HeadingLevel(line, text)) {
            headings.push_back({level, std::string(text), GuideAnchor(text), number});
        }
    }
    return headings;
}

// Each block records the opening fence's info and line number, and every inner line is appended
// with a '\n'. An unclosed block runs to the page's end.
std::vector<GuideCodeBlock> GuideCodeBlocks(std::string_view markdown) {
    std::vector<GuideCodeBlock> blocks;
    bool inCode = false;
    int number = 0;
    for (std::string_view line : Lines(markdown)) {
        ++number;
        std::string_view info;
        if (IsFence(line, info)) {
            if (!inCode) blocks.push_back({std::string(info), {}, number});
            inCode = !inCode;
            continue;
        }
        // inCode is only true after a block was pushed, so back() always has a block here.
        if (inCode) {
            blocks.back().code += line;
            blocks.back().code += '\n';
        }
    }
    return blocks;
}

// Each new word is checked against the whole index, so a word keeps the first page and anchor that
// named it; the check is a linear scan of all items.
void GuideIndex::AddPage(const std::string& page, std::string_view markdown) {
    const auto add = [&](std::string word, const std::string& anchor) {
        const bool known = std::any_of(items_.begin(), items_.end(),
                                       [&](const Item& item) { return item.word == word; });
        if (!known) items_.push_back({std::move(word), {page, anchor}});
    };
    for (const GuideHeading& heading : GuideHeadings(markdown)) {
        for (std::string& word : BacktickWords(heading.text)) add(std::move(word), heading.anchor);
    }
    // Then the names of define lists, each at the heading above its list; a heading's own
    // words come first.
    std::string anchor;
    // anchor stays empty until the first heading, so define lists above every heading are not
    // indexed.
    for (const auto& [number, line] : ProseLines(markdown)) {
        std::string_view text;
        if (HeadingLevel(line, text)) {
            anchor = GuideAnchor(text);
        } else if (!anchor.empty()) {
            for (std::string& name : DefineListNames(line)) add(std::move(name), anchor);
        }
    }
}

// An exact match anywhere wins over a case-insensitive one, and among equal matches the earliest
// added item wins.
std::optional<GuideEntry> GuideIndex::Find(std::string_view word) const {
    if (word.empty()) return std::nullopt;
    for (const Item& item : items_) {
        if (item.word == word) return item.entry;
    }
    for (const Item& item : items_) {
        if (EqualsNoCase(item.word, word)) return item.entry;
    }
    return std::nullopt;
}

std::vector<std::string> GuideIndex::Words() const {
    std::vector<std::string> words;
    for (const Item& item : items_) words.push_back(item.word);
    return words;
}

GuideIndex LoadGuideIndex(const std::filesystem::path& folder) {
    std::vector<std::string> pages;
    std::error_code error;
    // Opening the folder reports failure through error instead of throwing, which leaves the index
    // empty; pages that cannot be read are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path().filename().string());
    }
    // The contents page sorts first and the rest sort in byte order, so the contents page's words
    // take precedence in the index.
    std::sort(pages.begin(), pages.end(), [](const std::string& a, const std::string& b) {
        if ((a == kGuideContentsPage) != (b == kGuideContentsPage)) return a == kGuideContentsPage;
        return a < b;
    });
    GuideIndex index;
    for (const std::string& page : pages) {
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(folder / page, bytes)) continue;
        index.AddPage(page,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return index;
}

std::string KernelCallsPage() {
    std::string page =
        "# Kernel calls\n\n"
        "The kernel calls are the interpreter's own functions. A script calls one like a "
        "procedure, by its name: `DrawPic(1 0 PIC_CLEAR PIC_DEFAULT_PALETTE)` in the Lisp "
        "syntax, `DrawPic(1, 0, PIC_CLEAR, PIC_DEFAULT_PALETTE)` in the C++ syntax. Wrenfield "
        "writes this page from the same table as the script editor's tips, so the two always "
        "agree.\n\n"
        "Each entry gives what the call returns, then its parameters in words. Parameters in "
        "square brackets may be left out; `...` means more follow, depending on the first.\n\n"
        "Back to the [contents](index.md).\n";
    // Each signature gets a level-3 heading with its name in backticks, an indented tip line and a
    // sentence giving the return and parameter texts. An empty return reads "nothing", and empty
    // parameters read "none".
    for (const KernelSignature& signature : KernelSignatures()) {
        page += "\n### `";
        page += signature.name;
        page += "`\n\n    ";
        page += KernelTip(signature);
        page += "\n\nReturns: ";
        page += signature.returns.empty() ? "nothing" : std::string(signature.returns);
        page += ". Parameters: ";
        page += signature.parameters.empty() ? "none" : std::string(signature.parameters);
        page += ".\n";
    }
    return page;
}

}  // namespace wf
