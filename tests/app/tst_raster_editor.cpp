// The raster editor: drawing with each tool by mouse, undo and redo, whole-cel and structure
// commands on the chosen cels, images in and out, fonts and cursors, saving.
#include <QClipboard>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/raster/CelCanvas.h"
#include "app/raster/RasterColourBar.h"
#include "app/raster/RasterWindow.h"
#include "app/raster/ViewLoopList.h"
#include "app/raster/ViewPane.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/base/EgaPalette.h"
#include "core/raster/CelImport.h"
#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceMap.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {

// A cel as rows of hex digits, one per pixel.
QStringList Rows(const wf::Cel& cel) {
    QStringList rows;
    for (int y = 0; y < cel.height; ++y) {
        QString row;
        for (int x = 0; x < cel.width; ++x) row += QString::number(cel.At(x, y), 16);
        rows << row;
    }
    return rows;
}

// A view of two loops: loop 0 with two 8 x 5 cels of colour 0, loop 1 with one; transparent 3.
wf::ViewResource SmallView() {
    wf::ViewResource view;
    wf::Loop loop;
    loop.cels = {wf::Cel::Filled(8, 5, 0, 3), wf::Cel::Filled(8, 5, 0, 3)};
    view.loops = {loop, wf::Loop{{wf::Cel::Filled(8, 5, 0, 3)}}};
    return view;
}

std::unique_ptr<RasterWindow> WindowOn(wf::ResourceMap& map, Prompter& prompter,
                                       RasterVariant resource) {
    auto window = std::make_unique<RasterWindow>(
        std::make_unique<RasterDocument>(map, prompter, std::move(resource), 0));
    window->resize(900, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
    return window;
}

const wf::Cel& Shown(RasterWindow& window) {
    return *window.Document().Raster().CelAt(window.Current());
}

// Presses at the first point, moves through the others and releases at the last, in cel pixels.
void Drag(CelCanvas* canvas, const std::vector<QPoint>& points,
          Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(canvas, button, Qt::NoModifier, canvas->WidgetPoint(points.front()));
    for (QPoint p : points) {
        QMouseEvent move(QEvent::MouseMove, canvas->WidgetPoint(p),
                         canvas->mapToGlobal(canvas->WidgetPoint(p)), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, button, Qt::NoModifier, canvas->WidgetPoint(points.back()));
}

// An animated GIF of two 2 x 1 frames: colours 1, 2 then 4, 14 of the raster table.
QByteArray TwoFrameGif() {
    QByteArray gif("GIF89a");
    gif.append("\x02\x00\x01\x00\x81\x00\x00", 7);  // 2 x 1, a table of 4 colours
    for (int colour : {1, 2, 4, 14}) {
        const wf::Rgb c = wf::RasterPalette[static_cast<std::size_t>(colour)];
        gif.append(static_cast<char>(c.r))
            .append(static_cast<char>(c.g))
            .append(static_cast<char>(c.b));
    }
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loops for ever
    // Each frame's codes, 3 bits each: clear, the two pixels, end.
    for (const char* codes : {"\x44\x0a", "\xd4\x0a"}) {
        gif.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
        gif.append("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
        gif.append("\x02\x02", 2).append(codes, 2).append('\0');
    }
    gif.append('\x3b');
    return gif;
}

}  // namespace

class RasterEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { UsePrivateSettings(); }

    // Each tool drawn by mouse on an 8 x 5 cel of colour 0, left colour 1 and right colour 2.
    void eachToolDrawsWhatItShould() {
        struct Case {
            RasterToolKind tool;
            std::vector<QPoint> drag;
            Qt::MouseButton button;
            QStringList expected;
        };
        const std::vector<Case> cases = {
            {RasterToolKind::Pencil,
             {{0, 0}, {3, 0}, {3, 2}},
             Qt::LeftButton,
             {"11110000", "00010000", "00010000", "00000000", "00000000"}},
            // A box dragged up and left, then back: only the last box is left.
            {RasterToolKind::Rectangle,
             {{6, 4}, {1, 0}, {4, 2}},
             Qt::LeftButton,
             {"00000000", "00000000", "00001110", "00001010", "00001110"}},
            {RasterToolKind::Line,
             {{0, 0}, {5, 4}, {7, 0}},
             Qt::RightButton,
             {"22222222", "00000000", "00000000", "00000000", "00000000"}},
            {RasterToolKind::Rectangle,
             {{1, 1}, {4, 3}},
             Qt::LeftButton,
             {"00000000", "01111000", "01001000", "01111000", "00000000"}},
            {RasterToolKind::SolidRectangle,
             {{6, 3}, {9, 9}},
             Qt::LeftButton,
             {"00000000", "00000000", "00000000", "00000011", "00000011"}},
            {RasterToolKind::Ellipse,
             {{0, 0}, {6, 4}, {4, 4}},
             Qt::LeftButton,
             {"01110000", "10001000", "10001000", "10001000", "01110000"}},
            {RasterToolKind::SolidEllipse,
             {{4, 4}, {0, 0}},
             Qt::LeftButton,
             {"01110000", "11111000", "11111000", "11111000", "01110000"}},
            {RasterToolKind::RoundedRectangle,
             {{0, 0}, {6, 4}},
             Qt::LeftButton,
             {"01111100", "10000010", "10000010", "10000010", "01111100"}},
            {RasterToolKind::SolidRoundedRectangle,
             {{0, 0}, {6, 4}},
             Qt::RightButton,
             {"02222200", "22222220", "22222220", "22222220", "02222200"}},
            {RasterToolKind::Fill,
             {{3, 3}},
             Qt::RightButton,
             {"22222222", "22222222", "22222222", "22222222", "22222222"}},
        };
        wf::ResourceMap map;
        RecordingPrompter prompter;
        for (const Case& c : cases) {
            auto window = WindowOn(map, prompter, SmallView());
            window->Colours()->SetColour(Qt::LeftButton, 1);
            window->Colours()->SetColour(Qt::RightButton, 2);
            window->SetTool(c.tool);
            Drag(window->Canvas(), c.drag, c.button);
            QCOMPARE(Rows(Shown(*window)), c.expected);
            QVERIFY(window->Document().IsModified());
            // What the canvas shows is the stored cel.
            QCOMPARE(*window->Canvas()->ShownCel(), Shown(*window));
        }

        // While a stroke is drawn only its pixels are painted again, and the picture matches
        // the draft exactly.
        auto window = WindowOn(map, prompter, SmallView());
        window->SetTool(RasterToolKind::Pencil);
        CelCanvas* canvas = window->Canvas();
        canvas->SetZoom(7);
        canvas->Image();  // cached before the stroke
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, canvas->WidgetPoint({0, 4}));
        QMouseEvent move(QEvent::MouseMove, canvas->WidgetPoint({7, 1}),
                         canvas->mapToGlobal(canvas->WidgetPoint({7, 1})), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QCOMPARE(canvas->ShownCel()->At(7, 1), window->Colours()->Colour(Qt::LeftButton));
        QCOMPARE(canvas->Image(), ZoomedCel(*canvas->ShownCel(), 7, canvas->devicePixelRatioF()));
        QCOMPARE(window->Document().Undo().count(), 0);  // nothing stored before the release
        // Strokes to the left and upwards, one pixel and many, repaint their ends too.
        for (QPoint p : {QPoint(6, 1), QPoint(6, 0), QPoint(0, 3)}) {
            QMouseEvent back(QEvent::MouseMove, canvas->WidgetPoint(p),
                             canvas->mapToGlobal(canvas->WidgetPoint(p)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &back);
            QCOMPARE(canvas->Image(),
                     ZoomedCel(*canvas->ShownCel(), 7, canvas->devicePixelRatioF()));
        }
        QTest::keyClick(canvas, Qt::Key_Escape);
        QCOMPARE(*canvas->ShownCel(), Shown(*window));
    }

    // The picker, replace-colour, select-and-move, fill on a filled area, and origin tools.
    void pickingReplacingMovingAndOrigin() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        wf::ViewResource view = SmallView();
        wf::Cel& cel = view.loops[0].cels[0];
        cel.At(1, 1) = 5;
        cel.At(2, 1) = 5;
        cel.At(6, 4) = 5;
        auto window = WindowOn(map, prompter, view);
        CelCanvas* canvas = window->Canvas();

        window->SetTool(RasterToolKind::Picker);
        Drag(canvas, {{1, 1}}, Qt::RightButton);
        QCOMPARE(window->Colours()->Colour(Qt::RightButton), std::uint8_t{5});

        window->Colours()->SetColour(Qt::LeftButton, 9);
        window->SetTool(RasterToolKind::Replace);
        Drag(canvas, {{2, 1}});
        QCOMPARE(Rows(Shown(*window)),
                 QStringList({"00000000", "09900000", "00000000", "00000000", "00000090"}));

        // Select the two 9s and drag them one down and one right; transparent stays behind.
        window->SetTool(RasterToolKind::Select);
        Drag(canvas, {{1, 1}, {2, 1}});
        Drag(canvas, {{1, 1}, {2, 2}});
        QCOMPARE(Rows(Shown(*window)),
                 QStringList({"00000000", "03300000", "00990000", "00000000", "00000090"}));
        QCOMPARE(window->Document().Undo().count(), 2);
        // Del clears the selection to the transparent colour; Escape lets the selection go,
        // and Del then has nothing to clear.
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(Rows(Shown(*window))[2], QString("00330000"));
        QCOMPARE(window->Document().Undo().count(), 3);
        window->Copy();  // the selection, or the whole cel without one
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(2, 1));
        QTest::keyClick(canvas, Qt::Key_Escape);
        window->Copy();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(8, 5));
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(window->Document().Undo().count(), 3);

        // Filling an area with its own colour changes nothing and says so.
        window->Colours()->SetColour(Qt::LeftButton, 0);
        window->SetTool(RasterToolKind::Fill);
        Drag(canvas, {{7, 0}});
        QCOMPARE(window->Document().Undo().count(), 3);

        // The origin: x = width / 2 - px, y = height - 1 - py, on both chosen cels.
        window->View()->List()->Cels()->selectAll();
        window->SetTool(RasterToolKind::Origin);
        Drag(canvas, {{1, 3}});
        for (int c : {0, 1}) {
            const wf::Cel* placed = window->Document().Raster().CelAt({0, c});
            QCOMPARE(int{placed->x}, 3);
            QCOMPARE(int{placed->y}, 1);
        }
        window->Document().Undo().undo();
        QCOMPARE(int{window->Document().Raster().CelAt({0, 1})->x}, 0);
    }

    // Forty edits undone one by one give back the first state, not modified; redone, the last.
    void undoAndRedoALongSequence() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        auto window = WindowOn(map, prompter, SmallView());
        const RasterVariant first = window->Document().Resource();
        window->SetTool(RasterToolKind::Pencil);
        for (int i = 0; i < 40; ++i) {
            // Colours 1..14 differ from every untouched pixel, inverted or not.
            window->Colours()->SetColour(Qt::LeftButton, static_cast<std::uint8_t>(i % 14 + 1));
            Drag(window->Canvas(), {{i % 8, (i / 8) % 5}});
            if (i % 10 == 9) window->Action("invert")->trigger();
        }
        window->Action("addLoop")->trigger();
        const RasterVariant last = window->Document().Resource();
        QCOMPARE(window->Document().Undo().count(), 45);
        QVERIFY(window->Document().IsModified());
        while (window->Document().Undo().canUndo()) window->Action("undo")->trigger();
        QVERIFY(window->Document().Resource() == first);
        QVERIFY(!window->Document().IsModified());
        while (window->Document().Undo().canRedo()) window->Action("redo")->trigger();
        QVERIFY(window->Document().Resource() == last);
        QVERIFY(window->Document().IsModified());
    }

    // Whole-cel commands change every chosen cel and undo as one step; structure commands keep
    // mirrors in step and refuse what the view forbids.
    void commandsOnChosenCelsAndLoops() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        auto window = WindowOn(map, prompter, SmallView());
        RasterDocument& doc = window->Document();
        window->View()->List()->Cels()->selectAll();
        QCOMPARE(window->Chosen().size(), std::size_t{2});
        window->Action("invert")->trigger();
        QCOMPARE(doc.Raster().CelAt({0, 0})->pixels[0], std::uint8_t{15});
        QCOMPARE(doc.Raster().CelAt({0, 1})->pixels[0], std::uint8_t{15});
        QCOMPARE(doc.Raster().CelAt({1, 0})->pixels[0], std::uint8_t{0});
        doc.Undo().undo();
        QCOMPARE(doc.Raster().CelAt({0, 1})->pixels[0], std::uint8_t{0});

        window->View()->List()->Choose({1, 0});
        window->Action("duplicateCel")->trigger();
        QCOMPARE(doc.Raster().CelCount(1), 2);
        QVERIFY(doc.EditResource("Mirror loop", [](RasterVariant& r) {
            return std::get<wf::ViewResource>(r).SetMirror(1, 0);
        }));
        // Drawing on loop 0 shows mirrored in loop 1.
        window->View()->List()->Choose({0, 0});
        window->SetTool(RasterToolKind::Pencil);
        window->Colours()->SetColour(Qt::LeftButton, 4);
        Drag(window->Canvas(), {{0, 0}});
        QCOMPARE(doc.Raster().CelAt({1, 0})->At(7, 0), std::uint8_t{4});
        // The only loop that is not a mirror keeps its last cel.
        window->Action("deleteCel")->trigger();
        window->Action("deleteCel")->trigger();
        QCOMPARE(doc.Raster().CelCount(0), 1);
        QVERIFY(doc.Raster().CelCount(1) == 1);
    }

    // An image in the raster colours imports exactly, transparent pixels becoming the
    // transparent colour; a loop imports one cel per image; exporting gives the same image.
    void importAndExportImages() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        auto window = WindowOn(map, prompter, SmallView());
        QImage image(5, 3, QImage::Format_ARGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const wf::Rgb c = wf::RasterPalette[static_cast<std::size_t>((x + 5 * y) % 16)];
                image.setPixel(x, y, qRgb(c.r, c.g, c.b));
            }
        image.setPixel(4, 2, qRgba(0, 0, 0, 0));
        QVERIFY(window->ImportCelImage(image, false));
        const wf::Cel& cel = Shown(*window);
        QCOMPARE(cel.width, 5);
        QCOMPARE(cel.height, 3);
        QCOMPARE(cel.transparent, std::uint8_t{14});  // 3 is drawn; 14 is the first free one
        QCOMPARE(Rows(cel), QStringList({"01234", "56789", "abcde"}));
        QCOMPARE(window->CelImageOf(window->Current()).convertToFormat(QImage::Format_ARGB32),
                 image);

        QVERIFY(window->ImportLoopImages({image, image.mirrored(true, false), image}, true));
        QCOMPARE(window->Document().Raster().CelCount(0), 3);
        QCOMPARE(Rows(*window->Document().Raster().CelAt({0, 1})).front(), QString("43210"));
        window->Document().Undo().undo();
        QCOMPARE(window->Document().Raster().CelCount(0), 2);
    }

    // Image › Import once the files are chosen: one image into the cel, a sequence or an
    // animated GIF's frames into the loop, dithering only when the question is answered yes.
    void importDialogTakesFilesSequencesAndAnimatedGifs() {
        QTemporaryDir dir;
        QImage two(2, 1, QImage::Format_RGB32);
        for (int x = 0; x < 2; ++x) {
            const wf::Rgb c = wf::RasterPalette[static_cast<std::size_t>(9 + x)];
            two.setPixel(x, 0, qRgb(c.r, c.g, c.b));
        }
        const QString png = dir.filePath("a.png"), mirrored = dir.filePath("b.png");
        QVERIFY(two.save(png));
        QVERIFY(two.mirrored(true, false).save(mirrored));
        const QString gif = dir.filePath("walk.gif");
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TwoFrameGif());
        file.close();
        // Half way between black and dark grey: one colour undithered, two dithered.
        QImage grey(4, 4, QImage::Format_RGB32);
        grey.fill(qRgb(42, 42, 42));
        const QString greyFile = dir.filePath("grey.png");
        QVERIFY(grey.save(greyFile));

        const struct {
            QStringList files;
            bool dither;
            int cels;  // in loop 0 afterwards
            QStringList firstRows;
        } cases[] = {
            {{png}, false, 2, {"9a"}},
            {{png, mirrored, png}, false, 3, {"9a"}},
            {{gif}, false, 2, {"12"}},
        };
        for (const auto& c : cases) {
            wf::ResourceMap map;
            RecordingPrompter prompter;
            prompter.answers = {c.dither};
            auto window = WindowOn(map, prompter, SmallView());
            QVERIFY(window->ImportImageFiles(c.files));
            QCOMPARE(prompter.defaultNoQuestions.size(), std::size_t{1});
            QCOMPARE(window->Document().Raster().CelCount(0), c.cels);
            QCOMPARE(Rows(*window->Document().Raster().CelAt({0, 0})), c.firstRows);
        }
        {
            wf::ResourceMap map;
            RecordingPrompter prompter;
            auto window = WindowOn(map, prompter, SmallView());
            QVERIFY(window->ImportImageFiles({gif}));
            QCOMPARE(Rows(*window->Document().Raster().CelAt({0, 1})), QStringList{"4e"});
        }
        for (bool dither : {false, true}) {
            wf::ResourceMap map;
            RecordingPrompter prompter;
            prompter.answers = {dither};
            auto window = WindowOn(map, prompter, SmallView());
            QVERIFY(window->ImportImageFiles({greyFile}));
            const QString pixels = Rows(Shown(*window)).join("");
            QCOMPARE(pixels.size(), 16);
            QCOMPARE(pixels.count(pixels.front()) == 16, !dither);
        }
        wf::ResourceMap map;
        RecordingPrompter prompter;
        auto window = WindowOn(map, prompter, SmallView());
        QVERIFY(!window->ImportImageFiles({dir.filePath("missing.png")}));
        QVERIFY(prompter.defaultNoQuestions.empty());
        QCOMPARE(window->Document().Undo().count(), 0);
    }

    // A cel copied and pasted into another view keeps its pixels exactly.
    void copyAndPasteBetweenViews() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        wf::ViewResource from = SmallView();
        from.loops[0].cels[0].At(2, 2) = 12;
        auto source = WindowOn(map, prompter, from);
        source->SetTool(RasterToolKind::Select);
        Drag(source->Canvas(), {{1, 1}, {3, 2}});
        source->Copy();
        auto target = WindowOn(map, prompter, SmallView());
        target->Paste();
        QCOMPARE(Rows(Shown(*target)).front(), QString("00000000"));
        QCOMPARE(Rows(Shown(*target))[1], QString("0c000000"));
    }

    // A font shows its 128 characters and the sample text; a cursor takes its hot spot.
    void fontsAndCursors() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        auto font = WindowOn(map, prompter, RasterVariant(wf::FontResource::New()));
        QCOMPARE(font->View()->List()->Loops()->count(), 128);
        QCOMPARE(font->View()->List()->Loops()->item(65)->text(), QString("65 'A'"));
        QVERIFY(!font->View()->List()->Cels()->isVisible());
        QVERIFY(!font->View()->SampleText().isNull());
        const QImage before = font->View()->SampleText();
        font->View()->List()->Choose({'!', 0});
        font->SetTool(RasterToolKind::SolidRectangle);
        font->Colours()->SetColour(Qt::LeftButton, 0);
        Drag(font->Canvas(), {{0, 0}, {5, 7}});
        QVERIFY(font->View()->SampleText() != before);
        QVERIFY(!font->Action("origin"));

        auto cursor = WindowOn(map, prompter, RasterVariant(wf::CursorResource::New()));
        cursor->SetTool(RasterToolKind::Origin);
        Drag(cursor->Canvas(), {{9, 2}});
        QVERIFY(std::get<wf::CursorResource>(cursor->Document().Resource()).HotSpotCentred());
        cursor->Colours()->SetColour(Qt::LeftButton, 7);  // not a cursor colour: transparent
        cursor->SetTool(RasterToolKind::Pencil);
        Drag(cursor->Canvas(), {{0, 0}});
        QCOMPARE(Shown(*cursor).At(0, 0), std::uint8_t{3});
    }

    // Drawn, saved into a game, read back: the same view; saving clears the modified mark.
    void saveAndReopen() {
        QTemporaryDir folder;
        wf::ByteStream other;
        RequireOk(wf::ViewResource::New().Write(other));
        WriteTestGame(folder.path(), {{wf::ResourceType::View, 0, other.Take()}});
        wf::ResourceMap map;
        RequireOk(map.SetFolder(folder.path().toStdString()));
        RecordingPrompter prompter;
        auto window = WindowOn(map, prompter, RasterVariant(wf::ViewResource::New()));
        window->Document().SetTargetChooser([](int, int) { return SaveTarget{7, 1}; });
        window->SetTool(RasterToolKind::Ellipse);
        window->Colours()->SetColour(Qt::LeftButton, 12);
        Drag(window->Canvas(), {{2, 2}, {12, 9}});
        QVERIFY2(window->Document().Save(),
                 prompter.warnings.empty() ? "" : prompter.warnings.back().c_str());
        QVERIFY(!window->Document().IsModified());
        QVERIFY(window->Document().Undo().isClean());

        wf::Valued<wf::ResourceBlob> blob = map.Load(wf::ResourceType::View, 7);
        QVERIFY(blob);
        wf::Valued<RasterVariant> read = RasterDocument::Read(blob.value);
        QVERIFY(read);
        QVERIFY(std::get<wf::ViewResource>(read.value).loops ==
                std::get<wf::ViewResource>(window->Document().Resource()).loops);
        // Undoing past the save marks the document modified again.
        window->Action("undo")->trigger();
        QVERIFY(window->Document().IsModified());
    }

    // "wrenfield GAME view.000" (also font and cursor) opens the resource in the raster editor,
    // and the main window's title names it before the game.
    void openedFromTheCommandLine() {
        wf::ByteStream view, font, cursor;
        RequireOk(wf::ViewResource::New().Write(view));
        RequireOk(wf::FontResource::New().Write(font));
        RequireOk(wf::CursorResource::New().Write(cursor));
        QTemporaryDir folder;
        WriteTestGame(folder.path(),
                      {{wf::ResourceType::View, 0, view.Take()},
                       {wf::ResourceType::Font, 4, font.Take()},
                       {wf::ResourceType::Cursor, 2, cursor.Take()}},
                      "[Game]\nName=Meadow Quest\n");
        for (const char* name : {"view.000", "font.004", "cursor.002"}) {
            RecordingPrompter prompter;
            Application app(&prompter);
            QVERIFY(app.Start({folder.path(), name}, false));
            QMdiSubWindow* active = app.Window()->MdiArea()->activeSubWindow();
            QVERIFY(active);
            auto* window = qobject_cast<RasterWindow*>(active->widget());
            QVERIFY2(window, name);
            const QString title = window->Document().Title();
            QCOMPARE(title.toLower(), QString(name));
            QCOMPARE(app.Window()->windowTitle(), title + " - Meadow Quest - Wrenfield");
            QVERIFY(prompter.warnings.empty());
        }
    }
};

QTEST_MAIN(RasterEditorTest)
#include "tst_raster_editor.moc"
