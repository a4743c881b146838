#pragma once
// MainWindow: the main window. Tabbed documents in an MDI area, the menus and toolbars, the
// Output and Toolbox panes, and the commands that no single editor owns.

#include <QMainWindow>
#include <vector>

#include "app/documents/EditorContext.h"
#include "core/resources/ResourceBlob.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace wf::app {

class Application;
class GameDocument;
class ResourceBrowser;
class ProcessLauncher;
class OutputPane;
class ScriptCommands;
class DecompileCommands;

/// The main window.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Application& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Shows the open game's resource-list window.
    void ShowGame(GameDocument& doc);
    /// Removes the resource-list window (the game is closing).
    void HideGame();
    /// The resource-list window of the open game (null when none).
    ResourceBrowser* Browser() { return browser_; }
    /// Closes every editor window; false when one of them refused.
    bool CloseAllDocuments();
    /// Adds a tabbed document window.
    QMdiSubWindow* AddDocument(QWidget* widget);
    QMdiArea* MdiArea() { return mdi_; }
    /// The application object.
    Application& App() { return app_; }
    /// The Output pane. Windows report what the user should be able to read back through it
    /// (or through Report(), or EditorContext::Report()).
    OutputPane& Output() { return *output_; }
    /// Appends a message to the Output pane, one line per line of text, and shows its first
    /// line in the status line for a moment.
    void Report(const QString& text);
    /// The folder the file dialogs start in: the open game's, else the last game's.
    QString DialogFolder() const;
    /// The script commands (compile all, new game, room and script, syntax tree, convert).
    ScriptCommands& Scripts() { return *scriptCommands_; }
    /// The decompile commands (a script resource, the whole game).
    DecompileCommands& Decompiles() { return *decompileCommands_; }
    /// Replaces what starts programs (tests record instead).
    void SetLauncher(ProcessLauncher* launcher) { launcher_ = launcher; }

    // Commands.
    void OnOpenGame();
    /// Closes the game after the editors agreed to close (each asks about unsaved work).
    void OnCloseGame();
    void OnRebuild();
    void OnPreferences();
    void OnRunGame();
    void OnGameProperties();
    /// Deletes or renames the chosen rows of the resource list (its Del and F2).
    void OnDelete();
    void OnRename();
    /// Edit > Delete and Edit > Rename: act on the active tab.
    void OnEditDelete();
    void OnEditRename();
    /// Opens a resource in its type's editor window, or brings forward the window that already
    /// edits that version; says why when the resource cannot be edited.
    void OnOpenResource(const wf::ResourceBlob& blob);
    /// Opens a new resource of a type in its editor window (File > New).
    void OnNewResource(wf::ResourceType type);
    /// Asks for a system font and opens a new font made from it.
    void OnNewFontFromSystemFont();
    /// "View &script resource" (the summary) or "&Disassemble" of the open script (in the active
    /// script window), or else of the script selected in the resource list.
    void OnScriptView(bool disassemble);
    /// "Decompile" of the script selected in the resource list.
    void OnDecompileScript();
    /// "Class hierarchy": the class hierarchy dialog on the browser's current snapshot.
    void OnClassHierarchy();
    /// "Room e&xplorer" (Ctrl+F11): the map of the game's rooms.
    void OnRoomExplorer();
    /// Double-click on the "Browse info status" pane: while it shows errors, they go to the
    /// Output pane.
    void ShowBrowseErrors();
    /// The "Browse info status" pane (tests read it).
    QLabel* BrowseStatusPane() { return browseStatus_; }
    /// Opens a resource of the open game by a name like "pic.001" in its editor (the command
    /// line's second argument); false after a note in the Output pane when it cannot.
    bool OpenResourceByName(const QString& name);
    /// Adds an editor window as a tab and shows its status line (null: nothing).
    void AddEditorWindow(QWidget* window);
    /// What the editor windows are made with: the game's map, the prompter, the status line.
    EditorContext EditorServices();
    /// "&Save" and "Save &as" of the active editor.
    void OnSave(bool saveAs);
    void OnAddResource();
    void OnOpenResourceFile();
    void OnExportResources();
    void OnExportEncodedBitmap();
    void OnFilesDropped(const QStringList& paths);
    /// Asks for the number and package a resource is saved as (the Save dialog).
    bool ChooseSaveNumbers(wf::ResourceType type, int& number, int& package);

  protected:
    /// Every way out of the application asks the editors about unsaved work first.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateActions();
    void UpdateTitle();
    void UpdateGameStatus();
    void UpdateRecentMenu();
    void UpdateCommandState();

    Application& app_;
    QMdiArea* mdi_;
    OutputPane* output_;
    QLabel* browseStatus_;
    QLabel* gameStatus_;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* listMenu_ = nullptr;
    std::vector<QAction*> gameActions_;
    ResourceBrowser* browser_ = nullptr;
    QMdiSubWindow* browserWindow_ = nullptr;
    ProcessLauncher* launcher_ = nullptr;
    ScriptCommands* scriptCommands_ = nullptr;
    DecompileCommands* decompileCommands_ = nullptr;
    QAction* classHierarchy_ = nullptr;
};

}  // namespace wf::app
