#pragma once
// ScriptCommands: the main window's script commands. Script sources open in script windows,
// one window per file (opening a file again brings its window forward); "Compile" (F8) saves
// and compiles the active script and lists the outcome in the Output pane, whose error lines
// lead back to their script line on a double-click; "Compile all" compiles every script of the
// game's list on a worker thread behind a progress dialog, after offering to save the edited
// scripts; "Create new game", "New room" and "New empty script" make new work from the template
// game and the script templates; "View syntax tree" and "Convert script" parse a source and
// write it back as source, the first in the game's language for reading, the second as a
// C++-syntax file beside a Lisp-syntax one. The script windows' "Add as" commands add words to
// the parser vocabulary here.
//
// The commands reach the window only through ScriptCommandContext, so they can be driven
// without a main window; dialogs run through its `exec`, which tests replace to fill in the
// fields and accept.

#include <QList>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app/documents/EditorContext.h"

class QDialog;
class QWidget;

namespace wf {
struct NewScript;
}

namespace wf::app {

class ScriptTextWindow;
class ScriptWindow;

/// What the script commands use of the window around them.
struct ScriptCommandContext {
    explicit ScriptCommandContext(EditorContext services, QWidget* parentWindow = nullptr)
        : editor(std::move(services)), parent(parentWindow) {}

    /// The open game's map, the prompter, the user's options and the class browser.
    EditorContext editor;
    /// The window the dialogs are centred on.
    QWidget* parent = nullptr;
    /// Whether a game is open (none when not set).
    std::function<bool()> gameOpen;
    /// Opens a game folder; false when nothing was opened (not set: nothing is opened).
    std::function<bool(const QString& folder)> openGame;
    /// Appends a line to the Output pane.
    std::function<void(const QString&)> report;
    /// Empties the Output pane.
    std::function<void()> clearOutput;
    /// Shows a new window as a tab.
    std::function<void(QWidget*)> addWindow;
    /// The widget of the active tab (null when none).
    std::function<QWidget*()> activeWindow;
    /// The widgets of every tab.
    std::function<QList<QWidget*>()> windows;
    /// Brings a tab forward.
    std::function<void(QWidget*)> activate;
    /// Runs a dialog modally and returns its result (QDialog::exec when not set).
    std::function<int(QDialog&)> exec;
    /// Gives a new script window the commands of the tools above the script folder.
    std::function<void(ScriptWindow&)> attachTools;
};

/// The script commands of the main window.
class ScriptCommands : public QObject {
    Q_OBJECT
  public:
    explicit ScriptCommands(ScriptCommandContext context, QObject* parent = nullptr);

    /// Replaces how dialogs are run (tests fill in the fields and accept).
    void SetDialogRunner(std::function<int(QDialog&)> exec) { context_.exec = std::move(exec); }
    /// Runs a dialog as the commands' own dialogs run (through the dialog runner when set).
    int RunDialog(QDialog& dialog) { return Exec(dialog); }

    /// "Compile &all": every script of game.ini's Script section, in list order.
    void OnCompileAll();
    /// "Create new &game": the new-game dialog; the new game is opened afterwards.
    void OnCreateNewGame();
    /// "&Room": the new-room dialog; the room's source is written and opened.
    void OnNewRoom();
    /// "Empty &script": the new-script dialog; the script's source is written and opened.
    void OnNewScript();
    /// "View syntax &tree" on the active source window, or on a source the user chooses.
    void OnViewSyntaxTree();
    /// "Convert script" on the active source window, or on a source the user chooses.
    void OnConvertScript();
    /// "&Compile" (F8): saves and compiles the active script window's script.
    void OnCompile();
    /// Saves and compiles the script of a window; its outcome goes to the Output pane. True
    /// when it compiled and was stored.
    bool Compile(ScriptWindow& window);
    /// A line of the Output pane was double-clicked: an error line opens its script there.
    void OnOutputLineActivated(const QString& line);
    /// Opens a script source in its window (or brings that window forward) and selects 1-based
    /// line `line`; null when the file cannot be opened.
    ScriptWindow* GoToScriptLine(const std::filesystem::path& file, int line);
    /// Back to where the last Go to definition left (Alt+Left).
    void GoBack();
    /// Adds a word to the parser vocabulary with its word-class bits and saves it.
    bool AddWord(const QString& word, int classBits);
    /// Adds `word` as a synonym of `existing` and saves the vocabulary.
    bool AddSynonym(const QString& word, const QString& existing);

    /// Parses a source and shows it written back in the game's language; on a parse failure
    /// the Output pane gets the error line. Returns the window (null on failure).
    ScriptTextWindow* ViewSyntaxTree(const std::filesystem::path& source);
    /// Converts a Lisp-syntax source of a C++-syntax game into a ".scp" file beside it,
    /// records the script as C++ syntax and shows the new file. Returns its window (null when
    /// nothing was converted; the Output pane says why).
    ScriptWindow* ConvertScript(const std::filesystem::path& source);
    /// Opens a script source in a script window, or brings forward the one that has it; null
    /// after a note in the Output pane when it cannot be read.
    ScriptWindow* OpenSource(const std::filesystem::path& source);
    /// The open script window of a file (null when none).
    ScriptWindow* FindSourceWindow(const std::filesystem::path& source);
    /// Writes a new script's source, records it in game.ini and opens it; false after a
    /// warning when it could not be written.
    bool FinishNewScript(const wf::NewScript& script);

  private:
    int Exec(QDialog& dialog);
    void Report(const QString& line);
    bool GameOpen() const;
    /// The user's options (the defaults when the context has none).
    const wf::AppSettings& Settings() const;
    bool AllowBraceSyntax() const;
    /// The source of the active source window, or one the user picks in the game's src folder.
    std::filesystem::path ChosenSource(const QString& title);
    /// Wires a new script window's editor to the commands and the class browser.
    void Attach(ScriptWindow& window);
    /// Gives a script window's editor the class browser's answers (hover, definition,
    /// completion, parameter tip).
    void AttachSymbols(ScriptWindow& window);
    /// Offers to save edited script windows; false when the user cancelled.
    bool SaveEditedScripts();
    QList<ScriptWindow*> ScriptWindows();

    ScriptCommandContext context_;
    /// Where each Go to definition left from: file and 1-based line.
    std::vector<std::pair<std::filesystem::path, int>> backStack_;
};

}  // namespace wf::app
