// Takes pictures of the application's windows for a person to look at:
//   wrenfield-screenshots GAME_FOLDER OUTPUT_FOLDER
// opens the game (the bundled sample game is a good one), and saves the main window with the
// resource lists, the pic thumbnails and an open pic, then each editor window of the game's
// first view, text and vocabulary, and a font made from the system font. Run it with
// QT_QPA_PLATFORM=offscreen on a machine without a display. The user's own settings are never read
// or written.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "ScreenshotSupport.h"
#include "app/raster/QtGlyphSource.h"
#include "app/raster/RasterDocument.h"
#include "app/raster/RasterWindow.h"
#include "app/resources/ResourceBrowser.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourceTypeList.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/resources/ResourceMap.h"

namespace {

using namespace wf::app;
using wf::app::screenshots::PrintingPrompter;
using wf::app::screenshots::Settle;

bool Save(QWidget& widget, const QString& folder, const char* name) {
    Settle(300);
    QString path = QString("%1/%2.png").arg(folder, name);
    bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wrenfield-screenshots GAME_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString game = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    PrintingPrompter prompter;
    Application app(&prompter);
    if (!app.Start({game}, false) || !app.Window() || !app.Window()->Browser()) {
        std::fprintf(stderr, "wrenfield-screenshots: could not open %s\n", argv[1]);
        return 1;
    }
    MainWindow& window = *app.Window();
    window.resize(1280, 800);
    window.show();
    bool ok = true;

    ResourceBrowser& browser = *window.Browser();
    ResourceTypeList& views = browser.ShowType(wf::ResourceType::View);
    views.SelectRows({0});
    ok &= Save(window, out, "views");

    ResourceTypeList& pics = browser.ShowType(wf::ResourceType::Pic);
    browser.SetThumbnailMode(true);
    Settle(1500);
    ok &= Save(window, out, "pic-thumbnails");
    browser.SetThumbnailMode(false);

    // Each editor opens as a tab of its own; the picture is taken while it is the active one.
    struct Shot {
        ResourceTypeList* list;
        wf::ResourceType type;
        const char* name;
    };
    for (Shot shot : {Shot{&pics, wf::ResourceType::Pic, "pic-window"},
                      Shot{&views, wf::ResourceType::View, "view-window"},
                      Shot{nullptr, wf::ResourceType::Text, "text-window"},
                      Shot{nullptr, wf::ResourceType::Vocab, "vocab-window"}}) {
        ResourceTypeList& list = shot.list ? *shot.list : browser.ShowType(shot.type);
        if (list.Model().rowCount() == 0) continue;
        window.OnOpenResource(list.Model().Blob(0));
        ok &= Save(window, out, shot.name);
    }
    // A font made from the default system font.
    window.AddEditorWindow(new RasterWindow(
        std::make_unique<RasterDocument>(app.Map(), prompter, FontFromSystemFont(QFont()), 0)));
    ok &= Save(window, out, "system-font");
    app.Shutdown();
    return ok ? 0 : 1;
}
