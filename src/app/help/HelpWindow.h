#pragma once
// HelpWindow: the author's guide in a window of its own (Help › Contents), with back, forward
// and contents buttons. The script editor's F1 opens the entry of the word under the caret
// through OpenGuideEntry. The pages are read from the guide folder of the program data folder
// (build/data/guide in the build tree, share/wrenfield/guide once installed).

#include <QMainWindow>
#include <filesystem>
#include <optional>

#include "core/guide/GuidePages.h"

namespace wf::app {

class GuideBrowser;

/// The guide's window: one page at a time, links between pages followed in place.
class HelpWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// A window over the guide in `folder`.
    explicit HelpWindow(std::filesystem::path folder, QWidget* parent = nullptr);

    /// Shows the contents page.
    void ShowContents();
    /// Shows a page of the guide at a heading (no anchor: the top of the page).
    void ShowPage(const QString& page, const QString& anchor = {});
    /// Shows the entry of a word of a script; false (and the contents page, with a note in the
    /// status bar) when the guide has none.
    bool ShowEntry(const QString& word);
    /// The guide's entry for a word, if it has one.
    std::optional<GuideEntry> EntryOf(const QString& word);

    GuideBrowser* Browser() const { return browser_; }
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    GuideBrowser* browser_;
    std::optional<GuideIndex> index_;  ///< read on first use
};

/// The guide folder of the running program.
std::filesystem::path GuideFolder();

/// The program's one guide window, made on first use; shown and raised.
HelpWindow* OpenGuide();

/// Opens the guide at the entry of `word` (a kernel call, a class, a keyword); the contents
/// page when it has none. True when an entry was found.
bool OpenGuideEntry(const QString& word);

}  // namespace wf::app
