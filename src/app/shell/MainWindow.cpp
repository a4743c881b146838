#include "app/shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include "app/base/Prompter.h"
#include "app/documents/ResourceDocument.h"
#include "app/documents/ResourceWindow.h"
#include "app/documents/SaveDialog.h"
#include "app/help/HelpWindow.h"
#include "app/raster/QtGlyphSource.h"
#include "app/raster/RasterDocument.h"
#include "app/raster/RasterWindow.h"
#include "app/resources/GameDocument.h"
#include "app/resources/GameIni.h"
#include "app/resources/ResourceBrowser.h"
#include "app/resources/ResourceCommands.h"
#include "app/resources/ResourceFileCommands.h"
#include "app/resources/ResourceTypeList.h"
#include "app/resources/ResourceTypeRegistry.h"
#include "app/rooms/RoomTools.h"
#include "app/script/BrowseInfo.h"
#include "app/script/ClassHierarchyDialog.h"
#include "app/script/DecompileCommands.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptViews.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/GamePropertiesDialog.h"
#include "app/shell/GameRunner.h"
#include "app/shell/OutputPane.h"
#include "app/shell/PreferencesDialog.h"
#include "app/shell/ProcessLauncher.h"
#include "app/shell/RoomTools.h"
#include "core/resources/GameFolder.h"
#include "core/resources/GamePath.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
// How long a short note stays in the status line.
constexpr int kStatusNoteMilliseconds = 5000;
// The first window covers this share of the screen; later runs restore the last geometry.
constexpr double kFirstWindowShare = 0.8;
// Settings keys for the window's geometry and its dock and toolbar state. closeEvent writes them
// and the constructor reads them.
constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kStateKey = "Window/State";

// A single launcher, built on first use. OnRunGame uses it whenever launcher_ is null.
ProcessLauncher& DefaultLauncher() {
    static ProcessLauncher launcher;
    return launcher;
}
}  // namespace

MainWindow::MainWindow(Application& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName("MainWindow");
    // Tabbed view with closable, movable tabs. Each open document is one tab.
    mdi_ = new QMdiArea(this);
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    mdi_->setTabsMovable(true);
    mdi_->setDocumentMode(true);
    setCentralWidget(mdi_);

    output_ = new OutputPane(this);
    auto* outputDock = new QDockWidget("Output", this);
    // saveState and restoreState match docks and toolbars by object name, so the dock and the
    // toolbar both get one.
    outputDock->setObjectName("Output");
    outputDock->setWidget(output_);
    addDockWidget(Qt::BottomDockWidgetArea, outputDock);

    gameStatus_ = new QLabel(this);
    gameStatus_->setObjectName("GameStatus");
    statusBar()->addPermanentWidget(gameStatus_);
    browseStatus_ = new QLabel(this);
    browseStatus_->setObjectName("BrowseInfoStatus");
    browseStatus_->setToolTip("Browse info status");
    // eventFilter turns a double click on this label into ShowBrowseErrors.
    browseStatus_->installEventFilter(this);
    statusBar()->addPermanentWidget(browseStatus_);
    BrowseInfo& browse = app_.Browse();
    // The browse status also drives command state, because Class hierarchy needs a finished build.
    connect(&browse, &BrowseInfo::statusChanged, this, [this](const QString& text) {
        browseStatus_->setText(text);
        UpdateCommandState();
    });
    connect(&browse, &BrowseInfo::message, this, [this](const QString& line) { Report(line); });
    statusBar()->showMessage("Ready");

    ScriptCommandContext scripts{EditorServices(), this};
    scripts.gameOpen = [this] { return app_.Game() != nullptr; };
    scripts.openGame = [this](const QString& folder) { return app_.OpenGame(folder) != nullptr; };
    scripts.report = [this](const QString& line) { output_->Append(line); };
    scripts.clearOutput = [this] { output_->Clear(); };
    scripts.addWindow = [this](QWidget* window) {
        AttachQuickLinks(*this, window);
        AddEditorWindow(window);
    };
    scripts.activeWindow = [this]() -> QWidget* {
        return mdi_->activeSubWindow() ? mdi_->activeSubWindow()->widget() : nullptr;
    };
    scripts.windows = [this] {
        QList<QWidget*> widgets;
        for (QMdiSubWindow* window : mdi_->subWindowList()) widgets << window->widget();
        return widgets;
    };
    scripts.activate = [this](QWidget* widget) {
        for (QMdiSubWindow* window : mdi_->subWindowList())
            if (window->widget() == widget) mdi_->setActiveSubWindow(window);
    };
    scripts.attachTools = [this](ScriptWindow& window) {
        RoomToolsContext rooms;
        rooms.prompter = &app_.Prompts();
        rooms.map = [this]() -> wf::ResourceMap* { return app_.Game() ? &app_.Map() : nullptr; };
        rooms.browse = [this] { return app_.Browse().Current(); };
        rooms.exec = [this](QDialog& dialog) {
            // Room tool dialogs run through scriptCommands_->RunDialog once it exists, and through
            // a plain exec otherwise.
            return scriptCommands_ ? scriptCommands_->RunDialog(dialog) : dialog.exec();
        };
        rooms.allowBraces = app_.AllowBraceSyntax();
        AttachRoomTools(window, std::move(rooms));
    };
    scriptCommands_ = new ScriptCommands(scripts, this);
    decompileCommands_ = new DecompileCommands(std::move(scripts), *scriptCommands_, this);
    CreateActions();
    // A double-clicked output line goes to scriptCommands_ as its text.
    connect(output_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        scriptCommands_->OnOutputLineActivated(item->text());
    });
    // The status line follows the active tab: it shows a resource editor's status tip, and is
    // cleared for any other tab.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* view = window ? ActiveResourceWindow(window->widget()) : nullptr)
            statusBar()->showMessage(view->statusTip());
        else
            statusBar()->clearMessage();
        UpdateCommandState();
        UpdateTitle();
    });
    connect(&app_, &Application::recentGamesChanged, this, &MainWindow::UpdateRecentMenu);
    connect(&app_, &Application::gameChanged, this, [this] {
        UpdateCommandState();
        UpdateTitle();
        UpdateGameStatus();
    });
    // Sets the first state by hand, since none of the signals above has fired yet.
    UpdateRecentMenu();
    UpdateCommandState();
    UpdateTitle();

    QSettings settings;
    // restoreGeometry fails on an empty value, as on the first run. The window then takes
    // kFirstWindowShare of the primary screen's free area, centred. Example: a 1920x1080 area
    // gives 1536x864. Without a screen, a 1280x800 area is used.
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        resize(area.size() * kFirstWindowShare);
        move(area.center() - rect().center());
    }
    // An empty saved state changes nothing.
    restoreState(settings.value(kStateKey).toByteArray());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Any editor that refuses to close cancels the quit, and geometry and state are then not
    // saved. The game tab is not asked; it goes down with the window.
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the double click.
    if (watched == browseStatus_ && event->type() == QEvent::MouseButtonDblClick) {
        ShowBrowseErrors();
        return true;
    }
    // Closing the game's tab closes the game: ask, then let the editors ask about their work.
    if (watched == browserWindow_ && event->type() == QEvent::Close) {
        // With no game open, the question names no game.
        QString name = app_.Game() ? app_.Game()->Name() : QString();
        // The yes/no question comes first and the editors are asked after it. Either refusal
        // ignores the close and keeps the tab.
        if (!app_.Prompts().AskYesNo(QString("Close the game %1?").arg(name).toStdString()) ||
            !CloseAllDocuments()) {
            event->ignore();
            return true;
        }
    }
    // An accepted close passes on. Closing deletes the tab (WA_DeleteOnClose), and the destroyed
    // handler from ShowGame then closes the game.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Report(const QString& text) {
    // Multi-line text is split and empty lines are dropped. Example: "A\n\nB" adds A and B to the
    // output, and the status line shows A for kStatusNoteMilliseconds.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) output_->Append(line);
    if (!lines.isEmpty()) statusBar()->showMessage(lines.front(), kStatusNoteMilliseconds);
}

QString MainWindow::DialogFolder() const {
    // Start folder for file dialogs: the open game's folder, else the most recent game, else the
    // home folder.
    if (app_.Map().HasGame()) return QString::fromStdString(app_.Map().Folder().string());
    if (!app_.RecentGames().isEmpty()) return app_.RecentGames().front();
    return QDir::homePath();
}

void MainWindow::UpdateTitle() {
    // As desktop editors do: the active document, the game, the program.
    QStringList parts;
    // The game's own tab adds no part, because the game name follows anyway. Example: an editor
    // titled "pic.001" in game "Quest" gives "pic.001 - Quest - " followed by the program name.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (active && active != browserWindow_ && active->widget() &&
        !active->widget()->windowTitle().isEmpty())
        parts << active->widget()->windowTitle();
    if (GameDocument* game = app_.Game()) parts << game->Name();
    parts << "Wrenfield";
    setWindowTitle(parts.join(" - "));
}

void MainWindow::UpdateGameStatus() {
    // The game label shows the browser's status text, or a fixed note when no game tab exists.
    gameStatus_->setText(browser_ ? browser_->StatusText() : QString("No game open"));
}

MainWindow::~MainWindow() {
    // Closing the tabs while the window is torn down must not reach this half-destroyed window.
    disconnect(mdi_, nullptr, this, nullptr);
    // The game's window goes down with the main window; that is not the user closing the game.
    browserWindow_ = nullptr;
    // With both members null, the destroyed handler from ShowGame sees a different window and
    // returns before CloseGame.
    browser_ = nullptr;
}

void MainWindow::CreateActions() {
    QToolBar* toolbar = addToolBar("Main toolbar");
    toolbar->setObjectName("Main toolbar");

    QMenu* file = menuBar()->addMenu("&File");
    QMenu* newMenu = file->addMenu("&New");
    // One New entry for each resource type with a newLabel. Entries whose type has no openNew stay
    // disabled for good.
    for (const ResourceTypeEntry& entry : ResourceTypeEntries()) {
        if (!entry.newLabel) continue;
        QAction* item = newMenu->addAction(entry.newLabel, this,
                                           [this, type = entry.type] { OnNewResource(type); });
        item->setEnabled(entry.openNew != nullptr);
    }
    newMenu->addAction("Font from a system f&ont...", this, &MainWindow::OnNewFontFromSystemFont);
    QAction* newRoom = newMenu->addAction("&Room", scriptCommands_, &ScriptCommands::OnNewRoom);
    QAction* newScript =
        newMenu->addAction("Empty &script", scriptCommands_, &ScriptCommands::OnNewScript);
    // gameActions_ is enabled only while a game is open. The per-type New entries and the
    // system-font entry are not in it.
    gameActions_.insert(gameActions_.end(), {newRoom, newScript});
    file->addAction("Create new &game", scriptCommands_, &ScriptCommands::OnCreateNewGame);
    QAction* open = file->addAction("&Open game", this, &MainWindow::OnOpenGame);
    open->setShortcut(QKeySequence("Ctrl+O"));
    toolbar->addAction(open);
    // Save and Save as are not game actions; UpdateCommandState enables them from the active tab.
    saveAction_ = file->addAction("&Save", this, [this] { OnSave(false); });
    saveAction_->setShortcut(QKeySequence("Ctrl+S"));
    saveAsAction_ = file->addAction("Save &as", this, [this] { OnSave(true); });
    file->addSeparator();
    // UpdateRecentMenu fills this menu.
    recentMenu_ = file->addMenu("Recent games");
    QAction* close = file->addAction("&Close game", this, &MainWindow::OnCloseGame);
    gameActions_.push_back(close);
    file->addSeparator();
    QAction* add = file->addAction("Add resource", this, &MainWindow::OnAddResource);
    gameActions_.push_back(add);
    // Open resource reads a file from disk, so it works without a game.
    file->addAction("Open &resource", this, &MainWindow::OnOpenResourceFile);
    QAction* exportFile =
        file->addAction("&Export as resource", this, &MainWindow::OnExportResources);
    QAction* exportBitmap =
        file->addAction("Export as encoded &bitmap", this, &MainWindow::OnExportEncodedBitmap);
    gameActions_.insert(gameActions_.end(), {exportFile, exportBitmap});
    file->addSeparator();
    // Through the window's close, so quitting asks about unsaved work like every other way out.
    file->addAction("E&xit", this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    // The Edit commands act on the tab the user is looking at. Their keys belong to the windows
    // themselves (the resource list's Del and F2 below, each editor's own), so a key pressed
    // while the menu bar has the focus never reaches a list hidden behind another tab.
    QMenu* edit = menuBar()->addMenu("&Edit");
    // The key text after the tab is only a label. These two actions carry no shortcut and choose
    // what to act on from the active tab. Edit Delete is not in gameActions_, so it stays enabled.
    edit->addAction("&Delete\tDel", this, &MainWindow::OnEditDelete);
    QAction* editRename = edit->addAction("Rename\tF2", this, &MainWindow::OnEditRename);
    // The real Del and F2 shortcuts. WidgetWithChildrenShortcut fires them only while the focus is
    // inside a widget they were added to, and ShowGame adds them to the browser.
    QAction* del = new QAction("&Delete", this);
    del->setObjectName("deleteResources");
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QAction::triggered, this, &MainWindow::OnDelete);
    QAction* rename = new QAction("Rename", this);
    rename->setObjectName("renameResource");
    rename->setShortcut(QKeySequence("F2"));
    rename->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(rename, &QAction::triggered, this, &MainWindow::OnRename);
    gameActions_.insert(gameActions_.end(), {editRename, del, rename});

    QMenu* view = menuBar()->addMenu("&View");
    // Details and Thumbnail act only while a game tab exists.
    QAction* details = view->addAction("&Details", this, [this] {
        if (browser_) browser_->SetThumbnailMode(false);
    });
    QAction* thumbs = view->addAction("&Thumbnail", this, [this] {
        if (browser_) browser_->SetThumbnailMode(true);
    });
    gameActions_.insert(gameActions_.end(), {details, thumbs});
    toolbar->addSeparator();
    toolbar->addAction(details);
    toolbar->addAction(thumbs);

    QMenu* tools = menuBar()->addMenu("&Tools");
    QAction* rebuild = tools->addAction("&Rebuild resources", this, &MainWindow::OnRebuild);
    gameActions_.push_back(rebuild);
    tools->addAction("&Preferences", this, &MainWindow::OnPreferences);

    QMenu* game = menuBar()->addMenu("&Game");
    QAction* run = game->addAction("Run &game", this, &MainWindow::OnRunGame);
    run->setShortcut(QKeySequence("F5"));
    gameActions_.push_back(run);
    QAction* properties = game->addAction("&Properties", this, &MainWindow::OnGameProperties);
    gameActions_.push_back(properties);
    toolbar->addSeparator();
    toolbar->addAction(run);

    QMenu* script = menuBar()->addMenu("&Script");
    QAction* compile = script->addAction("&Compile", scriptCommands_, &ScriptCommands::OnCompile);
    compile->setShortcut(QKeySequence("F8"));
    gameActions_.push_back(compile);
    gameActions_.push_back(
        script->addAction("Compile &all", scriptCommands_, &ScriptCommands::OnCompileAll));
    gameActions_.push_back(
        script->addAction("&New room", scriptCommands_, &ScriptCommands::OnNewRoom));
    // Kept apart from gameActions_ because its enabled state also depends on the browse info.
    classHierarchy_ = script->addAction("Class hierarchy", this, &MainWindow::OnClassHierarchy);
    QAction* rooms = script->addAction("Room e&xplorer", this, &MainWindow::OnRoomExplorer);
    rooms->setShortcut(QKeySequence("Ctrl+F11"));
    gameActions_.push_back(rooms);
    script->addSeparator();
    // Not game actions: OnScriptView reports in the status line when it finds no script.
    script->addAction("View &script resource", this, [this] { OnScriptView(false); });
    script->addAction("&Disassemble", this, [this] { OnScriptView(true); });
    QAction* decompile = script->addAction("D&ecompile", this, &MainWindow::OnDecompileScript);
    gameActions_.push_back(decompile);
    gameActions_.push_back(script->addAction("Decompile &game", decompileCommands_,
                                             &DecompileCommands::OnDecompileGame));
    script->addSeparator();
    script->addAction("View syntax &tree", scriptCommands_, &ScriptCommands::OnViewSyntaxTree);
    gameActions_.push_back(
        script->addAction("Convert script", scriptCommands_, &ScriptCommands::OnConvertScript));

    QMenu* help = menuBar()->addMenu("&Help");
    QAction* contents = help->addAction("&Contents", this, [] { OpenGuide(); });
    contents->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    help->addAction("&About Wrenfield", this, [this] {
        QMessageBox::about(this, "About Wrenfield",
                           QString("<b>Wrenfield %1</b><p>A development environment for SCI0 "
                                   "adventure games.<p>Built with Qt %2.")
                               .arg(QCoreApplication::applicationVersion(), qVersion()));
    });

    // The list's context menu shares these action objects, so their enabled state and shortcuts
    // carry over to it.
    listMenu_ = new QMenu(this);
    listMenu_->addAction(del);
    listMenu_->addAction(rename);
    listMenu_->addAction(exportFile);
    listMenu_->addAction(exportBitmap);
    listMenu_->addAction(decompile);
    listMenu_->addSeparator();
    listMenu_->addAction(details);
    listMenu_->addAction(thumbs);
}

void MainWindow::UpdateRecentMenu() {
    recentMenu_->clear();
    // Entries are numbered from 1 with an accelerator, e.g. "&1 C:/games/quest". Each entry opens
    // the folder it captured.
    int index = 1;
    for (const QString& folder : app_.RecentGames()) {
        recentMenu_->addAction(QString("&%1 %2").arg(index++).arg(folder), this,
                               [this, folder] { app_.OpenGame(folder); });
    }
    // Disabled when the recent list is empty.
    recentMenu_->setEnabled(!app_.RecentGames().isEmpty());
}

void MainWindow::UpdateCommandState() {
    bool open = app_.Game() != nullptr;
    for (QAction* action : gameActions_) action->setEnabled(open);
    // Save works on an editor, with or without a game (without one it writes a file).
    QMdiSubWindow* active = mdi_->activeSubWindow();
    // Any tab other than the game's counts as an editor.
    bool editor = active && active != browserWindow_;
    saveAction_->setEnabled(editor);
    saveAsAction_->setEnabled(editor);
    // The hierarchy shows a finished build only.
    const BrowseInfo& browse = app_.Browse();
    // classHierarchy_ is only set in CreateActions, while the browse signal connected earlier can
    // call this first.
    if (classHierarchy_)
        classHierarchy_->setEnabled(open && app_.Settings().browseInfo != 0 && !browse.Building() &&
                                    !browse.Current()->Empty());
}

void MainWindow::OnClassHierarchy() {
    BrowseInfo& browse = app_.Browse();
    // Checks the build again, because the action can fire after the state changed.
    if (browse.Building() || browse.Current()->Empty()) return;
    ClassHierarchyDialog dialog(browse.Current(), this);
    dialog.exec();
}

void MainWindow::OnRoomExplorer() {
    OpenRoomExplorer(*this);
}

void MainWindow::ShowBrowseErrors() {
    // The browse label's double click only lists error lines, and only while the status is Errors.
    if (app_.Browse().Status() != wf::BrowseStatus::Errors) return;
    for (const QString& line : app_.Browse().ErrorLines()) output_->Append(line);
}

void MainWindow::ShowGame(GameDocument& doc) {
    // Removes any earlier game tab first, so only one game tab exists.
    HideGame();
    browser_ = new ResourceBrowser(doc);
    browser_->SetContextMenu(listMenu_);
    // The list commands (Delete, Rename) act on the list that has the focus.
    for (QAction* action : listMenu_->actions()) browser_->addAction(action);
    connect(browser_, &ResourceBrowser::openRequested, this, &MainWindow::OnOpenResource);
    connect(browser_, &ResourceBrowser::filesDropped, this, &MainWindow::OnFilesDropped);
    connect(browser_, &ResourceBrowser::statusChanged, this, &MainWindow::UpdateGameStatus);
    browserWindow_ = AddDocument(browser_);
    browserWindow_->installEventFilter(this);
    browserWindow_->setWindowTitle(doc.Title());
    connect(&doc, &GameDocument::titleChanged, browserWindow_, &QWidget::setWindowTitle);
    connect(&doc, &GameDocument::titleChanged, this, &MainWindow::UpdateTitle);
    // The handler captures its own window, so the destroyed signal of a replaced or torn-down tab
    // is ignored.
    connect(browserWindow_, &QObject::destroyed, this, [this, window = browserWindow_] {
        if (browserWindow_ != window) return;
        // The user closed the game's window: that closes the game.
        browserWindow_ = nullptr;
        browser_ = nullptr;
        app_.CloseGame();
    });
    browserWindow_->showMaximized();
    UpdateCommandState();
    UpdateGameStatus();
    // Example report: "Opened <folder>: 120 resources.", from the survey count.
    Report(QString("Opened %1: %2 resources.")
               .arg(QString::fromStdString(app_.Map().Folder().string()))
               .arg(doc.Survey().resources));
}

void MainWindow::HideGame() {
    // The members are cleared before the delete, so the destroyed handler sees a different window
    // and the game stays open.
    if (!browserWindow_) return;
    QMdiSubWindow* window = browserWindow_;
    browserWindow_ = nullptr;
    browser_ = nullptr;
    mdi_->removeSubWindow(window);
    delete window;
}

QMdiSubWindow* MainWindow::AddDocument(QWidget* widget) {
    QMdiSubWindow* window = mdi_->addSubWindow(widget);
    // A title change updates the main title only while that tab is active.
    connect(widget, &QWidget::windowTitleChanged, this, [this, window] {
        if (mdi_->activeSubWindow() == window) UpdateTitle();
    });
    // Closing a tab deletes the window and the widget inside it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(widget->windowTitle());
    window->show();
    return window;
}

bool MainWindow::CloseAllDocuments() {
    // Stops at the first editor that refuses, and returns false. Editors closed before it stay
    // closed. With no editors, returns true.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (window == browserWindow_) continue;
        if (!window->close()) return false;
    }
    return true;
}

void MainWindow::OnOpenGame() {
    QString path =
        QFileDialog::getOpenFileName(this, "Open game", DialogFolder(), "Wrenfield Files (*.map)");
    // A cancelled dialog gives an empty path and opens nothing.
    if (!path.isEmpty()) app_.OpenGame(path);
}

void MainWindow::OnCloseGame() {
    // Nothing happens without a game, or when an editor refuses to close.
    if (!app_.Game() || !CloseAllDocuments()) return;
    // The folder is read before CloseGame, so the report names the game just closed.
    QString folder = QString::fromStdString(app_.Map().Folder().string());
    app_.CloseGame();
    Report(QString("Closed %1.").arg(folder));
}

void MainWindow::OnRebuild() {
    if (app_.Game()) RebuildResources(app_.Map(), app_.Prompts());
}

void MainWindow::OnPreferences() {
    // The old browse setting is kept so BrowseInfoChanged can compare it with the new value.
    const bool browseWasOn = app_.Settings().browseInfo != 0;
    PreferencesDialog dialog(app_.Settings(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // After acceptance, the compat setting is pushed to the map and the browse info is told of the
    // change.
    app_.Map().SetSci01Compat(app_.Settings().sci01Compat != 0);
    app_.BrowseInfoChanged(browseWasOn);
    UpdateCommandState();
}

void MainWindow::OnRunGame() {
    // Uses the injected launcher_ when set, and the shared default otherwise. Run output goes
    // through Report.
    RunGame(
        app_.Map(), app_.Prompts(), launcher_ ? *launcher_ : DefaultLauncher(),
        [this](const QString& line) { Report(line); }, this);
}

void MainWindow::OnGameProperties() {
    if (!app_.Game()) return;
    GamePropertiesDialog dialog(app_.Map(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A failed Apply is shown as a warning. The dialog has already closed by then.
    if (wf::Result r = dialog.Apply(app_); !r) app_.Prompts().Warning(r.Text());
}

void MainWindow::OnDelete() {
    // Deletes the selected resources of the list that is shown. Each progress line goes through
    // Report.
    if (!browser_ || !browser_->CurrentList()) return;
    DeleteResources(app_.Map(), app_.Prompts(), browser_->CurrentList()->SelectedBlobs(),
                    [this](const std::string& line) { Report(QString::fromStdString(line)); });
}

void MainWindow::OnRename() {
    if (browser_ && browser_->CurrentList()) browser_->CurrentList()->BeginRename();
}

void MainWindow::OnEditDelete() {
    // No tab: nothing happens. The game tab deletes from the list.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (active == nullptr) return;
    if (active == browserWindow_) {
        OnDelete();
        return;
    }
    // An editor's own Del command (the pic's commands, a text, a word group).
    for (QAction* action : active->widget()->actions()) {
        // On an editor tab, the first enabled action of its own with the Delete key is triggered.
        // If there is none, nothing happens.
        if (action->shortcut() == QKeySequence(QKeySequence::Delete) && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
}

void MainWindow::OnEditRename() {
    // Rename acts only on the game tab.
    if (mdi_->activeSubWindow() != nullptr && mdi_->activeSubWindow() == browserWindow_) OnRename();
}

void MainWindow::OnOpenResource(const wf::ResourceBlob& blob) {
    // An editor already open on the same type, number and checksum is brought forward instead of
    // opening a second one. Different content gives a new window.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* editor = qobject_cast<ResourceWindow*>(window->widget());
        if (editor && editor->Document().Type() == blob.type &&
            editor->Document().Number() == blob.number &&
            editor->Document().Checksum() == blob.Checksum()) {
            mdi_->setActiveSubWindow(window);
            return;
        }
    }
    AddEditorWindow(MakeEditorWindow(EditorServices(), blob));
}

EditorContext MainWindow::EditorServices() {
    // The services every editor gets: the map, the prompter, a status note, settings, Report, the
    // browse data and a way to open a script source through scriptCommands_.
    return {
        app_.Map(),
        app_.Prompts(),
        [this](const QString& text) { statusBar()->showMessage(text, kStatusNoteMilliseconds); },
        &app_.Settings(),
        [this](const QString& line) { Report(line); },
        &app_.Browse().Browser(),
        [this](const std::filesystem::path& source) {
            return scriptCommands_->OpenSource(source) != nullptr;
        }};
}

void MainWindow::OnNewResource(wf::ResourceType type) {
    AddEditorWindow(MakeNewEditorWindow(EditorServices(), type));
}

void MainWindow::OnNewFontFromSystemFont() {
    bool chosen = false;
    QFont font =
        QFontDialog::getFont(&chosen, QFont(), this, "Create a new font from a system font");
    // A cancelled font dialog creates nothing.
    if (!chosen) return;
    AddEditorWindow(new RasterWindow(
        std::make_unique<RasterDocument>(app_.Map(), app_.Prompts(), FontFromSystemFont(font), 0)));
}

void MainWindow::AddEditorWindow(QWidget* widget) {
    // A null widget, as when no editor could be made, is ignored.
    if (!widget) return;
    QMdiSubWindow* window = AddDocument(widget);
    if (auto* editor = qobject_cast<ResourceWindow*>(widget)) {
        // A resource editor's status changes reach the status line only while its tab is active.
        connect(editor, &ResourceWindow::statusChanged, this, [this, editor](const QString& text) {
            if (mdi_->activeSubWindow() && mdi_->activeSubWindow()->widget() == editor)
                statusBar()->showMessage(text);
        });
    }
    mdi_->setActiveSubWindow(window);
    statusBar()->showMessage(widget->statusTip());
}

void MainWindow::OnScriptView(bool disassemble) {
    std::optional<wf::ResourceBlob> blob;
    QMdiSubWindow* active = mdi_->activeSubWindow();
    // An active script window takes priority. Example: source rm001.sc is looked up as "rm001" in
    // the game's script list, and that number's compiled resource is loaded.
    if (ScriptWindow* script = active ? ActiveScriptWindow(active->widget()) : nullptr) {
        // The open script's compiled resource, found by its name in the game's script list.
        const std::string title = script->Path().stem().string();
        const std::optional<int> number =
            app_.Game() ? app_.Map().Game().ScriptNumber(title) : std::nullopt;
        if (!number) {
            Report(
                QString("%1 is not in the game's script list.").arg(QString::fromStdString(title)));
            return;
        }
        wf::Valued<wf::ResourceBlob> stored = app_.Map().Load(wf::ResourceType::Script, *number);
        if (!stored) {
            Report(QString("%1 has not been compiled: %2")
                       .arg(QString::fromStdString(title),
                            QString::fromStdString(stored.result.Text())));
            return;
        }
        blob = std::move(stored.value);
    } else if (browser_ && browser_->CurrentList()) {
        std::vector<wf::ResourceBlob> blobs = browser_->CurrentList()->SelectedBlobs();
        if (!blobs.empty() && blobs.front().type == wf::ResourceType::Script) blob = blobs.front();
    }
    if (!blob) {
        statusBar()->showMessage("Select a script in the resource list first.",
                                 kStatusNoteMilliseconds);
        return;
    }
    // Disassembly is opened by script number, and the resource view by the loaded blob.
    if (disassemble)
        AddEditorWindow(MakeScriptDisassemblyWindow(EditorServices(), blob->number));
    else
        AddEditorWindow(MakeScriptResourceWindow(app_.Map(), *blob));
}

void MainWindow::OnDecompileScript() {
    // Only the first selected resource is used, and only when it is a script.
    if (browser_ && browser_->CurrentList()) {
        const std::vector<wf::ResourceBlob> blobs = browser_->CurrentList()->SelectedBlobs();
        if (!blobs.empty() && blobs.front().type == wf::ResourceType::Script) {
            decompileCommands_->DecompileScript(blobs.front().number);
            return;
        }
    }
    statusBar()->showMessage("Select a script in the resource list first.",
                             kStatusNoteMilliseconds);
}

bool MainWindow::OpenResourceByName(const QString& name) {
    // The name is checked before the game, so a badly written name is reported even with no game
    // open. Without a game, it returns false silently.
    const auto resource = wf::ResourceOfName(name.toStdString());
    if (!resource) {
        Report(QString("%1 names no resource (write it like pic.001).").arg(name));
        return false;
    }
    if (!app_.Game()) return false;
    wf::Valued<wf::ResourceBlob> blob = app_.Map().Load(resource->first, resource->second);
    if (!blob) {
        Report(QString("%1: %2").arg(name, QString::fromStdString(blob.result.Text())));
        return false;
    }
    OnOpenResource(*blob);
    return true;
}

void MainWindow::OnSave(bool saveAs) {
    QMdiSubWindow* window = mdi_->activeSubWindow();
    // A script window saves its source and ignores saveAs. A resource editor's document gets the
    // flag.
    if (ScriptWindow* script = window ? ActiveScriptWindow(window->widget()) : nullptr) {
        script->Save();
        return;
    }
    if (ResourceWindow* view = window ? ActiveResourceWindow(window->widget()) : nullptr)
        view->Document().Save(saveAs);
}

// number and package are in-out values. They stay unchanged on a cancel, which returns false. The
// type is not used.
bool MainWindow::ChooseSaveNumbers(wf::ResourceType, int& number, int& package) {
    SaveDialog dialog(app_.Prompts(), number, package, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    number = dialog.Number();
    package = dialog.Package();
    return true;
}

void MainWindow::OnAddResource() {
    // Needs an open game. The chosen file's numbers come from ChooseSaveNumbers.
    if (!app_.Game()) return;
    QString path =
        QFileDialog::getOpenFileName(this, "Add resource", DialogFolder(), ResourceFileFilter());
    if (path.isEmpty()) return;
    AddResourceFile(
        app_.Map(), app_.Prompts(), path.toStdString(),
        [this](wf::ResourceType type, int& n, int& p) { return ChooseSaveNumbers(type, n, p); });
}

// Opens a resource file in an editor without adding it to the game. A read failure is reported
// through the prompter.
void MainWindow::OnOpenResourceFile() {
    QString path =
        QFileDialog::getOpenFileName(this, "Open resource", DialogFolder(), ResourceFileFilter());
    if (path.isEmpty()) return;
    wf::ResourceBlob blob;
    if (wf::Result r = wf::ReadResourceFile(path.toStdString(), 1, wf::kNoNumber, blob); !r) {
        ReportFileError(app_.Prompts(), r, path.toStdString(), true);
        return;
    }
    OnOpenResource(blob);
}

void MainWindow::OnExportResources() {
    // One selected resource asks for a file under its resource file name. Several ask for a
    // folder. None does nothing.
    if (!browser_ || !browser_->CurrentList()) return;
    std::vector<wf::ResourceBlob> blobs = browser_->CurrentList()->SelectedBlobs();
    if (blobs.size() == 1) {
        const wf::ResourceBlob& blob = blobs.front();
        QString name = QString::fromStdString(wf::ResourceFileName(blob.type, blob.number));
        QString path = QFileDialog::getSaveFileName(this, "Export as resource",
                                                    QDir(DialogFolder()).filePath(name),
                                                    ResourceFileFilter(blob.type));
        if (!path.isEmpty()) ExportResourceFile(app_.Prompts(), blob, path.toStdString());
    } else if (blobs.size() > 1) {
        QString folder = QFileDialog::getExistingDirectory(
            this, "Please choose a folder where you would like to export the resources.",
            DialogFolder());
        if (!folder.isEmpty()) ExportResourcesToFolder(app_.Prompts(), blobs, folder.toStdString());
    }
}

void MainWindow::OnExportEncodedBitmap() {
    if (!browser_ || !browser_->CurrentList()) return;
    std::vector<wf::ResourceBlob> blobs = browser_->CurrentList()->SelectedBlobs();
    if (blobs.empty()) return;
    // Only the first selected resource is exported. Its suggested file name is the blob name with
    // ".bmp".
    const wf::ResourceBlob& blob = blobs.front();
    QString path = QFileDialog::getSaveFileName(
        this, "Export as encoded bitmap",
        QDir(DialogFolder()).filePath(QString::fromStdString(blob.name) + ".bmp"),
        "Bitmaps (*.bmp);;All files (*)");
    if (!path.isEmpty()) ExportEncodedBitmap(app_.Prompts(), blob, path.toStdString());
}

void MainWindow::OnFilesDropped(const QStringList& paths) {
    // Dropped files are ignored without a game. Each path is passed on, and numbers are asked for
    // through ChooseSaveNumbers.
    if (!app_.Game()) return;
    std::vector<std::filesystem::path> files;
    for (const QString& path : paths) files.emplace_back(path.toStdString());
    AddDroppedFiles(
        app_.Map(), app_.Prompts(), files,
        [this](wf::ResourceType type, int& n, int& p) { return ChooseSaveNumbers(type, n, p); });
}

}  // namespace wf::app
