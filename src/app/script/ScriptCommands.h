#pragma once
// ScriptCommands: the main window's script commands. "Compile all" compiles every script of the
// game's list on a worker thread behind a progress dialog; "Create new game", "New room" and
// "New empty script" make new work from the template game and the script templates; "View
// syntax tree" and "Convert script" parse a source and write it back as source, the first in
// the game's language for reading, the second as a C++-syntax file beside a Lisp-syntax one.
//
// The commands reach the window only through ScriptCommandContext, so they can be driven
// without a main window; dialogs run through its `exec`, which tests replace to fill in the
// fields and accept.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

class QDialog;
class QWidget;

namespace wf {
struct NewScript;
}

namespace wf::app {

class Application;
class ScriptTextWindow;

/// What the script commands use of the window around them.
struct ScriptCommandContext {
    explicit ScriptCommandContext(Application& application, QWidget* parentWindow = nullptr)
        : app(application), parent(parentWindow) {}

    Application& app;
    /// The window the dialogs are centred on.
    QWidget* parent = nullptr;
    /// Appends a line to the Output pane.
    std::function<void(const QString&)> report;
    /// Empties the Output pane.
    std::function<void()> clearOutput;
    /// Shows a new window as a tab.
    std::function<void(QWidget*)> addWindow;
    /// The widget of the active tab (null when none).
    std::function<QWidget*()> activeWindow;
    /// Runs a dialog modally and returns its result (QDialog::exec when not set).
    std::function<int(QDialog&)> exec;
};

/// The script commands of the main window.
class ScriptCommands : public QObject {
    Q_OBJECT
  public:
    explicit ScriptCommands(ScriptCommandContext context, QObject* parent = nullptr);

    /// Replaces how dialogs are run (tests fill in the fields and accept).
    void SetDialogRunner(std::function<int(QDialog&)> exec) { context_.exec = std::move(exec); }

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

    /// Parses a source and shows it written back in the game's language; on a parse failure
    /// the Output pane gets the error line. Returns the window (null on failure).
    ScriptTextWindow* ViewSyntaxTree(const std::filesystem::path& source);
    /// Converts a Lisp-syntax source of a C++-syntax game into a ".scp" file beside it,
    /// records the script as C++ syntax and shows the new file. Returns its window (null when
    /// nothing was converted; the Output pane says why).
    ScriptTextWindow* ConvertScript(const std::filesystem::path& source);
    /// Shows a script source in a text window that offers the source commands.
    ScriptTextWindow* OpenSource(const std::filesystem::path& source);
    /// Puts View syntax tree (and, for a Lisp-syntax source, Convert script) into a source
    /// window's context menu; a window that shows no source, or has them already, is left.
    void OfferSourceCommands(ScriptTextWindow& window);
    /// Writes a new script's source, records it in game.ini and opens it; false after a
    /// warning when it could not be written.
    bool FinishNewScript(const wf::NewScript& script);

  private:
    int Exec(QDialog& dialog);
    void Report(const QString& line);
    /// The source of the active source window, or one the user picks in the game's src folder.
    std::filesystem::path ChosenSource(const QString& title);

    ScriptCommandContext context_;
};

}  // namespace wf::app
