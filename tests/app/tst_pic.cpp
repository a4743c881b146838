// The pic editor: opening a pic, the command list, the canvas driven by real mouse, wheel and
// key events (drawing tools, history, zoom, paste placement), one render per redraw, and
// saving into a game.
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/pic/PicCanvas.h"
#include "app/pic/PicDocument.h"
#include "app/pic/PicImages.h"
#include "app/pic/PicWindow.h"
#include "app/pic/SwatchGrid.h"
#include "app/pic/ValueChooser.h"
#include "app/pic/VisualColourChooser.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/base/AppSettings.h"
#include "core/base/ByteStream.h"
#include "core/base/EgaPalette.h"
#include "core/pic/PicClipboard.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicFakeEgo.h"
#include "core/pic/PicResource.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceMap.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
using C = wf::PicCommand;

namespace {

// Blue visual lines, a priority line, and a fill of the space they close.
std::vector<C> TriangleCommands() {
    // Starts from the commands NewPicCommands gives a new pic, seven of them as the history test
    // counts. The six added here therefore sit at indices 7 to 12: the visual colour at 7, the
    // priority at 8, the three lines at 9 to 11 and the fill at 12. Other tests depend on these
    // indices.
    std::vector<C> list = wf::NewPicCommands();
    for (const C& c :
         {C::MakeSetVisual(0, 1), C::MakeSetPriority(5), C::MakeLine(10, 10, 100, 10),
          C::MakeLine(100, 10, 10, 100), C::MakeLine(10, 100, 10, 10), C::MakeFill(20, 20)})
        list.push_back(c);
    return list;
}

// Serializes the commands into the bytes a pic resource is stored as. RequireOk stops the test if
// serializing fails, so callers only ever get usable bytes.
std::vector<std::uint8_t> PicBytes(const std::vector<C>& commands) {
    wf::PicResource pic;
    pic.commands = commands;
    wf::ByteStream out;
    RequireOk(pic.Serialize(out));
    return out.Take();
}

wf::ResourceBlob TrianglePic() {
    // Wraps the triangle as pic number 7, which is why the opened window's title reads Pic.007.
    return wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 7, PicBytes(TriangleCommands()), 1);
}

// A window over a pic, shown at zoom 2 with the picture's top-left at the viewport's.
struct Editor {
    // Declared before window because members are built in declaration order and destroyed in
    // reverse. The prompter and map therefore exist before the window's document is given them,
    // and they outlive it.
    RecordingPrompter prompter;
    wf::ResourceMap map;
    PicWindow window;

    explicit Editor(const wf::ResourceBlob& blob, QSize size = {1200, 700})
        : window(std::make_unique<PicDocument>(map, prompter, blob)) {
        window.resize(size);
        window.show();
        // Waits until the window is exposed, so the canvas has its real viewport size before zoom
        // and scrolling are set.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Document().SetZoom(2);
        // The scroll bars are zeroed after the zoom is set. This puts picture pixel (0, 0) at the
        // viewport's top-left, which At relies on.
        Canvas().horizontalScrollBar()->setValue(0);
        Canvas().verticalScrollBar()->setValue(0);
    }
    PicCanvas& Canvas() { return window.Canvas(); }
    wf::PicEditModel& Model() { return window.Document().Model(); }
    QWidget* Viewport() { return Canvas().viewport(); }
    // The viewport point at the centre of picture pixel (x, y).
    QPoint At(int x, int y) {
        const int z = window.Document().Zoom();
        // Adds half the zoom to the pixel's viewport corner to reach its middle. For example, at
        // zoom 2 pixel (10, 10) becomes ViewportPoint({10, 10}) plus (1, 1).
        return Canvas().ViewportPoint({x, y}) + QPoint(z / 2, z / 2);
    }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // A press and release at one point with no modifier, taken by the current tool as a single
        // click.
        QTest::mouseClick(Viewport(), button, Qt::NoModifier, At(x, y));
    }
};

void Wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    // Builds a vertical wheel event whose only delta is the angle delta in y, where 120 is one
    // whole notch in Qt. sendEvent delivers it synchronously, so the zoom can be checked on the
    // next line.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class PicEditorTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt runs initTestCase once before the first test function. Every test below therefore works
    // under the settings UsePrivateSettings arranges.
    void initTestCase() { UsePrivateSettings(); }

    void openingAPicShowsItsCommandsAndPosition() {
        RecordingPrompter prompter;
        // A full application and main window, to check the path from opening a resource to an MDI
        // subwindow holding a PicWindow.
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Window()->OnOpenResource(TrianglePic());
        QMdiSubWindow* sub = app.Window()->MdiArea()->activeSubWindow();
        QVERIFY(sub);
        auto* window = qobject_cast<PicWindow*>(sub->widget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Pic.007"));
        PicDocument& doc = window->Document();
        QListWidget& list = window->CommandList();
        // "Start", then one line per command; the position is at the end.
        QCOMPARE(list.count(), static_cast<int>(doc.Pic().commands.size()) + 1);
        // Row 0 is "Start" and row k stands for command k - 1, so the triangle's 13 commands give
        // 14 rows.
        QCOMPARE(list.item(0)->text(), QString("Start"));
        QCOMPARE(list.item(list.count() - 1)->text(), QString("Fill: 20x20"));
        QCOMPARE(doc.Position(), doc.Pic().commands.size());
        // Choosing the item of the last line draws up to it; the fill is not drawn.
        list.setCurrentRow(list.count() - 2);
        QCOMPARE(doc.Position(), doc.Pic().commands.size() - 1);
        QCOMPARE(doc.Model().Screens()->visual[20 * 320 + 20], 15);
        // Moving the position changes only what is drawn, not the pic, so the document stays
        // unmodified.
        QVERIFY(!doc.IsModified());
    }

    void damagedPicOpensWithWhatCouldBeRead() {
        wf::ResourceBlob blob = TrianglePic();
        // Halving the bytes leaves a pic cut off mid-stream. The document still opens, keeps the
        // commands read before the break, reports an error and puts the position after the last
        // command it read.
        blob.data.resize(blob.data.size() / 2);
        RecordingPrompter prompter;
        wf::ResourceMap map;
        PicDocument doc(map, prompter, blob);
        QVERIFY(!doc.LoadedCleanly());
        QVERIFY(!doc.LoadError().isEmpty());
        QVERIFY(!doc.Pic().commands.empty());
        QCOMPARE(doc.Position(), doc.Pic().commands.size());
    }

    void zoomedGrabEqualsTheRender() {
        Editor e(TrianglePic());
        for (std::uint8_t screen : {wf::kScreenVisual, wf::kScreenPriority}) {
            e.Canvas().SetScreen(screen);
            // At zoom 2, the 320 by 190 picture covers 640 by 380 viewport pixels.
            // FastTransformation samples without blending, so the scaled-down grab matches only if
            // every picture pixel became an exact 2 by 2 block. Both images are converted to RGB32
            // so QCOMPARE compares pixels, not formats.
            const QImage grab = e.Viewport()->grab(QRect(0, 0, 640, 380)).toImage();
            QImage down = grab.scaled(320, 190, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
            wf::PicScreens screens;
            const std::vector<C> commands = TriangleCommands();
            // The expected image is rendered directly from all the commands, independent of any
            // window.
            wf::RenderPic(commands, commands.size(), screens);
            const QImage expected =
                ScreenImage(screens, screen).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(down, expected);
        }
    }

    void lineToolAddsLinesAtThePosition() {
        Editor e(TrianglePic());
        const std::size_t count = e.Model().Commands().size();
        e.Model().SetPosition(8);  // between the priority choice and the first line
        e.window.Action("line")->trigger();
        QCOMPARE(e.Canvas().Tool(), PicTool::Draw);
        // Each click after the first closes a segment from the previous point. The segments
        // (10,10)-(20,10) and (20,10)-(20,20) go in at indices 8 and 9, and the position moves
        // past them to 10.
        e.Click(10, 10);
        e.Click(20, 10);
        e.Click(20, 20);
        e.Click(30, 30, Qt::RightButton);  // ends the polyline
        e.Click(50, 50);                   // starts a new one: nothing inserted
        const auto& list = e.Model().Commands();
        QCOMPARE(list.size(), count + 2);
        QCOMPARE(list[8], C::MakeLine(10, 10, 20, 10));
        QCOMPARE(list[9], C::MakeLine(20, 10, 20, 20));
        QCOMPARE(e.Model().Position(), std::size_t{10});
        QVERIFY(e.window.Document().IsModified());
        // The list gains one row per new command, and its current row follows the position, 10.
        QCOMPARE(e.window.CommandList().count(), static_cast<int>(list.size()) + 1);
        QCOMPARE(e.window.CommandList().currentRow(), 10);

        // Esc drops the started polyline; Ctrl+Z takes back the last line, and again redoes it.
        QTest::keyClick(e.Viewport(), Qt::Key_Escape);
        // After Esc this click only sets a new start point. Had the polyline begun at (50, 50)
        // still been open, a line to (60, 60) would have been added.
        e.Click(60, 60);
        QCOMPARE(e.Model().Commands().size(), count + 2);
        // The first Ctrl+Z removes the last line. A second Ctrl+Z restores it, as the count shows.
        QTest::keyClick(&e.Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.Model().Commands().size(), count + 1);
        QTest::keyClick(&e.Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.Model().Commands().size(), count + 2);
    }

    // A press-drag-release with the line tool draws that line and the polyline goes on from its
    // end; a fill on a painted pixel adds nothing and says why.
    void lineDragAndFillOnPaint() {
        Editor e(TrianglePic());
        const std::size_t count = e.Model().Commands().size();
        e.window.Action("line")->trigger();
        QTest::mousePress(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(200, 100));
        QTest::mouseMove(e.Viewport(), e.At(250, 120));
        QTest::mouseRelease(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(250, 120));
        // This click continues the same polyline, so the second line starts at the drag's end,
        // (250, 120).
        e.Click(250, 150);
        const auto& list = e.Model().Commands();
        QCOMPARE(list.size(), count + 2);
        // The editor opens with the position at the end, so the new lines are appended from index
        // count onward.
        QCOMPARE(list[count], C::MakeLine(200, 100, 250, 120));
        QCOMPARE(list[count + 1], C::MakeLine(250, 120, 250, 150));

        // The spy records every statusChanged emitted from here on. The loop below looks for one
        // whose first argument mentions "painted".
        QSignalSpy status(&e.Canvas(), &PicCanvas::statusChanged);
        e.window.Action("fill")->trigger();
        // Pixel (10, 50) lies on the triangle's left edge, the line from (10, 100) to (10, 10), so
        // the fill is refused.
        e.Click(10, 50);  // on the blue line
        QCOMPARE(e.Model().Commands().size(), count + 2);
        bool told = false;
        for (const QList<QVariant>& emitted : status)
            told = told || emitted.first().toString().contains("painted");
        QVERIFY(told);
        e.Click(300, 180);  // white: the fill goes in
        QCOMPARE(e.Model().Commands().size(), count + 3);
    }

    void otherDrawingToolsAndPenTexture() {
        Editor e(TrianglePic());
        const std::size_t start = e.Model().Commands().size();
        e.Model().SetPenStyle({2, true, true});
        // With a new texture on each stamp turned off, only the right click below moves the
        // texture, from 5 to 6.
        e.Canvas().SetNewTextureEachStamp(false);
        e.window.Action("pen")->trigger();
        e.Canvas().SetTexture(5);
        // A right click with the pen steps the texture by one instead of stamping. The 6 in the
        // pen command below comes from this step.
        e.Click(200, 100, Qt::RightButton);  // steps the texture
        e.Click(200, 100);
        e.window.Action("fill")->trigger();
        e.Click(150, 150);
        // The ellipse takes two corner clicks, (200, 20) and (250, 60), and becomes one MakeCircle
        // command. The click at (10, 10) starts a second ellipse, which the right click cancels.
        // The click at (30, 30) only starts a third, so three commands are added in all.
        e.window.Action("ellipse")->trigger();
        e.Click(200, 20);
        e.Click(250, 60);
        e.Click(10, 10);
        e.Click(20, 20, Qt::RightButton);  // cancels the second ellipse
        e.Click(30, 30);
        const auto& list = e.Model().Commands();
        QCOMPARE(list.size(), start + 3);
        QCOMPARE(list[start], C::MakePen(200, 100, {2, true, true}, 6));
        QCOMPARE(list[start + 1], C::MakeFill(150, 150));
        QCOMPARE(list[start + 2], C::MakeCircle(200, 20, 250, 60));
    }

    void historyToolTestsTheShownScreen() {
        std::vector<C> commands = wf::NewPicCommands();   // 7 commands
        commands.push_back(C::MakeSetVisual(0, 1));       // 7
        commands.push_back(C::MakeLine(0, 50, 100, 50));  // 8: visual only
        commands.push_back(C::MakeSetPriority(9));        // 9
        commands.push_back(C::MakeLine(0, 60, 100, 60));  // 10: visual and priority
        commands.push_back(C::MakeDisableVisual());       // 11
        commands.push_back(C::MakeLine(0, 50, 100, 50));  // 12: priority only
        Editor e(wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 3, PicBytes(commands), 1));
        e.window.Action("history")->trigger();
        // On the visual screen, pixel (40, 50) was last changed by command 8. A left click sets
        // the position to 8, just before that command; a right click sets it to 9, just after it.
        e.Click(40, 50);
        QCOMPARE(e.Model().Position(), std::size_t{8});
        e.Click(40, 50, Qt::RightButton);
        QCOMPARE(e.Model().Position(), std::size_t{9});
        // On the priority screen the same pixel was last changed by command 12.
        e.window.Action("screenPriority")->trigger();
        e.Model().SetPosition(commands.size());
        e.Click(40, 50);
        QCOMPARE(e.Model().Position(), std::size_t{12});
        // A pixel nothing changed: left shows everything, right nothing.
        e.Click(300, 150);
        QCOMPARE(e.Model().Position(), commands.size());
        e.Click(300, 150, Qt::RightButton);
        QCOMPARE(e.Model().Position(), std::size_t{0});
    }

    void zoomKeepsThePointUnderTheMouseAndItsLimits() {
        Editor e(TrianglePic(), {600, 400});  // small enough to scroll at every zoom
        PicDocument& doc = e.window.Document();
        e.window.Action("zoom")->trigger();
        const QPoint anchor = e.At(100, 60);
        // The picture point under the anchor is read before zooming in to 3. It must be the same
        // afterwards, so the view has scrolled to keep it under the mouse.
        const QPoint before = e.Canvas().PicturePoint(anchor);
        QTest::mouseClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier, anchor);
        QCOMPARE(doc.Zoom(), 3);
        QCOMPARE(e.Canvas().PicturePoint(anchor), before);
        QTest::mouseClick(e.Viewport(), Qt::RightButton, Qt::NoModifier, anchor);
        QCOMPARE(doc.Zoom(), 2);

        // At the top the view stays exactly where it is.
        doc.SetZoom(15);
        e.Canvas().horizontalScrollBar()->setValue(700);
        e.Canvas().ZoomStep(1, QPoint(50, 50));
        QCOMPARE(doc.Zoom(), 15);
        QCOMPARE(e.Canvas().horizontalScrollBar()->value(), 700);
        doc.SetZoom(1);
        // At zoom 1 a step down is ignored, and SetZoom clamps a request of 40 to the top zoom,
        // 15.
        e.Canvas().ZoomStep(-1, QPoint(50, 50));
        QCOMPARE(doc.Zoom(), 1);
        doc.SetZoom(40);
        QCOMPARE(doc.Zoom(), 15);

        // Wheel steps are whole notches, collected from small deltas; the plain wheel scrolls.
        doc.SetZoom(4);
        // Each of the first two calls carries half a notch. The first 60 is held back; the second
        // brings the total to 120, one notch, and the zoom goes from 4 to 5. Shift with a whole
        // notch down also zooms, back to 4. With no modifier, the same delta leaves the zoom
        // alone.
        Wheel(e.Viewport(), QPoint(10, 10), 60, Qt::ControlModifier);
        QCOMPARE(doc.Zoom(), 4);
        Wheel(e.Viewport(), QPoint(10, 10), 60, Qt::ControlModifier);
        QCOMPARE(doc.Zoom(), 5);
        Wheel(e.Viewport(), QPoint(10, 10), -120, Qt::ShiftModifier);
        QCOMPARE(doc.Zoom(), 4);
        Wheel(e.Viewport(), QPoint(10, 10), -120, Qt::NoModifier);
        QCOMPARE(doc.Zoom(), 4);
    }

    void pastedCommandsFloatFlipAndCommit() {
        Editor e(TrianglePic());
        const std::size_t start = e.Model().Commands().size();
        const std::vector<C> copied = {C::MakeLine(10, 40, 60, 40), C::MakeFill(12, 70)};
        // Created with new because QClipboard::setMimeData takes ownership of the data.
        auto* mime = new QMimeData;
        const std::vector<std::uint8_t> bytes = wf::EncodePicClipboard(copied);
        mime->setData(kPicCommandsMimeType,
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        QApplication::clipboard()->setMimeData(mime);
        e.window.Action("paste")->trigger();
        QCOMPARE(e.Canvas().Tool(), PicTool::Paste);
        QVERIFY(e.Model().PasteFloating());
        // Keypad 8 mirrors left to right within the box; the plain arrow widens it.
        QTest::keyClick(e.Viewport(), Qt::Key_8, Qt::KeypadModifier);
        // The box spans x 10 to 60 and y 40 to 70. Mirroring maps x to 10 + 60 - x, so the line
        // becomes (60, 40, 10, 40) and the fill's x becomes 58.
        QVERIFY(e.Canvas().PastePlacement().flipHorizontal);
        // Drag the box by its middle 30 pixels right, then double-click to commit.
        QTest::mousePress(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(35, 55));
        QTest::mouseMove(e.Viewport(), e.At(65, 55));
        QTest::mouseRelease(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(65, 55));
        QTest::mouseDClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(65, 55));
        QCOMPARE(e.Canvas().Tool(), PicTool::None);
        const auto& list = e.Model().Commands();
        QCOMPARE(list.size(), start + 2);
        QCOMPARE(list[start], C::MakeLine(90, 40, 40, 40));
        QCOMPARE(list[start + 1], C::MakeFill(88, 70));

        // Esc drops a floating paste.
        e.window.Action("paste")->trigger();
        QVERIFY(e.Model().PasteFloating());
        QTest::keyClick(e.Viewport(), Qt::Key_Escape);
        QVERIFY(!e.Model().PasteFloating());
        QCOMPARE(e.Model().Commands().size(), start + 2);
    }

    void commandListCopyAndDelete() {
        Editor e(TrianglePic());
        QListWidget& list = e.window.CommandList();
        const std::size_t start = e.Model().Commands().size();
        // Items 9, 10 and 12 are commands 8, 9 and 11.
        list.clearSelection();
        for (int row : {9, 10, 12}) list.item(row)->setSelected(true);
        QVERIFY(e.window.CopySelectedCommands());
        const QByteArray data = QApplication::clipboard()->mimeData()->data(kPicCommandsMimeType);
        const auto copied = wf::DecodePicClipboard(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(data.constData()), data.size()));
        QCOMPARE(copied, (std::vector<C>{C::MakeLine(10, 100, 10, 10)}));  // the last run
        // Deletes all three selected commands, not only the run that was copied.
        e.window.DeleteSelectedCommands();
        std::vector<C> expected = TriangleCommands();
        // Index 11 is erased first so that its removal does not shift commands 8 and 9. The range
        // [8, 10) then removes those two.
        expected.erase(expected.begin() + 11);
        expected.erase(expected.begin() + 8, expected.begin() + 10);
        QCOMPARE(list.count(), static_cast<int>(expected.size()) + 1);
        QCOMPARE(e.Model().Commands(), expected);
        QCOMPARE(e.Model().Commands().size(), start - 3);
    }

    void tipsShowNoMenuMnemonics() {
        Editor e(TrianglePic());
        // The menu text keeps its & mnemonic, while the status tip has it removed. The loop checks
        // the status and tool tips of every action in the window.
        QCOMPARE(e.window.Action("fakeEgo")->statusTip(), QString("Toggle fake ego"));
        QCOMPARE(e.window.Action("fakeEgo")->text(), QString("Toggle fake &ego"));
        for (QAction* action : e.window.findChildren<QAction*>()) {
            QVERIFY2(!action->statusTip().contains('&'), qPrintable(action->statusTip()));
            QVERIFY2(!action->toolTip().contains('&'), qPrintable(action->toolTip()));
        }
    }

    void eachRedrawRendersAtMostOnce() {
        Editor e(TrianglePic());
        e.window.Action("line")->trigger();
        e.Click(30, 150);
        // Lets pending paints finish before the count is read, so only renders caused below are
        // counted.
        QApplication::processEvents();
        const std::size_t before = e.Model().RenderCount();
        // Moving with a line preview draws on a copy: no render at all.
        for (int x = 40; x < 100; x += 10) {
            QTest::mouseMove(e.Viewport(), e.At(x, 160));
            // repaint paints synchronously, so each move's preview is fully drawn before the next
            // move.
            e.Viewport()->repaint();
        }
        QCOMPARE(e.Model().RenderCount(), before);
        // After an edit, one repaint renders once.
        e.Click(100, 160);
        // The count rises by one, not two, so the second repaint reuses the render made by the
        // first.
        e.Viewport()->repaint();
        e.Viewport()->repaint();
        QCOMPARE(e.Model().RenderCount(), before + 1);
    }

    void fakeEgoIsDrawnDraggedToTheCornersAndStoppedByControlLines() {
        std::vector<C> commands = TriangleCommands();
        // A blocking control line across row 150, off the visual screen.
        for (const C& c : {C::MakeDisableVisual(), C::MakeDisablePriority(), C::MakeSetControl(15),
                           C::MakeLine(0, 150, 319, 150), C::MakeDisableControl()})
            commands.push_back(c);
        Editor e(wf::ResourceBlob::FromBytes(wf::ResourceType::Pic, 4, PicBytes(commands), 1));
        e.window.Action("fakeEgo")->trigger();
        QVERIFY(e.Canvas().EgoShown());
        const wf::FakeEgo start = e.Canvas().Ego();
        // The box ego: a white border and its priority's colour inside, where nothing is in
        // front of it.
        const QImage frame = e.Canvas().Frame();
        // The pixel at (x, y) itself is on the white border. Ten rows above it is inside the box,
        // which shows the EGA colour of the priority FakeEgoPriority gives for that row.
        const int priority = wf::FakeEgoPriority(start.priority, start.y);
        QCOMPARE(frame.pixel(start.x, start.y), qRgb(255, 255, 255));
        const wf::Rgb inside = wf::EgaPalette[priority];
        QCOMPARE(frame.pixel(start.x, start.y - 10), qRgb(inside.r, inside.g, inside.b));

        // Dragged into every corner and beyond, it stays on the picture.
        const QPoint grab(start.x, start.y - 10);
        // Each press is made where the ego ended after the previous drag, 10 rows above it at
        // first, so the drag always picks the ego up.
        QPoint at = grab;
        // The last two targets lie off the picture on both sides. Every drag must still leave the
        // position inside 320 by 190, the box within the picture and the frame non-null.
        const QPoint corners[] = {{0, 0}, {319, 0}, {0, 189}, {319, 189}, {-40, -40}, {400, 300}};
        for (const QPoint corner : corners) {
            QTest::mousePress(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(at.x(), at.y()));
            const QPoint target = e.Canvas().ViewportPoint(corner);
            QTest::mouseMove(e.Viewport(), target);
            QTest::mouseRelease(e.Viewport(), Qt::LeftButton, Qt::NoModifier, target);
            const wf::FakeEgo& ego = e.Canvas().Ego();
            QVERIFY(ego.x >= 0 && ego.x < 320 && ego.y >= 0 && ego.y < 190);
            QVERIFY(!e.Canvas().Frame().isNull());
            const wf::PicRect box = e.Canvas().EgoBox();
            QVERIFY(box.left >= 0 && box.right <= 320 && box.top >= 0 && box.bottom <= 190);
            at = QPoint(ego.x, ego.y);
        }

        // Observing control lines, a move onto the line is refused and marks it blocked.
        PicCanvas::SetObserveControlLines(true);
        QTest::mouseDClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(100, 100));
        QCOMPARE(e.Canvas().Ego().y, 100 + wf::kFakeEgoHeight / 2);
        const wf::FakeEgo before = e.Canvas().Ego();
        QTest::mousePress(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(before.x, before.y));
        QTest::mouseMove(e.Viewport(), e.At(before.x, 150));
        QTest::mouseRelease(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(before.x, 150));
        // Dragging down to row 150 would put the ego on the control line drawn there. The move is
        // refused, y keeps its old value and blocked is set.
        QCOMPARE(e.Canvas().Ego().y, before.y);
        QVERIFY(e.Canvas().Ego().blocked);
        PicCanvas::SetObserveControlLines(false);
    }

    void viewEgoDrawsTheChosenCelBehindThePriorityScreenAndArrowsPickIt() {
        // View 5: loop 0 holds cels of colours 12 and 13, loop 1 one cel of colour 14.
        wf::ViewResource view;
        // The view is built in memory and written as view 5 into a temporary game folder, where
        // the map finds it once pointed there.
        view.loops.resize(2);
        view.loops[0].cels = {wf::Cel::Filled(4, 6, 12, 0), wf::Cel::Filled(4, 6, 13, 0)};
        view.loops[1].cels = {wf::Cel::Filled(4, 6, 14, 0)};
        wf::ByteStream bytes;
        QVERIFY(view.Write(bytes));
        QTemporaryDir game;
        WriteTestGame(game.path(), {{wf::ResourceType::View, 5, bytes.Take()}});

        Editor e(TrianglePic());
        QVERIFY(e.map.SetFolder(game.path().toStdString()).ok());
        PicCanvas::SetEgoView(5);
        e.window.Action("fakeEgo")->trigger();
        QVERIFY(e.Canvas().ViewEgo());
        e.Canvas().SetEgoPriority(5);
        // The frame is indexed in picture pixels, so x and y here are picture coordinates.
        const auto colourAt = [&e](int x, int y) { return e.Canvas().Frame().pixel(x, y); };
        const auto ega = [](int colour) {
            const wf::Rgb c = wf::EgaPalette[colour];
            return qRgb(c.r, c.g, c.b);
        };
        // A double click puts its feet half the box height below the click; the cel is
        // centred on x and stands on that row.
        QTest::mouseDClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(200, 100));
        const int foot = 100 + wf::kFakeEgoHeight / 2;
        // The cel is 4 wide and 6 high. Centred on x = 200, it spans 198 to 202; standing on the
        // foot row, it spans foot - 5 to foot + 1, with right and bottom one past the last pixel.
        // Row foot - 2 is inside and shows colour 12 of loop 0, cel 0. Row foot - 6 is just above
        // the cel and shows the white picture.
        QCOMPARE(e.Canvas().EgoBox(), (wf::PicRect{198, foot - 5, 202, foot + 1}));
        QCOMPARE(colourAt(200, foot - 2), ega(12));
        QCOMPARE(colourAt(200, foot - 6), qRgb(255, 255, 255));

        // Left and right step the cel, up and down the loop, wrapping at both ends.
        const struct {
            Qt::Key key;
            int loop, cel, colour;
        } steps[] = {{Qt::Key_Right, 0, 1, 13}, {Qt::Key_Right, 0, 0, 12}, {Qt::Key_Left, 0, 1, 13},
                     {Qt::Key_Down, 1, 0, 14},  {Qt::Key_Down, 0, 0, 12},  {Qt::Key_Up, 1, 0, 14}};
        // Loop 0 has two cels, so Right from cel 1 wraps to cel 0. Loop 1 is the last loop, so
        // Down from it wraps to loop 0, and Up from loop 0 wraps to loop 1.
        for (const auto& step : steps) {
            QTest::keyClick(&e.Canvas(), step.key);
            QCOMPARE(e.Canvas().Ego().loop, step.loop);
            QCOMPARE(e.Canvas().Ego().cel, step.cel);
            QCOMPARE(colourAt(200, foot - 2), ega(step.colour));
        }

        // Inside the triangle the priority screen is 5: an ego of priority 5 shows there, one
        // of priority 4 is hidden behind the blue fill.
        QTest::mouseDClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier,
                           e.At(30, 40 - wf::kFakeEgoHeight / 2));
        // Clicking half the box height above row 40 puts the foot on row 40, so (30, 38) is inside
        // both the cel and the triangle.
        QCOMPARE(colourAt(30, 38), ega(14));
        e.Canvas().SetEgoPriority(4);
        QCOMPARE(colourAt(30, 38), ega(1));
        // A single click closes the double-click sequence, so the next window's first move
        // is delivered as a plain move.
        QTest::mouseClick(e.Viewport(), Qt::LeftButton, Qt::NoModifier, e.At(300, 180));

        // A view the game lacks, or no view, leaves the box.
        for (const int number : {6, wf::kNoNumber}) {
            // View 6 was never written to the game, and kNoNumber names no view. Both fall back to
            // the box, whose width is again kFakeEgoWidth.
            PicCanvas::SetEgoView(number);
            QVERIFY(!e.Canvas().ViewEgo());
            QCOMPARE(e.Canvas().EgoBox().Width(), wf::kFakeEgoWidth);
        }
        // Returns the ego's priority to following its row and hides the ego, undoing the choices
        // this test made on the canvas.
        e.Canvas().SetEgoPriority(wf::kPriorityByRow);
        e.Canvas().SetEgoShown(false);
    }

    void colourChoosersStartAtTheStateAndInsertTheClickedValue() {
        // At the end of the triangle the state has visual entry 1, priority 5 and control 0.
        const struct {
            const char* action;
            int current;  // the value selected when the chooser opens
            int clicked;
            bool ok;
            std::optional<C> inserted;
        } cases[] = {
            {"visualColour", 1, 12, true, C::MakeSetVisual(0, 12)},
            {"priorityValue", 5, 9, true, C::MakeSetPriority(9)},
            {"controlValue", 0, 3, true, C::MakeSetControl(3)},
            {"controlValue", 0, 3, false, std::nullopt},
        };
        for (const auto& c : cases) {
            // A fresh editor for each case, so every case starts from the triangle's end state.
            Editor e(TrianglePic());
            const std::vector<C> before = e.Model().Commands();
            int opened = 0;
            // trigger below does not return until the chooser closes, so this zero timer runs
            // inside the chooser's own event loop. It finds the dialog as the active modal widget,
            // clicks the cell, then accepts with Return or rejects. If no grid is found it returns
            // early, opened stays 0, and the check after trigger fails.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                SwatchGrid* grid = dialog ? dialog->findChild<SwatchGrid*>() : nullptr;
                if (!grid) return;
                ++opened;
                QCOMPARE(grid->Current(), c.current);
                QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(c.clicked).center());
                QCOMPARE(grid->Current(), c.clicked);
                if (c.ok)
                    QTest::keyClick(grid, Qt::Key_Return);
                else
                    dialog->reject();
            });
            e.window.Action(c.action)->trigger();
            QCOMPARE(opened, 1);
            if (c.inserted) {
                QCOMPARE(e.Model().Commands().size(), before.size() + 1);
                // The inserted command sits just before the position, because insertion moves the
                // position past it.
                QVERIFY(e.Model().Commands()[e.Model().Position() - 1] == *c.inserted);
            } else {
                QVERIFY(e.Model().Commands() == before);
            }
        }
    }

    // A pic that ends with only the control screen on draws new lines nowhere on the visual
    // screen: the status line and the V, P and C buttons say so.
    void statusLineAndButtonsSayWhichScreensNewCommandsDrawInto() {
        Editor e(TrianglePic());
        auto* drawsInto = e.window.findChild<QLabel*>("drawsInto");
        QVERIFY(drawsInto);
        // Disabling visual and priority and setting control 3 leaves only the control screen drawn
        // into. The label names that screen, and each action's text shows "off" or the screen's
        // value.
        QVERIFY(e.Model().InsertAtCursor(
            std::vector{C::MakeDisableVisual(), C::MakeDisablePriority(), C::MakeSetControl(3)}));
        QCOMPARE(drawsInto->text(), QString("New commands draw into the control screen. "
                                            "The screen shown is not one of them."));
        QCOMPARE(e.window.Action("visualColour")->text(), QString("V off"));
        QCOMPARE(e.window.Action("priorityValue")->text(), QString("P off"));
        QCOMPARE(e.window.Action("controlValue")->text(), QString("C 3"));

        e.window.Action("screenControl")->trigger();
        // Showing the control screen makes the shown screen one of those drawn into, so the second
        // sentence goes away.
        QCOMPARE(drawsInto->text(), QString("New commands draw into the control screen."));

        QVERIFY(e.Model().InsertAtCursor(std::vector{C::MakeSetPriority(9)}));
        QCOMPARE(drawsInto->text(),
                 QString("New commands draw into the priority and control screens."));
        QCOMPARE(e.window.Action("priorityValue")->text(), QString("P 9"));

        QVERIFY(e.Model().InsertAtCursor(
            std::vector{C::MakeDisablePriority(), C::MakeDisableControl()}));
        QVERIFY(drawsInto->text().startsWith("New commands draw into no screen"));
        QCOMPARE(e.window.Action("controlValue")->text(), QString("C off"));
    }

    void visualChooserShowsThePreviewPaletteAsDitheredPairs() {
        // Only entries 0 and 39 are set. Entry 39 is also the one the chooser opens on, as Entry()
        // confirms.
        VisualColourChooser::Palette palette{};
        palette[0] = 0x4E;  // red and yellow
        palette[39] = 0x22;
        VisualColourChooser chooser(palette, 39);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(chooser.Entry(), 39);
        const QImage shot = chooser.Grid().grab().toImage();
        QSet<QRgb> seen;
        // The cell is shrunk by 8 pixels on each side so only its inside is sampled. Alpha is
        // forced opaque so the values compare with QColor::rgb(). Finding exactly two colours
        // shows the entry is drawn as a dithered pair.
        const QRect cell = chooser.Grid().CellRect(0).adjusted(8, 8, -8, -8);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                seen.insert(shot.pixel(x, y) | 0xFF000000u);
        QCOMPARE(seen, (QSet<QRgb>{EgaColour(4).rgb(), EgaColour(14).rgb()}));
        const QPoint last = chooser.Grid().CellRect(39).center();
        QCOMPARE(QColor(shot.pixel(last)), EgaColour(2));
    }

    void cropKeepsTheCommandsBeforeTheCursorItemAndUndoes() {
        Editor e(TrianglePic());
        const std::vector<C> all = e.Model().Commands();
        // Row 4 is command 3, so the crop keeps commands 0 to 2. Ctrl+Z on the canvas then brings
        // every command back.
        e.window.CommandList().setCurrentRow(4);
        QTest::mouseClick(e.window.findChild<QPushButton*>("crop"), Qt::LeftButton);
        QCOMPARE(e.Model().Commands(), std::vector<C>(all.begin(), all.begin() + 3));
        QTest::keyClick(&e.Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.Model().Commands(), all);
    }

    void gridLinesFollowTheMouseWhileDrawing() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        wf::AppSettings settings;
        settings.gridLines = 1;
        // The settings are handed to this window directly, which is why the test builds its own
        // window instead of using Editor.
        PicWindow window(std::make_unique<PicDocument>(map, prompter, TrianglePic()), &settings);
        window.resize(1200, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Document().SetZoom(2);
        PicCanvas& canvas = window.Canvas();
        canvas.horizontalScrollBar()->setValue(0);
        canvas.verticalScrollBar()->setValue(0);
        window.Action("fill")->trigger();
        // Adding (1, 1) moves to the middle of picture pixel (200, 150) at zoom 2, and the frame
        // below is read in picture pixels.
        QTest::mouseMove(canvas.viewport(), canvas.ViewportPoint({200, 150}) + QPoint(1, 1));
        const QImage frame = canvas.Frame();
        const QRgb blue = qRgb(0, 0, 160), white = qRgb(255, 255, 255);
        QCOMPARE(frame.pixel(250, 150), blue);   // the state's colour, right of the point
        QCOMPARE(frame.pixel(200, 120), blue);   // above it
        QCOMPARE(frame.pixel(195, 150), white);  // the gap around the point
        QCOMPARE(frame.pixel(200, 150), white);
    }

    void tracingImageIsBlendedAtItsOpacity() {
        Editor e(TrianglePic());
        QImage red(320, 190, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        QVERIFY(e.Canvas().Tracing().Set(red, TracingFit::Scale));
        e.Canvas().SetTracingShown(true);
        // At opacity 50 over white, red stays 255 and green falls to about 255 / 2, or 128. The
        // tolerances allow for rounding in the blend.
        e.Canvas().SetTracingOpacity(50);
        const QRgb mixed = e.Canvas().Frame().pixel(300, 150);  // white under it
        QVERIFY(qAbs(qRed(mixed) - 255) <= 1);
        QVERIFY(qAbs(qGreen(mixed) - 128) <= 2);
        e.Canvas().SetTracingShown(false);
        QCOMPARE(e.Canvas().Frame().pixel(300, 150), qRgb(255, 255, 255));
    }

    void saveWritesThePicIntoTheGame() {
        QTemporaryDir temp;
        // Writes a game holding pic 7 and loads it through the map, so Save has a stored resource
        // to replace.
        WriteTestGame(temp.path(), {{wf::ResourceType::Pic, 7, PicBytes(TriangleCommands())}});
        RecordingPrompter prompter;
        wf::ResourceMap map;
        QVERIFY(map.SetFolder(temp.path().toStdString()).ok());
        auto blob = map.Load(wf::ResourceType::Pic, 7);
        QVERIFY(blob);
        PicWindow window(std::make_unique<PicDocument>(map, prompter, *blob));
        PicDocument& doc = window.Document();
        int warned = 0;
        // The palette warning arrives through this counted callback, not the prompter, whose
        // warnings stay empty at the end.
        doc.SetPaletteWarning([&] { ++warned; });
        QVERIFY(doc.Model().InsertAtCursor(std::vector{C::MakeLine(1, 2, 3, 4)}));
        QVERIFY(doc.IsModified());
        QVERIFY(doc.Save());
        QVERIFY(!doc.IsModified());
        QCOMPARE(warned, 0);
        auto saved = map.Load(wf::ResourceType::Pic, 7);
        QVERIFY(saved);
        wf::PicResource reread;
        QVERIFY(reread.Load(*saved).ok());
        // After the save, reading pic 7 again from the map gives exactly the document's commands.
        QCOMPARE(reread.commands, doc.Pic().commands);
        // A pic without all four palettes is still saved, after the warning.
        QVERIFY(doc.Model().DeleteRange(0, 0));
        QVERIFY(doc.Save());
        QCOMPARE(warned, 1);
        QVERIFY(prompter.warnings.empty());
    }
};

QTEST_MAIN(PicEditorTest)
#include "tst_pic.moc"
