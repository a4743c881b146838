/*
 * A guide window made of a GuideBrowser plus back, forward and contents actions, and the functions
 * that keep one such window for the whole program. ShowPage maps a page name to a file under the
 * guide folder and passes it, with any anchor as a fragment, to the browser. ShowEntry looks a
 * word up in the guide index, which is loaded on first use, and falls back to the contents page.
 * GuideWindow keeps the single window in a QPointer, which Qt clears when the window is destroyed,
 * so a later call builds a new one.
 */
#include "app/help/HelpWindow.h"

#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include "app/help/GuideBrowser.h"
#include "core/resources/ProgramFolders.h"

namespace wf::app {

HelpWindow::HelpWindow(std::filesystem::path folder, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)), browser_(new GuideBrowser(this)) {
    setWindowTitle("Wrenfield Guide");
    // The guide stays open beside the main window; closing it alone never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setCentralWidget(browser_);
    // The search path lets relative names in the Markdown resolve inside the guide folder.
    browser_->setSearchPaths({QString::fromStdString(folder_.string())});
    QToolBar* toolbar = addToolBar("Guide");
    toolbar->setObjectName("Guide toolbar");
    QAction* back = toolbar->addAction("Back", browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Both history actions start disabled, and the browser's backwardAvailable and
    // forwardAvailable signals switch them on and off.
    back->setEnabled(false);
    QAction* forward = toolbar->addAction("Forward", browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    toolbar->addAction("Contents", this, &HelpWindow::ShowContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // A refused outside link is only reported in the status bar, for 8000 ms.
    connect(browser_, &GuideBrowser::externalLinkClicked, this, [this](const QUrl& url) {
        statusBar()->showMessage(
            QString("The guide opens no outside links: %1").arg(url.toString()), 8000);
    });
    resize(820, 640);
}

void HelpWindow::ShowContents() {
    ShowPage(kGuideContentsPage);
}

void HelpWindow::ShowPage(const QString& page, const QString& anchor) {
    const auto path = folder_ / page.toStdString();
    // A missing file shows a generated error page in place of the page and leaves the browser's
    // source as it was.
    if (!std::filesystem::exists(path)) {
        browser_->ShowMarkdown(
            QString("# The guide is missing\n\nWrenfield looked for `%1` and did not find it.")
                .arg(QString::fromStdString(path.string())));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    // The fragment is handled by GuideBrowser::doSetSource, which scrolls to the heading with that
    // anchor.
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url, QTextDocument::MarkdownResource);
}

std::optional<GuideEntry> HelpWindow::EntryOf(const QString& word) {
    // The index is read from disk once; later lookups reuse it.
    if (!index_) index_ = LoadGuideIndex(folder_);
    return index_->Find(word.toStdString());
}

bool HelpWindow::ShowEntry(const QString& word) {
    if (const std::optional<GuideEntry> entry = EntryOf(word)) {
        ShowPage(QString::fromStdString(entry->page), QString::fromStdString(entry->anchor));
        return true;
    }
    ShowContents();
    // An empty word opens the contents page without any status message.
    if (!word.isEmpty())
        statusBar()->showMessage(QString("The guide has no entry for \"%1\".").arg(word), 8000);
    return false;
}

std::filesystem::path GuideFolder() {
    return ProgramDataFolder() / kGuideFolderName;
}

namespace {
QPointer<HelpWindow>& TheGuide() {
    static QPointer<HelpWindow> window;
    return window;
}

HelpWindow* GuideWindow(bool& made) {
    QPointer<HelpWindow>& window = TheGuide();
    // made is true when there was no window yet or the earlier one has been destroyed.
    made = !window;
    if (made) window = new HelpWindow(GuideFolder());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
}  // namespace

HelpWindow* OpenGuide() {
    bool made = false;
    HelpWindow* window = GuideWindow(made);
    // A window shown before but never given a file page also gets the contents page.
    if (made || window->Browser()->source().isEmpty()) window->ShowContents();
    return window;
}

bool OpenGuideEntry(const QString& word) {
    bool made = false;
    // The contents page is not shown first here, because ShowEntry itself falls back to it.
    return GuideWindow(made)->ShowEntry(word);
}

}  // namespace wf::app
