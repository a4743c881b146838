#pragma once
// The author's guide: Markdown pages shipped in the program data folder's `guide` folder and
// shown by the help window. This module reads them the way the window does: the anchor each
// heading gets, the fenced code blocks (which the tests compile), and the index that takes a
// word of a script (a kernel call, a class, a keyword) to the heading that explains it. A word
// is indexed by writing it in backticks in a heading: "## `Door`" or "### Loops: `while`,
// `for`". One page is written by the program itself: the kernel calls, from the same
// signature table the script editor's tips use.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

/// Name of the guide's folder inside the program data folder.
inline constexpr const char* kGuideFolderName = "guide";
/// The first page of the guide.
inline constexpr const char* kGuideContentsPage = "index.md";
/// The page the program writes from the kernel signature table.
inline constexpr const char* kKernelCallsPage = "kernel-calls.md";

/// The anchor of a heading: lower case, letters, digits, '-' and '_' kept, spaces turned into
/// '-', everything else dropped ("Said strings and `synonyms`" -> "said-strings-and-synonyms").
std::string GuideAnchor(std::string_view headingText);

/// A heading of a page.
struct GuideHeading {
    int level = 0;     ///< 1 for "#", 2 for "##" ...
    std::string text;  ///< as written, backticks included
    std::string anchor;
    int line = 0;  ///< 1-based
};

/// A fenced code block of a page.
struct GuideCodeBlock {
    std::string info;  ///< the word after the opening fence ("sci", "scp", "sh" ...)
    std::string code;  ///< the lines between the fences, each ending in '\n'
    int line = 0;      ///< 1-based line of the opening fence
};

/// The headings of a Markdown page, leaving out lines inside fenced code blocks.
std::vector<GuideHeading> GuideHeadings(std::string_view markdown);

/// The fenced code blocks of a Markdown page, in order. An unclosed block runs to the end.
std::vector<GuideCodeBlock> GuideCodeBlocks(std::string_view markdown);

/// Where a word is explained: a page of the guide and the anchor of a heading on it.
struct GuideEntry {
    std::string page;  ///< file name in the guide folder ("template-classes.md")
    std::string anchor;
};

/// The words the headings of the guide's pages name in backticks, each with its entry, and the
/// names of define lists (lines of "`NAME` (value)" items), each at the heading above it.
class GuideIndex {
  public:
    /// Adds the headings of one page (its file name and text). A word already indexed keeps its
    /// first entry, so pages added first win.
    void AddPage(const std::string& page, std::string_view markdown);
    /// The entry of a word: an exact match first, else one that differs only in case.
    std::optional<GuideEntry> Find(std::string_view word) const;
    /// Every indexed word, in the order added.
    std::vector<std::string> Words() const;

  private:
    struct Item {
        std::string word;
        GuideEntry entry;
    };
    std::vector<Item> items_;
};

/// The index of every *.md page in a guide folder, the contents page first and the others by
/// file name. Unreadable files are left out.
GuideIndex LoadGuideIndex(const std::filesystem::path& folder);

/// The kernel calls page, in Markdown: one heading per kernel signature with its return and
/// parameter text.
std::string KernelCallsPage();

}  // namespace wf
