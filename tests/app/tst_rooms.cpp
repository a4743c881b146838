// The room explorer and the quick links pane in the main window: what the explorer says
// without browse info, the map of a new game with linked rooms, its pictures as core renders
// them, opening a room's script, finding a room, zooming and exporting the map, closing it
// while pictures render, and the links beside a room's script.
#include <QImageReader>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/pic/PicImages.h"
#include "app/rooms/QuickLinksPane.h"
#include "app/rooms/RoomExplorerWindow.h"
#include "app/rooms/RoomMapCanvas.h"
#include "app/script/BrowseInfo.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RoomTools.h"
#include "core/resources/GameFolder.h"
#include "core/rooms/RoomThumbnail.h"
#include "core/tools/NewGame.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
namespace fs = std::filesystem;

namespace {

// Sets a room script's own exit property ("east 0" becomes "east 2").
void SetExit(const fs::path& script, const std::string& exit, int room) {
    std::ifstream in(script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string changed =
        std::regex_replace(text.str(), std::regex("(\t\t" + exit + ") 0"),
                           "$1 " + std::to_string(room), std::regex_constants::format_first_only);
    std::ofstream(script, std::ios::binary) << changed;
}

}  // namespace

class RoomsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    int games_ = 0;

    // A new game whose rooms 1 and 2 lead into each other (east and west).
    fs::path NewGame() {
        const fs::path folder =
            fs::path(temp_.path().toStdString()) / ("game" + std::to_string(++games_));
        RequireOk(wf::CreateNewGame(wf::GameFolder().TemplateFolder(), folder, "Test"));
        SetExit(folder / "src" / "rm001.sc", "east", 2);
        SetExit(folder / "src" / "rm002.sc", "west", 1);
        return folder;
    }
    static bool Built(Application& app) {
        return QTest::qWaitFor([&] { return app.Browse().StatusText() == "Browse info complete"; },
                               20000);
    }

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void explorerShowsTheLinkedRoomsWithTheirPictures() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 0;
        app.BrowseInfoChanged(true);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        mainWindow.resize(1000, 700);
        mainWindow.show();

        // Without browse info the explorer says why it is empty.
        RoomExplorerWindow* explorer = OpenRoomExplorer(mainWindow);
        QVERIFY(explorer->Canvas().Message().contains("Browse info is off"));
        QVERIFY(explorer->Canvas().Rooms().empty());
        QCOMPARE(OpenRoomExplorer(mainWindow), explorer);  // one explorer; brought forward

        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        QVERIFY(Built(app));
        QVERIFY(QTest::qWaitFor([&] { return explorer->Canvas().Rooms().size() == 2; }, 5000));
        RoomMapCanvas& canvas = explorer->Canvas();
        QVERIFY(canvas.Message().isEmpty());
        QCOMPARE(canvas.Rooms().at(1).exits[1], 2);
        QCOMPARE(canvas.Rooms().at(2).cell.x, canvas.Rooms().at(1).cell.x + 1);
        QCOMPARE(canvas.Rooms().at(2).cell.y, canvas.Rooms().at(1).cell.y);

        // Pictures fill in from the worker; each is core's render of the room.
        QVERIFY(QTest::qWaitFor(
            [&] { return !canvas.Thumbnail(1).isNull() && !canvas.Thumbnail(2).isNull(); }, 10000));
        const QImage expected = PlaneImage(wf::RenderRoomThumbnail(canvas.Rooms().at(1)).visual)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(canvas.Thumbnail(1), expected);

        // Find by number and by script name; a miss says so.
        QVERIFY(explorer->Find("2"));
        QCOMPARE(canvas.HoveredRoom(), 2);
        QVERIFY(explorer->Find("RM001"));
        QCOMPARE(canvas.HoveredRoom(), 1);
        QVERIFY(!explorer->Find("cellar"));

        // The wheel zooms within bounds.
        canvas.SetZoom(1, {});
        QCOMPARE(canvas.Zoom(), 1);
        canvas.SetZoom(0, {});
        QCOMPARE(canvas.Zoom(), wf::kRoomMinZoom);
        canvas.SetZoom(1000, {});
        QCOMPARE(canvas.Zoom(), wf::kRoomMaxZoom);
        canvas.SetZoom(3, {});

        // Export: the whole map at the zoom shown.
        const QString png = QString::fromStdString((game / "map.png").string());
        QVERIFY(explorer->ExportMap(png));
        const QImage exported(png);
        const wf::PixelPoint size = wf::ContentSize(canvas.Layout().bounds, 3);
        QCOMPARE(exported.size(), QSize(size.x, size.y));

        // A double click on a room opens its script.
        const QPoint centre = canvas.RoomRectangle(2).center();
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, centre);
        ScriptWindow* script = nullptr;
        for (QMdiSubWindow* w : mainWindow.MdiArea()->subWindowList())
            if (auto* s = qobject_cast<ScriptWindow*>(w->widget())) script = s;
        QVERIFY(script != nullptr);
        QCOMPARE(script->Path().filename().string(), std::string("rm002.sc"));

        // Its quick links: the files, the picture and the way back west.
        auto* links = script->findChild<QuickLinksPane*>();
        QVERIFY(links != nullptr);
        QVERIFY(!links->Files().findItems("rm001.sc", Qt::MatchExactly).isEmpty());
        QCOMPARE(links->Files().item(0)->text(), QString("sci.sh"));
        QCOMPARE(links->PictureButton().text(), QString("pic 002"));
        QVERIFY(links->PictureButton().isEnabled());
        QVERIFY(links->ExitLink(3).isEnabled());
        QCOMPARE(links->ExitLink(3).text(), QString("West: rm001"));
        QVERIFY(!links->ExitLink(0).isEnabled());
        QTest::mouseClick(&links->ExitLink(3), Qt::LeftButton);
        QVERIFY(mainWindow.Scripts().FindSourceWindow(game / "src" / "rm001.sc") != nullptr);

        // A saved script shows at once: room 2 gains a south exit to room 1.
        SetExit(game / "src" / "rm002.sc", "south", 1);
        app.Browse().ScriptSaved(game / "src" / "rm002.sc");
        QVERIFY(QTest::qWaitFor(
            [&] { return canvas.Rooms().count(2) && canvas.Rooms().at(2).exits[2] == 1; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return links->ExitLink(2).isEnabled(); }, 5000));

        // Closed while pictures render: the worker is joined first, nothing posts afterwards.
        explorer->Refresh();
        canvas.viewport()->repaint();
        for (QMdiSubWindow* w : mainWindow.MdiArea()->subWindowList())
            if (w->widget() == explorer) w->close();
        QTest::qWait(50);
        QVERIFY(mainWindow.CloseAllDocuments());
    }
};

QTEST_MAIN(RoomsTest)
#include "tst_rooms.moc"
