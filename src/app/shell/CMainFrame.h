#pragma once
// CMainFrame: the main window. Tabbed documents in an MDI area, the menus and toolbars, the
// Output and Toolbox panes, and the commands that no single editor owns.

#include <QMainWindow>
#include <vector>

#include "core/resources/ResourceBlob.h"

class QListWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace wf::app {

class CApplication;
class CResourceListDoc;
class CResourceManagerFrame;
class ProcessLauncher;

/// The main window.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit CMainFrame(CApplication& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// Shows the open game's resource-list window.
    void ShowGame(CResourceListDoc& doc);
    /// Removes the resource-list window (the game is closing).
    void HideGame();
    /// The resource-list window of the open game (null when none).
    CResourceManagerFrame* Explorer() { return explorer_; }
    /// Closes every editor window; false when one of them refused.
    bool CloseAllDocuments();
    /// Adds a tabbed document window.
    QMdiSubWindow* AddDocument(QWidget* widget);
    QMdiArea* MdiArea() { return mdi_; }
    /// The application object.
    CApplication& App() { return app_; }
    /// Replaces what starts programs (tests record instead).
    void SetLauncher(ProcessLauncher* launcher) { launcher_ = launcher; }

    // Commands.
    void OnOpenGame();
    void OnCloseGame();
    void OnRebuild();
    void OnPreferences();
    void OnRunGame();
    void OnGameProperties();
    void OnDelete();
    void OnRename();
    void OnOpenResource(const wf::ResourceBlob& blob);
    /// "View &script resource" (the summary) or "&Disassemble" of the selected script.
    void OnScriptView(bool disassemble);
    /// "&Save" and "Save &as" of the active editor.
    void OnSave(bool saveAs);
    void OnAddResource();
    void OnOpenResourceFile();
    void OnExportResources();
    void OnExportEncodedBitmap();
    void OnFilesDropped(const QStringList& paths);
    /// Asks for the number and package a resource is saved as (the Save dialog).
    bool ChooseSaveNumbers(int type, int& number, int& package);

  private:
    void CreateActions();
    void UpdateRecentMenu();
    void UpdateCommandState();

    CApplication& app_;
    QMdiArea* mdi_;
    QListWidget* output_;
    QLabel* browseStatus_;
    QMenu* recentMenu_ = nullptr;
    QMenu* listMenu_ = nullptr;
    std::vector<QAction*> gameActions_;
    CResourceManagerFrame* explorer_ = nullptr;
    QMdiSubWindow* explorerWindow_ = nullptr;
    ProcessLauncher* launcher_ = nullptr;
};

}  // namespace wf::app
