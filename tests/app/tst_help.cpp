// The guide's window: the pages from the build tree's program data folder, headings as anchors,
// links followed inside the guide and never outside it, Help › Contents, and F1 in the script
// editor opening the entry of the word at the caret.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

#include "app/help/GuideBrowser.h"
#include "app/help/HelpWindow.h"
#include "app/script/ScriptEditor.h"

using namespace wf::app;

namespace {
QString PageOf(const GuideBrowser& browser) {
    return QFileInfo(browser.source().toLocalFile()).fileName();
}
}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    void contentsShowsTheFirstPage() {
        HelpWindow window(GuideFolder());
        window.ShowContents();
        QCOMPARE(PageOf(*window.Browser()), QString("index.md"));
        QVERIFY(window.Browser()->toPlainText().contains("Wrenfield Guide"));
        // The Markdown is rendered, not shown as text.
        QVERIFY(!window.Browser()->toPlainText().contains("]("));
        QVERIFY(window.Browser()->HeadingAnchors().contains("contents"));
    }

    // An internal link opens its page at its heading, and Back returns.
    void linksAreFollowedInsideTheGuide() {
        HelpWindow window(GuideFolder());
        window.resize(600, 400);
        window.show();
        window.ShowContents();
        emit window.Browser()->anchorClicked(QUrl("kernel-calls.md#wait"));
        QCOMPARE(PageOf(*window.Browser()), QString("kernel-calls.md"));
        QVERIFY(window.Browser()->HeadingAnchors().contains("getfartext"));
        // Wait is the last entry: the page is scrolled down to it.
        QTRY_VERIFY(window.Browser()->verticalScrollBar()->value() > 0);
        window.Browser()->backward();
        QCOMPARE(PageOf(*window.Browser()), QString("index.md"));
    }

    void outsideLinksAreNotOpened() {
        HelpWindow window(GuideFolder());
        window.ShowContents();
        QSignalSpy refused(window.Browser(), &GuideBrowser::externalLinkClicked);
        emit window.Browser()->anchorClicked(QUrl("https://example.com/page.md"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(PageOf(*window.Browser()), QString("index.md"));
    }

    void entriesOfWords() {
        HelpWindow window(GuideFolder());
        QVERIFY(window.ShowEntry("Door"));
        QCOMPARE(PageOf(*window.Browser()), QString("template-classes.md"));
        QCOMPARE(window.Browser()->Anchor(), QString("door"));
        QVERIFY(window.ShowEntry("switch"));
        QCOMPARE(PageOf(*window.Browser()), QString("language.md"));
        QVERIFY(!window.ShowEntry("gardenDoor"));
        QCOMPARE(PageOf(*window.Browser()), QString("index.md"));
    }

    void aMissingGuideIsSaidSo() {
        HelpWindow window(GuideFolder() / "no such folder");
        window.ShowContents();
        QVERIFY(window.Browser()->toPlainText().contains("The guide is missing"));
        QVERIFY(!window.ShowEntry("Door"));
    }

    // F1 in the script editor opens the one guide window at the word under the caret.
    void f1InTheScriptEditorOpensTheEntry() {
        ScriptEditor editor("rm001.sc", false);
        editor.setText("(procedure (Go)\n\tGetFarText(1 4 @buffer)\n)\n");
        editor.show();
        const int at = editor.text().indexOf("FarText");
        int line = 0, column = 0;
        editor.lineIndexFromPosition(at, &line, &column);
        editor.setCursorPosition(line, column);
        QTest::keyClick(&editor, Qt::Key_F1);
        HelpWindow* guide = OpenGuide();
        QVERIFY(guide->isVisible());
        QCOMPARE(PageOf(*guide->Browser()), QString("kernel-calls.md"));
        QCOMPARE(guide->Browser()->Anchor(), QString("getfartext"));
        guide->close();
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
