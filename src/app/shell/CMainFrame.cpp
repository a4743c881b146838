/*
 * Builds the main window: a tabbed MDI area for documents, an Output dock, a hidden Toolbox dock,
 * and menus and a toolbar. Most commands hand the application's map and prompter, and the list's
 * current selection, to free functions. While a game is open, its resource list lives in one
 * maximised subwindow, the explorer. ShowGame and HideGame create and remove it, and closing it by
 * hand closes the game. Commands collected in gameActions_ are enabled only while the application
 * has a game, refreshed on each gameChanged.
 */
#include "app/shell/CMainFrame.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/documents/CResourceDoc.h"
#include "app/documents/CResourceView.h"
#include "app/documents/EditorWindows.h"
#include "app/resources/CResourceListDoc.h"
#include "app/resources/CResourceManagerFrame.h"
#include "app/resources/CResourceManagerView.h"
#include "app/resources/EditorTable.h"
#include "app/resources/GamePropertiesDialog.h"
#include "app/resources/ResourceCommands.h"
#include "app/resources/ResourceFileCommands.h"
#include "app/resources/SaveDialog.h"
#include "app/script/ScriptViews.h"
#include "app/shell/CApplication.h"
#include "app/shell/GameRunner.h"
#include "app/shell/PreferencesDialog.h"
#include "app/shell/ProcessLauncher.h"
#include "app/shell/Prompter.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
// Created on first use and shared by every frame; OnRunGame uses it when launcher_ is null.
ProcessLauncher& DefaultLauncher() {
    static ProcessLauncher launcher;
    return launcher;
}
}  // namespace

CMainFrame::CMainFrame(CApplication& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setWindowTitle("Wrenfield");
    resize(1100, 750);
    mdi_ = new QMdiArea(this);
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    mdi_->setTabsMovable(true);
    mdi_->setDocumentMode(true);
    setCentralWidget(mdi_);

    output_ = new QListWidget(this);
    auto* outputDock = new QDockWidget("Output", this);
    // QMainWindow::saveState needs object names to record docks and toolbars.
    outputDock->setObjectName("Output");
    outputDock->setWidget(output_);
    addDockWidget(Qt::BottomDockWidgetArea, outputDock);

    auto* toolbox = new QDockWidget("Toolbox", this);
    toolbox->setObjectName("Toolbox");
    toolbox->setWidget(new QWidget(toolbox));
    addDockWidget(Qt::LeftDockWidgetArea, toolbox);
    // Docked but hidden from the start; its content is an empty widget.
    toolbox->hide();

    browseStatus_ = new QLabel(this);
    statusBar()->addPermanentWidget(browseStatus_);
    statusBar()->showMessage("Ready");

    CreateActions();
    // window is null when no subwindow is active; the status line then clears.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* view = window ? ActiveResourceView(window->widget()) : nullptr)
            statusBar()->showMessage(view->statusTip());
        else
            statusBar()->clearMessage();
    });
    connect(&app_, &CApplication::recentGamesChanged, this, &CMainFrame::UpdateRecentMenu);
    connect(&app_, &CApplication::gameChanged, this, &CMainFrame::UpdateCommandState);
    // Both signals fire only on change, so the menu and command states are set once here for the
    // starting state.
    UpdateRecentMenu();
    UpdateCommandState();
}

CMainFrame::~CMainFrame() {
    // Closing the tabs while the window is torn down must not reach this half-destroyed frame.
    disconnect(mdi_, nullptr, this, nullptr);
    // The game's window goes down with the frame; that is not the user closing the game.
    explorerWindow_ = nullptr;
    // The explorer widget goes with its subwindow, so its pointer is dropped too.
    explorer_ = nullptr;
}

void CMainFrame::CreateActions() {
    QToolBar* toolbar = addToolBar("Main toolbar");
    toolbar->setObjectName("Main toolbar");

    QMenu* file = menuBar()->addMenu("&File");
    QMenu* newMenu = file->addMenu("&New");
    // Each pair is a menu label and the resource type number passed to the editor functions; an
    // item is disabled when no editor exists for its type.
    const std::pair<const char*, int> newItems[] = {
        {"&View", 0}, {"&Pic", 1}, {"&Font", 7}, {"&Cursor", 8}, {"&Text", 3}};
    for (const auto& [name, type] : newItems) {
        QAction* item = newMenu->addAction(
            name, this, [this, type = type] { OpenNewResourceEditor(*this, type); });
        item->setEnabled(HasNewResourceEditor(type));
    }
    newMenu->addAction("Font from a system f&ont...", this,
                       [this] { OpenFontFromSystemFont(*this); });
    // Room and Empty script have no handler and stay disabled.
    newMenu->addAction("&Room")->setEnabled(false);
    newMenu->addAction("Empty &script")->setEnabled(false);
    QAction* open = file->addAction("&Open game", this, &CMainFrame::OnOpenGame);
    open->setShortcut(QKeySequence("Ctrl+O"));
    toolbar->addAction(open);
    // Save and Save as act on the active tab's resource view, not on the game.
    QAction* save = file->addAction("&Save", this, [this] { OnSave(false); });
    save->setShortcut(QKeySequence("Ctrl+S"));
    file->addAction("Save &as", this, [this] { OnSave(true); });
    file->addSeparator();
    recentMenu_ = file->addMenu("Recent games");
    QAction* close = file->addAction("Close game", this, &CMainFrame::OnCloseGame);
    // Only actions listed in gameActions_ follow the open game; the others, such as Save, Open
    // resource and Run game, stay enabled without one.
    gameActions_.push_back(close);
    file->addSeparator();
    QAction* add = file->addAction("Add resource", this, &CMainFrame::OnAddResource);
    gameActions_.push_back(add);
    file->addAction("Open &resource", this, &CMainFrame::OnOpenResourceFile);
    QAction* exportFile =
        file->addAction("&Export as resource", this, &CMainFrame::OnExportResources);
    QAction* exportBitmap =
        file->addAction("Export as encoded &bitmap", this, &CMainFrame::OnExportEncodedBitmap);
    gameActions_.insert(gameActions_.end(), {exportFile, exportBitmap});
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* del = edit->addAction("&Delete", this, &CMainFrame::OnDelete);
    del->setShortcut(QKeySequence::Delete);
    // With this context the Delete key fires only while the focus is inside a widget holding the
    // action. ShowGame adds it to the explorer, so the key works in the resource list.
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* rename = edit->addAction("Rename", this, &CMainFrame::OnRename);
    rename->setShortcut(QKeySequence("F2"));
    rename->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    gameActions_.insert(gameActions_.end(), {del, rename});

    QMenu* view = menuBar()->addMenu("&View");
    QAction* details = view->addAction("&Details", this, [this] {
        if (explorer_) explorer_->SetThumbnailMode(false);
    });
    QAction* thumbs = view->addAction("&Thumbnail", this, [this] {
        if (explorer_) explorer_->SetThumbnailMode(true);
    });
    gameActions_.insert(gameActions_.end(), {details, thumbs});
    toolbar->addSeparator();
    toolbar->addAction(details);
    toolbar->addAction(thumbs);

    QMenu* tools = menuBar()->addMenu("&Tools");
    QAction* rebuild = tools->addAction("&Rebuild resources", this, &CMainFrame::OnRebuild);
    gameActions_.push_back(rebuild);
    tools->addAction("&Preferences", this, &CMainFrame::OnPreferences);

    QMenu* game = menuBar()->addMenu("&Game");
    QAction* run = game->addAction("Run &game", this, &CMainFrame::OnRunGame);
    run->setShortcut(QKeySequence("F5"));
    QAction* properties = game->addAction("&Properties", this, &CMainFrame::OnGameProperties);
    gameActions_.push_back(properties);
    toolbar->addSeparator();
    toolbar->addAction(run);

    QMenu* script = menuBar()->addMenu("&Script");
    // Always disabled; they have no handler.
    script->addAction("Compile &all")->setEnabled(false);
    script->addAction("Class hierarchy")->setEnabled(false);
    script->addSeparator();
    // Both act on the first selected resource of the list; see OnScriptView.
    script->addAction("View &script resource", this, [this] { OnScriptView(false); });
    script->addAction("&Disassemble", this, [this] { OnScriptView(true); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&About Wrenfield", this, [this] {
        app_.Prompts().Inform("Wrenfield\nA development environment for SCI0 adventure games.");
    });

    // The list's context menu reuses the same action objects, so their enabled state and handlers
    // are shared with the menu bar.
    listMenu_ = new QMenu(this);
    listMenu_->addAction(del);
    listMenu_->addAction(rename);
    listMenu_->addAction(exportFile);
    listMenu_->addAction(exportBitmap);
    listMenu_->addSeparator();
    listMenu_->addAction(details);
    listMenu_->addAction(thumbs);
}

void CMainFrame::UpdateRecentMenu() {
    recentMenu_->clear();
    int index = 1;
    for (const QString& folder : app_.RecentGames()) {
        // Entries are numbered from 1 as mnemonics, newest first. Each folder is copied into its
        // lambda, so a later change to the list does not change what an item opens.
        recentMenu_->addAction(QString("&%1 %2").arg(index++).arg(folder), this,
                               [this, folder] { app_.OpenGame(folder); });
    }
    // An empty list leaves the submenu present but disabled.
    recentMenu_->setEnabled(!app_.RecentGames().isEmpty());
}

void CMainFrame::UpdateCommandState() {
    bool open = app_.Doc() != nullptr;
    for (QAction* action : gameActions_) action->setEnabled(open);
}

void CMainFrame::ShowGame(CResourceListDoc& doc) {
    // At most one explorer exists; any previous one is removed first.
    HideGame();
    explorer_ = new CResourceManagerFrame(doc);
    explorer_->SetContextMenu(listMenu_);
    // The list commands (Delete, Rename) act on the list that has the focus.
    for (QAction* action : listMenu_->actions()) explorer_->addAction(action);
    connect(explorer_, &CResourceManagerFrame::openRequested, this, &CMainFrame::OnOpenResource);
    connect(explorer_, &CResourceManagerFrame::filesDropped, this, &CMainFrame::OnFilesDropped);
    explorerWindow_ = AddDocument(explorer_);
    explorerWindow_->setWindowTitle(doc.Title());
    // The tab title follows the document's title changes.
    connect(&doc, &CResourceListDoc::titleChanged, explorerWindow_, &QWidget::setWindowTitle);
    // The window is captured so that a destroyed signal from an explorer already let go is
    // ignored; HideGame and the destructor null explorerWindow_ first. Only the user closing the
    // current explorer tab reaches CloseGame.
    connect(explorerWindow_, &QObject::destroyed, this, [this, window = explorerWindow_] {
        if (explorerWindow_ != window) return;
        // The user closed the game's window: that closes the game.
        explorerWindow_ = nullptr;
        explorer_ = nullptr;
        app_.CloseGame();
    });
    explorerWindow_->showMaximized();
    UpdateCommandState();
}

void CMainFrame::HideGame() {
    if (!explorerWindow_) return;
    // explorerWindow_ is cleared before the delete, so the destroyed handler returns early and
    // does not call CloseGame again.
    QMdiSubWindow* window = explorerWindow_;
    explorerWindow_ = nullptr;
    explorer_ = nullptr;
    mdi_->removeSubWindow(window);
    delete window;
}

QMdiSubWindow* CMainFrame::AddDocument(QWidget* widget) {
    QMdiSubWindow* window = mdi_->addSubWindow(widget);
    // Closing the tab deletes the subwindow and the widget inside it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(widget->windowTitle());
    window->show();
    return window;
}

bool CMainFrame::CloseAllDocuments() {
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        // The explorer is skipped; it closes with the game.
        if (window == explorerWindow_) continue;
        // close() returns false when the widget ignores the close event, e.g. a script window
        // whose save question was cancelled; windows already closed stay closed.
        if (!window->close()) return false;
    }
    return true;
}

void CMainFrame::OnOpenGame() {
    QString path = QFileDialog::getOpenFileName(this, "Open game", {}, "Wrenfield Files (*.map)");
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) app_.OpenGame(path);
}

void CMainFrame::OnCloseGame() {
    app_.CloseGame();
}

void CMainFrame::OnRebuild() {
    if (app_.Doc()) RebuildResources(app_.Map(), app_.Prompts());
}

void CMainFrame::OnPreferences() {
    PreferencesDialog dialog(app_.Settings(), this);
    // Only the SCI01 compatibility setting is pushed to the map here, and only on accept.
    if (dialog.exec() == QDialog::Accepted)
        app_.Map().SetSci01Compat(app_.Settings().sci01Compat != 0);
}

void CMainFrame::OnRunGame() {
    // A launcher set on the frame takes precedence over the shared default.
    RunGame(app_.Map(), app_.Prompts(), launcher_ ? *launcher_ : DefaultLauncher());
}

void CMainFrame::OnGameProperties() {
    if (!app_.Doc()) return;
    GamePropertiesDialog dialog(app_.Map(), this);
    if (dialog.exec() == QDialog::Accepted) dialog.Apply(app_);
}

void CMainFrame::OnDelete() {
    if (!explorer_ || !explorer_->CurrentView()) return;
    // Acts on the selection of the list view that is current in the explorer.
    DeleteResources(app_.Map(), app_.Prompts(), explorer_->CurrentView()->SelectedBlobs());
}

void CMainFrame::OnRename() {
    if (explorer_ && explorer_->CurrentView()) explorer_->CurrentView()->BeginRename();
}

void CMainFrame::OnOpenResource(const wf::ResourceBlob& blob) {
    OpenResourceEditor(*this, app_.Prompts(), blob);
}

void CMainFrame::OnScriptView(bool disassemble) {
    std::vector<wf::ResourceBlob> blobs;
    if (explorer_ && explorer_->CurrentView()) blobs = explorer_->CurrentView()->SelectedBlobs();
    // Only the first selected blob is used, and it must be a script; otherwise a hint shows in the
    // status bar for 5000 ms.
    if (blobs.empty() || blobs.front().type != static_cast<int>(wf::ResourceType::Script)) {
        statusBar()->showMessage("Select a script in the resource list first.", 5000);
        return;
    }
    if (disassemble)
        ShowScriptDisassembly(*this, blobs.front().number);
    else
        ShowScriptResource(*this, blobs.front());
}

void CMainFrame::OnSave(bool saveAs) {
    QMdiSubWindow* window = mdi_->activeSubWindow();
    // Does nothing when the active tab is not a resource view, including when no tab is active.
    if (CResourceView* view = window ? ActiveResourceView(window->widget()) : nullptr)
        view->Doc().Save(saveAs);
}

namespace {
// Qt file-dialog filters separated by ";;"; the first is the one chosen at the start.
constexpr const char* kResourceFilter =
    "All resources (pic.* view.* vocab.* font.* cursor.* text.* sound.* patch.* script.*);;"
    "Pics (pic.*);;Views (view.*);;Vocabs (vocab.*);;Fonts (font.*);;Cursors (cursor.*);;"
    "Texts (text.*);;Sounds (sound.*);;Patches (patch.*);;Scripts (script.*);;All files (*)";
}  // namespace

// number and package come in as the proposed values and change only when the dialog is accepted;
// the resource type is not used.
bool CMainFrame::ChooseSaveNumbers(int, int& number, int& package) {
    SaveDialog dialog(app_.Prompts(), number, package, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    number = dialog.Number();
    package = dialog.Package();
    return true;
}

void CMainFrame::OnAddResource() {
    if (!app_.Doc()) return;
    QString path = QFileDialog::getOpenFileName(this, "Add resource", {}, kResourceFilter);
    if (path.isEmpty()) return;
    AddResourceFile(app_.Map(), app_.Prompts(), path.toStdString(),
                    [this](int type, int& n, int& p) { return ChooseSaveNumbers(type, n, p); });
}

void CMainFrame::OnOpenResourceFile() {
    QString path = QFileDialog::getOpenFileName(this, "Open resource", {}, kResourceFilter);
    if (path.isEmpty()) return;
    wf::ResourceBlob blob;
    // A read failure is reported as an error opening the file.
    if (wf::Result r = wf::ReadResourceFile(path.toStdString(), 1, wf::kAnyNumber, blob); !r) {
        ReportFileError(app_.Prompts(), r, path.toStdString(), true);
        return;
    }
    // The resource read from the file opens in an editor, like one chosen from the list.
    OnOpenResource(blob);
}

void CMainFrame::OnExportResources() {
    if (!explorer_ || !explorer_->CurrentView()) return;
    std::vector<wf::ResourceBlob> blobs = explorer_->CurrentView()->SelectedBlobs();
    // One blob gets a save dialog proposing its standard file name and a filter for its type;
    // several get a folder to write each one into; none does nothing.
    if (blobs.size() == 1) {
        const wf::ResourceBlob& blob = blobs.front();
        QString name = QString::fromStdString(wf::ResourceFileName(blob.type, blob.number));
        QString filter = QString("%1 resources (%2.*);;All files (*)")
                             .arg(wf::TypeName(blob.type), wf::TypeLowerName(blob.type));
        QString path = QFileDialog::getSaveFileName(this, "Export as resource", name, filter);
        if (!path.isEmpty()) ExportResourceFile(app_.Prompts(), blob, path.toStdString());
    } else if (blobs.size() > 1) {
        QString folder = QFileDialog::getExistingDirectory(
            this, "Please choose a folder where you would like to export the resources.");
        if (!folder.isEmpty()) ExportResourcesToFolder(app_.Prompts(), blobs, folder.toStdString());
    }
}

void CMainFrame::OnExportEncodedBitmap() {
    if (!explorer_ || !explorer_->CurrentView()) return;
    std::vector<wf::ResourceBlob> blobs = explorer_->CurrentView()->SelectedBlobs();
    // Only the first selected blob is exported, named after it with .bmp by default.
    if (blobs.empty()) return;
    const wf::ResourceBlob& blob = blobs.front();
    QString path = QFileDialog::getSaveFileName(this, "Export as encoded bitmap",
                                                QString::fromStdString(blob.name) + ".bmp",
                                                "Bitmaps (*.bmp);;All files (*)");
    if (!path.isEmpty()) ExportEncodedBitmap(app_.Prompts(), blob, path.toStdString());
}

void CMainFrame::OnFilesDropped(const QStringList& paths) {
    // Drops are ignored while no game is open.
    if (!app_.Doc()) return;
    std::vector<std::filesystem::path> files;
    for (const QString& path : paths) files.emplace_back(path.toStdString());
    // Dropped files go through the same number-choosing dialog as Add resource.
    AddDroppedFiles(app_.Map(), app_.Prompts(), files,
                    [this](int type, int& n, int& p) { return ChooseSaveNumbers(type, n, p); });
}

}  // namespace wf::app
