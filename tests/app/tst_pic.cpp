// The pic window: opening a pic from its row, the command list with a description per
// command, drawing up to the chosen command, and the three screens in the EGA colours.
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/pic/PicCanvas.h"
#include "app/pic/PicDocument.h"
#include "app/pic/PicImages.h"
#include "app/pic/PicWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/base/ByteStream.h"
#include "core/pic/PicResource.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
// Blue visual lines, a priority line, and a fill of the space they close.
wf::ResourceBlob TrianglePic() {
    wf::PicResource pic;
    pic.InitNew();
    using C = wf::PicCommand;
    for (const C& c :
         {C::MakeSetVisual(0, 1), C::MakeSetPriority(5), C::MakeLine(10, 10, 100, 10),
          C::MakeLine(100, 10, 10, 100), C::MakeLine(10, 100, 10, 10), C::MakeFill(20, 20)})
        pic.commands.push_back(c);
    wf::ByteStream out;
    pic.Serialize(out);
    return wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 7, out.Bytes(), 1);
}

QRgb Pixel(const PicDocument& doc, std::uint8_t screen, int x, int y) {
    return ScreenImage(doc.Screens(), screen).pixel(x, y);
}
}  // namespace

class PicWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void openingAPicShowsItsCommandsAndScreens() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        wf::ResourceBlob blob = TrianglePic();
        app.Window()->OnOpenResource(blob);
        QMdiSubWindow* window = app.Window()->MdiArea()->activeSubWindow();
        QVERIFY(window);
        auto* frame = qobject_cast<PicWindow*>(window->widget());
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QString("Pic.007"));

        PicDocument& doc = frame->Document();
        QListWidget& list = frame->CommandList();
        QCOMPARE(list.count(), static_cast<int>(doc.Pic().commands.size()));
        for (int row = 0; row < list.count(); ++row) QVERIFY(!list.item(row)->text().isEmpty());
        QCOMPARE(doc.Position(), doc.Pic().commands.size());

        const QRgb blue = qRgb(0, 0, 160), white = qRgb(255, 255, 255);
        QCOMPARE(Pixel(doc, wf::kScreenVisual, 20, 20), blue);     // filled
        QCOMPARE(Pixel(doc, wf::kScreenVisual, 200, 150), white);  // untouched
        QVERIFY(Pixel(doc, wf::kScreenPriority, 50, 10) !=
                Pixel(doc, wf::kScreenPriority, 200, 150));

        // Choosing the last line (before the fill) draws up to it: the inside stays white.
        list.setCurrentRow(list.count() - 2);
        QCOMPARE(doc.Position(), doc.Pic().commands.size() - 1);
        QCOMPARE(Pixel(doc, wf::kScreenVisual, 20, 20), white);
        QCOMPARE(Pixel(doc, wf::kScreenVisual, 50, 10), blue);

        frame->ScreenChoice().setCurrentIndex(1);
        QCOMPARE(frame->Canvas().Screen(), wf::kScreenPriority);
    }

    void damagedPicOpensWithWhatCouldBeRead() {
        wf::ResourceBlob blob = TrianglePic();
        blob.data.resize(blob.data.size() / 2);
        PicDocument doc(blob);
        QVERIFY(!doc.LoadedCleanly());
        QCOMPARE(doc.Position(), doc.Pic().commands.size());
        PicWindow frame(new PicDocument(blob));
        QCOMPARE(frame.CommandList().count(), static_cast<int>(doc.Pic().commands.size()));
    }

    void thumbnailsAreTheVisualScreenScaled() {
        QImage thumb = PicThumbnail(TrianglePic());
        QCOMPARE(thumb.size(), QSize(160, 95));
        QVERIFY(PicThumbnail(wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 1, {})).isNull() ||
                PicThumbnail(wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 1, {})).size() ==
                    QSize(160, 95));
    }
};

QTEST_MAIN(PicWindowTest)
#include "tst_pic.moc"
