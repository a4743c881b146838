/*
 * Connects the room explorer tab and the quick links pane of script windows to the main window's
 * services. Each one gets a context of lambdas that read the map, the browse snapshot and the
 * settings at the moment they are called, not when the context is built, so a game opened later is
 * seen. The lambdas hold references to the main window and the application, and both must outlive
 * the windows given them. Browse and game signals tell the windows when to read again.
 */
#include "app/shell/RoomTools.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/rooms/QuickLinksPane.h"
#include "app/rooms/RoomExplorerWindow.h"
#include "app/script/BrowseInfo.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {
namespace {

wf::ResourceMap* OpenMap(Application& app) {
    // Null while no game is open, so the panes can tell that case apart from an empty map.
    return app.Map().HasGame() ? &app.Map() : nullptr;
}

// Opens the script of a number, as the game's script list names it.
void OpenScript(MainWindow& main, int number) {
    wf::GameFolder& folder = main.App().Map().Game();
    // A room or script number becomes a source file through the game's script name for it.
    main.Scripts().OpenSource(folder.ScriptSourcePath(folder.ScriptName(number)));
}

}  // namespace

RoomExplorerWindow* OpenRoomExplorer(MainWindow& main) {
    // Only the first explorer found is used, so this function never opens a second one.
    for (QMdiSubWindow* window : main.MdiArea()->subWindowList()) {
        if (auto* explorer = qobject_cast<RoomExplorerWindow*>(window->widget())) {
            main.MdiArea()->setActiveSubWindow(window);
            return explorer;
        }
    }
    Application& app = main.App();
    RoomExplorerContext context;
    context.map = [&app] { return OpenMap(app); };
    context.snapshot = [&app] { return app.Browse().Current(); };
    context.browseOn = [&app] { return app.Settings().browseInfo != 0; };
    context.openScript = [&main](int room) { OpenScript(main, room); };
    context.scriptName = [&app](int n) { return app.Map().Game().ScriptName(n); };
    auto* explorer = new RoomExplorerWindow(std::move(context));
    // A new snapshot (a build finished, a script was saved) or another game: read it again.
    QObject::connect(&app.Browse(), &BrowseInfo::snapshotChanged, explorer,
                     &RoomExplorerWindow::RefreshIfChanged);
    QObject::connect(&app.Browse(), &BrowseInfo::statusChanged, explorer,
                     &RoomExplorerWindow::RefreshIfChanged);
    // Another game needs a full Refresh, while a snapshot or status change only refreshes what
    // changed.
    QObject::connect(&app, &Application::gameChanged, explorer, &RoomExplorerWindow::Refresh);
    main.AddDocument(explorer)->showMaximized();
    return explorer;
}

void AttachQuickLinks(MainWindow& main, QWidget* window) {
    // Only script windows get the pane; any other window, null included, is left unchanged.
    auto* script = qobject_cast<ScriptWindow*>(window);
    if (!script) return;
    Application& app = main.App();
    QuickLinksContext context;
    context.map = [&app] { return OpenMap(app); };
    context.snapshot = [&app] { return app.Browse().Current(); };
    context.openScript = [&main](int number) { OpenScript(main, number); };
    context.openFile = [&main](const QString& file) {
        const wf::GameFolder& folder = main.App().Map().Game();
        // The name of an include file is resolved to a path through the open game's folder.
        std::filesystem::path path = folder.IncludeFile(file.toStdString());
        main.Scripts().OpenSource(path);
    };
    context.openResource = [&main](wf::ResourceType type, int number) {
        if (auto blob = main.App().Map().Load(type, number))
            main.OnOpenResource(*blob);
        else
            main.Report(QString::fromStdString(blob.result.Text()));
    };
    context.scriptName = [&app](int n) { return app.Map().Game().ScriptName(n); };
    context.sourceFolder = [&app] { return app.Map().Game().SourceFolder(); };
    // The pane is built for the script's path as it is at this moment.
    auto* pane = new QuickLinksPane(script->Path(), std::move(context));
    QObject::connect(&app.Browse(), &BrowseInfo::snapshotChanged, pane, &QuickLinksPane::Refresh);
    script->AddSidePane(pane);
}

}  // namespace wf::app
