// Takes the guide's tutorial pictures from the real windows:
//   wrenfield-guide-screenshots GAME_FOLDER OUTPUT_FOLDER
// GAME_FOLDER is the tutorial's finished game (tools/screenshots/guide-screenshots.sh builds it
// and runs this under xvfb-run). Each window is shown as the tutorial's step shows it, and the
// screen is taken with ImageMagick's `import -window root`, cropped to the window. The user's own
// settings are never read or written.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>

#include "ScreenshotSupport.h"
#include "app/help/HelpWindow.h"
#include "app/resources/ResourceBrowser.h"
#include "app/script/NewGameDialog.h"
#include "app/script/NewScriptDialog.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptEditor.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"

namespace {

using namespace wf::app;
using wf::app::screenshots::PrintingPrompter;
using wf::app::screenshots::Settle;

/// The screen as the X server shows it, cropped to a top-level widget.
bool Shot(QWidget& widget, const QString& folder, const char* name) {
    widget.raise();
    widget.activateWindow();
    Settle(800);
    const QRect frame = widget.frameGeometry();
    const QString path = QString("%1/%2.png").arg(folder, name);
    const QString crop =
        QString("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
    const int status =
        QProcess::execute("import", {"-window", "root", "-crop", crop, "+repage", path});
    std::printf("%s %s\n", status == 0 ? "wrote" : "could not write", qPrintable(path));
    return status == 0;
}

bool OpenResource(Application& app, wf::ResourceType type, int number) {
    const wf::Valued<wf::ResourceBlob> blob = app.Map().Load(type, number);
    if (!blob) return false;
    app.Window()->OnOpenResource(*blob);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wrenfield-guide-screenshots GAME_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString game = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    PrintingPrompter prompter;
    Application app(&prompter);
    if (!app.Start({game}, false) || !app.Window() || !app.Window()->Browser()) {
        std::fprintf(stderr, "wrenfield-guide-screenshots: could not open %s\n", argv[1]);
        return 1;
    }
    MainWindow& window = *app.Window();
    window.move(0, 0);
    window.resize(1100, 720);
    window.show();
    bool ok = true;

    {
        NewGameDialog dialog(prompter, wf::GameFolder().TemplateFolder(), &window);
        dialog.NameEdit()->setText("The Meadow");
        dialog.LocationEdit()->setText(QDir::homePath() + "/games/meadow");
        dialog.show();
        ok &= Shot(dialog, out, "new-game");
    }

    window.Browser()->ShowType(wf::ResourceType::Script);
    ok &= Shot(window, out, "main-window");

    ok &= OpenResource(app, wf::ResourceType::View, 1) && Shot(window, out, "door-view");
    // The vocabulary with its last new word chosen, so that its class shows.
    ok &= OpenResource(app, wf::ResourceType::Vocab, 0);
    Settle(500);
    for (QTreeWidget* list : window.findChildren<QTreeWidget*>()) {
        const auto found = list->findItems("open", Qt::MatchExactly);
        if (!found.isEmpty()) list->setCurrentItem(found.front());
    }
    ok &= Shot(window, out, "vocabulary");
    ok &= OpenResource(app, wf::ResourceType::Text, 1) && Shot(window, out, "text");

    {
        NewScriptDialog dialog(prompter, app.Map().Game(), &window);
        dialog.NameEdit()->setText("Items");
        dialog.NumberEdit()->setText("10");
        dialog.show();
        ok &= Shot(dialog, out, "new-script");
    }

    // Room 1 with its door, compiled: the output pane shows the compiler's report.
    window.Scripts().OpenSource(app.Map().Game().ScriptSourcePath("rm001"));
    Settle(500);
    for (ScriptEditor* editor : window.findChildren<ScriptEditor*>()) {
        const int at = editor->text().indexOf("(instance gardenDoor");
        if (at < 0) continue;
        int line = 0, column = 0;
        editor->lineIndexFromPosition(at, &line, &column);
        editor->setFirstVisibleLine(line - 8);
        editor->setCursorPosition(line, 10);
    }
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == "&Compile") {
            action->trigger();
            break;
        }
    }
    Settle(3000);
    ok &= Shot(window, out, "script-editor");

    // The guide itself, at a said string's entry as F1 opens it.
    HelpWindow* guide = OpenGuide();
    guide->move(0, 0);
    guide->resize(900, 640);
    guide->ShowEntry("synonyms");
    ok &= Shot(*guide, out, "guide-window");
    guide->close();
    app.Shutdown();
    return ok ? 0 : 1;
}
