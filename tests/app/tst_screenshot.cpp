// Takes pictures of the main window for a person to look at: with WF_SCREENSHOT_DIR set, opens
// a small game (with a pic when pics can be drawn), and saves the window with the resource
// list and with an open pic. Without it there is nothing to do.
#include <QDir>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include "app/resources/CResourceManagerFrame.h"
#include "app/resources/CResourceManagerView.h"
#include "app/resources/ResourceListModel.h"
#include "app/shell/CApplication.h"
#include "app/shell/CMainFrame.h"
#include "core/base/ByteStream.h"
#include "core/pic/PicResource.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
// A room: a sky, a horizon line and filled ground, with priority drawn as well.
std::vector<std::uint8_t> RoomPicBytes(int shade) {
    wf::PicResource pic;
    pic.InitNew();
    using C = wf::PicCommand;
    for (const C& c :
         {C::MakeSetVisual(0, 3 + shade), C::MakeSetPriority(4), C::MakeLine(0, 100, 319, 90),
          C::MakeLine(60, 100, 160, 40), C::MakeLine(160, 40, 260, 92), C::MakeFill(10, 150),
          C::MakeSetVisual(0, 9), C::MakeFill(10, 10), C::MakeSetVisual(0, 1),
          C::MakeLine(140, 120, 180, 180), C::MakeCircle(200, 120, 240, 160)})
        pic.commands.push_back(c);
    wf::ByteStream out;
    if (pic.Serialize(out)) return out.Bytes();
    return {0xFF};
}
}  // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT
  private slots:
    void grabTheWindow() {
        QString dir = qEnvironmentVariable("WF_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("WF_SCREENSHOT_DIR is not set");
        UsePrivateSettings();
        QTemporaryDir temp;
        QString game = temp.path() + "/Meadow";
        std::vector<TestResource> resources;
        for (int i = 0; i < 12; ++i) resources.push_back({1, i * 10, RoomPicBytes(i % 4)});
        for (int i = 0; i < 30; ++i)
            resources.push_back({0, i, std::vector<std::uint8_t>(300 + 97 * i, 7)});
        resources.push_back({0, 3, {1, 2, 3}});
        WriteTestGame(game, resources, "[Game]\nName=Meadow Quest\n");

        RecordingPrompter prompter;
        CApplication app(&prompter);
        QVERIFY(app.Start({game}, false));
        CMainFrame& frame = *app.MainFrame();
        frame.resize(1280, 800);
        QVERIFY(frame.Explorer());
        CResourceManagerView& views = frame.Explorer()->ShowType(0);
        views.SelectRows({2});
        QTest::qWait(300);
        QVERIFY(frame.grab().save(dir + "/views.png"));

        frame.Explorer()->ShowType(1);
        frame.Explorer()->SetThumbnailMode(true);
        QTest::qWait(1500);
        QVERIFY(frame.grab().save(dir + "/pic-thumbnails.png"));

        CResourceManagerView* pics = frame.Explorer()->CurrentView();
        if (pics->Model().rowCount() > 0) {
            emit pics->openRequested(pics->Model().Blob(1));
            QTest::qWait(300);
            QVERIFY(frame.grab().save(dir + "/pic-window.png"));
        }
        app.Shutdown();
    }
};

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
