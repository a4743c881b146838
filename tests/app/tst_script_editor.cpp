// The script editor, driven with keys and the mouse: type into rm001.sc, save, compile and find
// the stored script changed; mistakes underlined while typing; error lines of the Output pane
// that lead back to their line; colours of both syntaxes read from the screen; "Add as" into the
// parser vocabulary; one window per file, reloaded when the file changes on the disk; and
// scripts and resources opened from the command line. The games are copies of the template.
#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/script/BrowseInfo.h"
#include "app/script/NewGameDialog.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptDocument.h"
#include "app/script/ScriptEditor.h"
#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/tools/NewGame.h"
#include "core/vocab/VocabResourceIo.h"
#include "core/vocab/WordClass.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
namespace fs = std::filesystem;

namespace {

constexpr wf::ResourceType kScript = wf::ResourceType::Script;

QListWidget& OutputPaneOf(MainWindow& mainWindow) {
    return *qobject_cast<QListWidget*>(mainWindow.findChild<QDockWidget*>("Output")->widget());
}

QStringList OutputLines(MainWindow& mainWindow) {
    QListWidget& pane = OutputPaneOf(mainWindow);
    QStringList lines;
    for (int row = 0; row < pane.count(); ++row) lines << pane.item(row)->text();
    return lines;
}

ScriptWindow* ActiveScript(MainWindow& mainWindow) {
    QMdiSubWindow* window = mainWindow.MdiArea()->activeSubWindow();
    return window ? qobject_cast<ScriptWindow*>(window->widget()) : nullptr;
}

int ScriptTabs(MainWindow& mainWindow) {
    int count = 0;
    for (QMdiSubWindow* window : mainWindow.MdiArea()->subWindowList())
        if (qobject_cast<ScriptWindow*>(window->widget())) ++count;
    return count;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Moves the caret to just after the first occurrence of `text` (which must be there).
bool PutCaretAfter(ScriptEditor& editor, const QString& text) {
    const int at = editor.text().indexOf(text);
    if (at < 0) return false;
    int line = 0, column = 0;
    editor.lineIndexFromPosition(at + static_cast<int>(text.size()), &line, &column);
    editor.setCursorPosition(line, column);
    return true;
}

// The middle of the first character of `text` in the editor's viewport.
QPoint PointOf(ScriptEditor& editor, const QString& text) {
    const long at = editor.text().indexOf(text);
    const int x =
        static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0, at));
    const int y =
        static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, at));
    return {x + 2, y + editor.textHeight(0) / 2};
}

// How many characters of the text are underlined as a mistake.
int Underlined(ScriptEditor& editor) {
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    int count = 0;
    for (long at = 0; at < length; ++at)
        if (editor.SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT,
                                 ScriptEditor::kMistakeIndicator, at) != 0)
            ++count;
    return count;
}

// How many pixels of a window show exactly `colour`.
int PixelsOf(QWidget& widget, QColor colour) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF)) ++count;
    }
    return count;
}

}  // namespace

class ScriptEditorTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    int games_ = 0;

    fs::path NewGame() {
        const fs::path folder =
            fs::path(temp_.path().toStdString()) / ("game" + std::to_string(++games_));
        wf::Result made = wf::CreateNewGame(wf::GameFolder().TemplateFolder(), folder, "Test");
        if (!made) qFatal("%s", made.Text().c_str());
        return folder;
    }

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void typeSaveAndCompileChangeTheStoredScript() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        Application app(&prompter);
        // Opened from the command line by its path: the game it belongs to, then the script.
        const fs::path source = game / "src" / "rm001.sc";
        QVERIFY(app.Start({QString::fromStdString(source.string())}, false));
        QVERIFY(app.Game());
        QCOMPARE(app.Map().Folder(), game);
        MainWindow& mainWindow = *app.Window();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        ScriptWindow* window = ActiveScript(mainWindow);
        QVERIFY(window && window->Path() == source);
        ScriptEditor& editor = window->Editor();
        const std::vector<std::uint8_t> before = app.Map().Load(kScript, 1)->data;

        QVERIFY(PutCaretAfter(editor, "Print(1 1)"));
        QTest::keyClicks(&editor, " Print(\"Leaves rustle\")");
        QCOMPARE(window->windowTitle(), QString("rm001.sc *"));
        QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window->windowTitle(), QString("rm001.sc"));
        QVERIFY(ReadText(source).find("Print(1 1) Print(\"Leaves rustle\")") != std::string::npos);

        // Undo is the control's own, over many steps, and marks the text changed again.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor.isModified());
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);

        // F8 saves and compiles; the stored script holds the new text.
        QTest::keyClick(&editor, Qt::Key_Left);
        QTest::keyClick(&editor, Qt::Key_Left);
        QTest::keyClicks(&editor, ",");
        QTest::keyClick(&editor, Qt::Key_F8);
        const QStringList lines = OutputLines(mainWindow);
        QVERIFY2(lines.contains("Compiling rm001 succeeded."), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains("0 errors, 0 warnings."));
        QCOMPARE(lines.at(1), QString(56, '-'));
        QVERIFY(!editor.isModified());
        const std::vector<std::uint8_t> after = app.Map().Load(kScript, 1)->data;
        QVERIFY(after != before);
        const std::string stored(after.begin(), after.end());
        QVERIFY(stored.find("Leaves rustle,") != std::string::npos);
        QVERIFY(prompter.warnings.empty());

        // After the Go to line dialog the window has the keyboard again, so its keys still work.
        QTimer::singleShot(100, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(mainWindow.isActiveWindow());
        QTest::keyClick(&editor, Qt::Key_End);
        QTest::keyClicks(&editor, " ");
        QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.isModified());

        // F5 runs the game from the editor too: like Ctrl+S and F8 it is the window's key, and
        // the editor leaves it to the window.
        launcher.programs << "scummvm";
        mainWindow.SetLauncher(&launcher);
        QTest::keyClick(&editor, Qt::Key_F5);
        QCOMPARE(launcher.starts.size(), std::size_t{1});
        QVERIFY(editor.hasFocus());
    }

    void mistakesAreUnderlinedAndErrorLinesLeadBack() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        ScriptWindow* window = mainWindow.Scripts().OpenSource(game / "src" / "rm002.sc");
        QVERIFY(window);
        ScriptEditor& editor = window->Editor();
        QSignalSpy checked(&editor, &ScriptEditor::checked);
        QTRY_COMPARE(checked.count(), 1);
        QVERIFY(editor.CheckMessage().isEmpty());

        // A form broken while typing is underlined within half a second of the last key.
        QVERIFY(PutCaretAfter(editor, "(script 2)"));
        int scriptLine = 0, column = 0;
        editor.getCursorPosition(&scriptLine, &column);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "(local 5)");
        QVERIFY(checked.wait(500));
        QVERIFY(!editor.CheckMessage().isEmpty());
        const int line = editor.CheckLine();
        QCOMPARE(line, scriptLine + 2);
        const long at = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line - 1) +
                        editor.CheckColumn();
        QVERIFY(editor.SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT,
                                     ScriptEditor::kMistakeIndicator, at) != 0);
        QVERIFY(Underlined(editor) > 0);
        QCOMPARE(editor.annotation(line - 1), editor.CheckMessage());

        // Compiling it says which file failed, and a double-click on the error goes there.
        QTest::keyClick(&editor, Qt::Key_F8);
        QListWidget& pane = OutputPaneOf(mainWindow);
        const QList<QListWidgetItem*> errors =
            pane.findItems("  [Error]: rm002.sc: ", Qt::MatchStartsWith);
        QCOMPARE(errors.size(), 1);
        QVERIFY(OutputLines(mainWindow).indexOf("Compiling rm002 failed.") < pane.row(errors[0]));
        mainWindow.Scripts().OpenSource(game / "src" / "rm001.sc");
        QVERIFY(ActiveScript(mainWindow) != window);
        editor.setCursorPosition(0, 0);
        pane.scrollToItem(errors[0]);
        const QPoint item = pane.visualItemRect(errors[0]).center();
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, item);
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, item);
        QCOMPARE(ActiveScript(mainWindow), window);
        int selectedFrom = 0, selectedFromColumn = 0, selectedTo = 0, selectedToColumn = 0;
        editor.getSelection(&selectedFrom, &selectedFromColumn, &selectedTo, &selectedToColumn);
        QCOMPARE(selectedFrom, line - 1);
        QCOMPARE(selectedFromColumn, 0);
        QCOMPARE(selectedToColumn, static_cast<int>(QString("(local 5)").size()));
        QCOMPARE(ScriptTabs(mainWindow), 2);

        // Fixed, the underline goes.
        QTest::keyClick(&editor, Qt::Key_Delete);
        QVERIFY(checked.wait(500));
        QVERIFY(editor.CheckMessage().isEmpty());
        QCOMPARE(Underlined(editor), 0);
    }

    void hoverAndDefinitionComeFromTheClassBrowser() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        app.Browse().Browser().WaitIdle();
        MainWindow& mainWindow = *app.Window();
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        ScriptWindow* window = mainWindow.Scripts().OpenSource(game / "src" / "rm001.sc");
        QVERIFY(window);
        ScriptEditor& editor = window->Editor();
        QVERIFY(PutCaretAfter(editor, "(script 1)"));
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "(procedure (Copy x) (StrCpy x \"y\"))");

        // The mouse rests on a kernel call: its signature shows.
        const QString signature =
            "string StrCpy(string destString, string srcString[, number max])";
        QCOMPARE(editor.TipAt(editor.text().indexOf("StrCpy") + 2), signature);
        const QPoint over = PointOf(editor, "trCpy");
        QMouseEvent move(QEvent::MouseMove, over, editor.viewport()->mapToGlobal(over),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &move);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), signature, 3000);

        // F12 on the class a room is made of goes to its definition; Alt+Left comes back.
        QVERIFY(PutCaretAfter(editor, "of R"));
        QTest::keyClick(&editor, Qt::Key_F12);
        ScriptWindow* main = ActiveScript(mainWindow);
        QVERIFY(main && main->Path().filename() == "Main.sc");
        int line = 0, column = 0;
        main->Editor().getCursorPosition(&line, &column);
        QVERIFY(main->Editor().text(line).startsWith("(class Rm of Rgn"));
        QTest::keyClick(&main->Editor(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(ActiveScript(mainWindow), window);

        // Completion: the list offers the kernel functions that start with what was typed.
        QVERIFY(PutCaretAfter(editor, "(StrCpy x \"y\")"));
        QTest::keyClicks(&editor, " (StrC");
        QTest::keyClick(&editor, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(editor.isListActive());
        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(editor.text().contains("(StrCpy x \"y\") (StrCat") ||
                editor.text().contains("(StrCpy x \"y\") (StrCmp") ||
                editor.text().contains("(StrCpy x \"y\") (StrCpy"));
    }

    void goToLineStaysInRange() {
        ScriptEditor editor("rm001.sc", false);
        editor.LoadBytes("one\ntwo two\nthree\n");
        editor.setCursorPosition(1, 5);
        editor.GoToLine(0);
        int line = 0, column = 0;
        editor.getCursorPosition(&line, &column);
        QCOMPARE(line, 0);
        QCOMPARE(column, 3);  // the first line is shorter than the caret's column
        editor.GoToLine(99);
        editor.getCursorPosition(&line, &column);
        QCOMPARE(line, 3);
        editor.SelectLine(2);
        QCOMPARE(editor.selectedText(), QString("two two"));
        editor.SelectLine(-4);
        QCOMPARE(editor.selectedText(), QString("one"));
    }

    void coloursOfBothSyntaxesOnTheScreen() {
        const QColor keyword(0, 0, 255), string(255, 0, 0), said(180, 80, 0), comment(64, 128, 64),
            number(128, 0, 0), brace(255, 0, 128);
        struct Case {
            QString file;
            bool braces;
            QByteArray text;
            QList<QColor> shown, notShown;
        };
        const QList<Case> cases = {
            {"rm001.sc",
             true,
             "(instance Wwwww of Rm) // MMMMMMMM\n(if (Said 'WWWW') (Print \"MMMM\" 4444))\n"
             "{MMMMMMMM}",
             {keyword, string, said, comment, number, brace},
             {}},
            // In the C++ syntax a brace opens a block, never a string.
            {"rm001.scp",
             true,
             "instance Wwwww of Rm { if (x) { Print(\"MMMM\"); } }",
             {keyword, string},
             {brace}},
            // Words the grammar does not reserve are not keywords.
            {"rm001.sc", false, "(cond repeat methods said synonym)", {}, {keyword}},
            // ... nor are the Lisp syntax's own keywords in the C++ syntax.
            {"rm001.scp", false, "procedure local method of neg bnot send", {}, {keyword}},
        };
        for (const Case& c : cases) {
            ScriptEditor editor(c.file, c.braces);
            QFont big("Monospace", 28, QFont::Bold);
            editor.lexer()->setFont(big);
            editor.resize(1400, 400);
            editor.LoadBytes(c.text);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            for (const QColor& colour : c.shown)
                QVERIFY2(PixelsOf(editor, colour) > 20, qPrintable(c.file + " " + colour.name()));
            for (const QColor& colour : c.notShown)
                QVERIFY2(PixelsOf(editor, colour) == 0, qPrintable(c.file + " " + colour.name()));
        }
    }

    void addAsPutsTheWordIntoTheVocabulary() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        ScriptWindow* window = mainWindow.Scripts().OpenSource(game / "src" / "rm001.sc");
        QVERIFY(window);
        ScriptEditor& editor = window->Editor();
        editor.LoadBytes("(Print \"gazebo\")\n(= under_score 1)\n");
        QVERIFY(!wf::LoadParserVocab(app.Map())->Lookup("gazebo"));

        // Right-click the word: the menu offers it; Add as > Noun adds and saves it.
        auto pickFromMenu = [](const QString& submenu, const QString& item, QString* title,
                               bool* enabled) {
            QTimer::singleShot(100, [=] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction* action : menu->actions()) {
                    if (!action->menu() || !action->text().startsWith(submenu)) continue;
                    *title = action->text();
                    *enabled = action->isEnabled();
                    for (QAction* entry : action->menu()->actions())
                        if (entry->text() == item && action->isEnabled()) entry->trigger();
                }
                menu->close();
            });
        };
        QString title;
        bool enabled = false;
        pickFromMenu("Add", "Noun", &title, &enabled);
        QContextMenuEvent click(QContextMenuEvent::Mouse, PointOf(editor, "azebo"),
                                editor.viewport()->mapToGlobal(PointOf(editor, "azebo")));
        QApplication::sendEvent(editor.viewport(), &click);
        QCOMPARE(title, QString("Add \"gazebo\" as"));
        QVERIFY(enabled);
        const std::optional<wf::VocabWord> word = wf::LoadParserVocab(app.Map())->Lookup("gazebo");
        QVERIFY(word);
        QCOMPARE(word->wordClass, wf::kClassNoun);
        QVERIFY(prompter.warnings.empty());

        // A word with an underscore cannot be a vocabulary word: "Add as" is greyed.
        pickFromMenu("Add", "Noun", &title, &enabled);
        QContextMenuEvent other(QContextMenuEvent::Mouse, PointOf(editor, "der_score"),
                                editor.viewport()->mapToGlobal(PointOf(editor, "der_score")));
        QApplication::sendEvent(editor.viewport(), &other);
        QCOMPARE(title, QString("Add as"));
        QVERIFY(!enabled);
    }

    void oneWindowPerFileReloadedFromTheDisk() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        const fs::path source = game / "src" / "rm002.sc";
        mainWindow.OnOpenResource(*app.Map().Load(kScript, 2));
        ScriptWindow* window = ActiveScript(mainWindow);
        QVERIFY(window && window->Path() == source);
        mainWindow.Scripts().OpenSource(game / "src" / "rm001.sc");
        // Opening it again brings the first window forward.
        mainWindow.OnOpenResource(*app.Map().Load(kScript, 2));
        QCOMPARE(ActiveScript(mainWindow), window);
        QCOMPARE(ScriptTabs(mainWindow), 2);

        // Changed outside: reloaded at once while the editor holds no unsaved work.
        std::ofstream(source, std::ios::trunc) << "(script 2)\n; changed outside\n";
        QTRY_VERIFY(window->Editor().text().contains("changed outside"));
        QVERIFY(prompter.questions.empty());
        QVERIFY(!window->IsModified());

        // With unsaved work the user is asked; No keeps the editor's text.
        QTest::keyClicks(&window->Editor(), "mine ");
        std::ofstream(source, std::ios::trunc) << "(script 2)\n; changed again\n";
        QTRY_COMPARE(prompter.questions.size(), std::size_t{1});
        QVERIFY(
            QString::fromStdString(prompter.questions[0]).startsWith("rm002.sc has been changed"));
        QVERIFY(window->Editor().text().startsWith("mine "));

        // Closing with unsaved work asks; Cancel keeps the window, No closes it unsaved.
        QString asked;
        window->SetChangesAsker([&](const QString& title) {
            asked = title;
            return SaveChangesAnswer::Cancel;
        });
        QVERIFY(!window->parentWidget()->close());
        QCOMPARE(asked, QString("rm002.sc"));
        window->SetChangesAsker([](const QString&) { return SaveChangesAnswer::No; });
        QVERIFY(mainWindow.CloseAllDocuments());
        QCOMPARE(ScriptTabs(mainWindow), 0);
        QCOMPARE(ReadText(source), std::string("(script 2)\n; changed again\n"));
    }

    void scriptCommandsActOnTheOpenScript() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        // A game and a resource of it from the command line open that resource's editor.
        QVERIFY(app.Start({QString::fromStdString(game.string()), "script.001"}, false));
        MainWindow& mainWindow = *app.Window();
        ScriptWindow* window = ActiveScript(mainWindow);
        QVERIFY(window && window->Path() == game / "src" / "rm001.sc");

        // Compile all offers to save the edited script first.
        QTest::keyClicks(&window->Editor(), "// note");
        QTest::keyClick(&window->Editor(), Qt::Key_Return);
        prompter.answers.push_back(true);
        mainWindow.Scripts().SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        mainWindow.Scripts().OnCompileAll();
        QCOMPARE(prompter.questions.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompter.questions[0])
                    .startsWith("Save the changes to rm001.sc"));
        QVERIFY(!window->IsModified());
        QVERIFY(ReadText(window->Path()).starts_with("// note\n"));

        // Disassemble and View script resource take the open script, with selectors by name.
        mainWindow.OnScriptView(true);
        auto* listing =
            qobject_cast<ScriptTextWindow*>(mainWindow.MdiArea()->activeSubWindow()->widget());
        QVERIFY(listing && listing->windowTitle() == "Script 1 disassembly");
        mainWindow.Scripts().OpenSource(window->Path());
        mainWindow.OnScriptView(false);
        auto* summary =
            qobject_cast<ScriptTextWindow*>(mainWindow.MdiArea()->activeSubWindow()->widget());
        QVERIFY(summary && summary->windowTitle() == "Script 1 resource");
        QVERIFY2(summary->text().contains("    init @"), qPrintable(summary->text()));

        // A header is not compiled.
        ScriptWindow* header = mainWindow.Scripts().OpenSource(game / "src" / "game.sh");
        QVERIFY(header);
        QVERIFY(!mainWindow.Scripts().Compile(*header));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Header files can not be compiled."});

        // A resource name the game does not have is told.
        QVERIFY(!mainWindow.OpenResourceByName("pic.250"));
        QCOMPARE(OutputLines(mainWindow).filter(QRegularExpression("^pic\\.250: ")).size(), 1);
    }

    void newGameInTheCppSyntaxCompiles() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        MainWindow& mainWindow = *app.Window();
        const fs::path folder = fs::path(temp_.path().toStdString()) / "cpp quest";
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            if (auto* form = qobject_cast<NewGameDialog*>(&dialog)) {
                form->LocationEdit()->setText(QString::fromStdString(folder.string()));
                form->findChild<QRadioButton*>("CppSyntax")->setChecked(true);
                form->accept();
                return form->result();
            }
            return int(QDialog::Rejected);
        });
        mainWindow.Scripts().OnCreateNewGame();
        QVERIFY(prompter.warnings.empty());
        QCOMPARE(app.Map().Game().GameLanguage(), wf::ScriptLanguage::Cpp);
        ScriptWindow* room = ActiveScript(mainWindow);
        QVERIFY(room && room->Path() == folder / "src" / "rm001.scp");
        QVERIFY(mainWindow.Scripts().Compile(*room));
        QVERIFY(OutputLines(mainWindow).contains("Compiling rm001 succeeded."));
    }
};

QTEST_MAIN(ScriptEditorTest)
#include "tst_script_editor.moc"
