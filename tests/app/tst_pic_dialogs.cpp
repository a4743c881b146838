// The pic editor's separate pieces: the pen-style chooser, the tracing image, the palette
// dialog and the bitmap conversion dialog.
#include <QDialogButtonBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "app/pic/ConvertBitmapDialog.h"
#include "app/pic/PenStyleChooser.h"
#include "app/pic/PicDocument.h"
#include "app/pic/PicPaletteDialog.h"
#include "app/pic/PicWindow.h"
#include "app/pic/SwatchGrid.h"
#include "app/pic/TracingImage.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicPalette.h"
#include "core/resources/ResourceMap.h"
#include "support/AppTestSupport.h"

using namespace wf::app;

namespace {

// Counts pixels whose palette index is 0, so the image must be in an indexed format for pixelIndex
// to apply; the pen-style test compares this count with the number of zero bytes that DrawPen
// leaves in the visual screen.
int BlackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelIndex(x, y) == 0;
    return count;
}

// A blue (palette 0 entry 1) square filled inside, with the position at the end.
wf::PicResource BlueSquare() {
    using C = wf::PicCommand;
    wf::PicResource pic;
    // Four lines close a square from (10,10) to (60,60), and the fill at (30,30) lands inside it,
    // so pixel (30,30) takes the visual colour. The six commands fill indices 0 to 5, which is why
    // the palette test finds its two added commands at 6 and 7.
    pic.commands = {C::MakeSetVisual(0, 1),      C::MakeLine(10, 10, 60, 10),
                    C::MakeLine(60, 10, 60, 60), C::MakeLine(60, 60, 10, 60),
                    C::MakeLine(10, 60, 10, 10), C::MakeFill(30, 30)};
    return pic;
}

// An image of a given size with a colour per pixel from a fixed seed.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed makes the noise the same on every run; OR-ing 0xFF000000 sets the top byte so
    // each value is a fully opaque ARGB pixel.
    QRandomGenerator random(15);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// Looks up the first QDialogButtonBox child and returns nullptr if there is none or if it lacks
// that button; the callers click the result without checking it.
QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

}  // namespace

class PicDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this once, before the first test function runs.
    void initTestCase() { test::UsePrivateSettings(); }

    // Every style, the size-7 rectangle above all, fits its field whole with a white margin.
    void penStyleFieldsHoldTheWholePen() {
        // Each style is drawn at (100,100) in colour 0 on fresh screens. The field image must hold
        // the same number of index-0 pixels, so no part of the pen is clipped, and its outer rows
        // and columns must all be index 15.
        for (int i = 0; i < kPenStyleCount; ++i) {
            const wf::PenStyle style = wf::PenStyle::FromIndex(i);
            wf::PicScreens screens;
            wf::PicDrawState state;
            wf::DrawPen(screens, state, wf::kScreenVisual, 100, 100, style, 0);
            int drawn = 0;
            for (std::uint8_t c : screens.visual) drawn += c == 0;

            const QImage field = PenStyleImage(style);
            QCOMPARE(field.size(), QSize(kPenFieldWidth, kPenFieldHeight));
            QVERIFY2(BlackPixels(field) == drawn, qPrintable(QString("style %1").arg(i)));
            for (int x = 0; x < field.width(); ++x)
                QVERIFY(field.pixelIndex(x, 0) == 15 &&
                        field.pixelIndex(x, field.height() - 1) == 15);
            for (int y = 0; y < field.height(); ++y)
                QVERIFY(field.pixelIndex(0, y) == 15 &&
                        field.pixelIndex(field.width() - 1, y) == 15);
        }
    }

    void penStyleChooserReturnsTheClickedStyle() {
        // Cell 23 in 4 rows of 8 is row 2, column 7. Up moves to cell 15 in the same column, so
        // the size stays 7 while the two flags change with the row.
        PenStyleChooser chooser(wf::PenStyle{3, false, true});
        QCOMPARE(chooser.Style(), (wf::PenStyle{3, false, true}));
        PenStyleGrid& grid = chooser.Grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(23).center());
        QCOMPARE(chooser.Style(), (wf::PenStyle{7, true, false}));
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(chooser.Style(), (wf::PenStyle{7, false, true}));
        Button(chooser, QDialogButtonBox::Ok)->click();
        // Clicking Ok must end the dialog as Accepted, not merely close it.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
    }

    void cellGridsMoveAndChooseAlike() {
        // The pen styles fill 4 rows of 8; ten swatches in rows of 4 leave the last row short.
        PenStyleChooser pens(wf::PenStyle::FromIndex(0));
        // Ten swatches in 4 columns give rows of 4, 4 and 2, so last is 9: Down from 1 gives 5,
        // Down from 9 stays because no cell is below, and Up from 9 gives 5. For the 32 pens, last
        // is 31 and Up from it gives 23.
        SwatchGrid swatches(std::vector<SwatchGrid::Swatch>(10), 4, 20);
        const std::pair<CellGrid*, int> grids[] = {{&pens.Grid(), 8}, {&swatches, 4}};
        for (const auto& [grid, columns] : grids) {
            // Count() sets where the arrow steps stop and which index is treated as the last cell.
            const int last = grid->Count() - 1;
            struct Step {
                int from;
                Qt::Key key;
                int to;
            };
            // The arrows stop at the edges; Up and Down keep the column or stay.
            const Step steps[] = {{1, Qt::Key_Up, 1},
                                  {1, Qt::Key_Left, 0},
                                  {0, Qt::Key_Left, 0},
                                  {1, Qt::Key_Down, 1 + columns},
                                  {last, Qt::Key_Down, last},
                                  {last, Qt::Key_Right, last},
                                  {last, Qt::Key_Up, last - columns}};
            for (const Step& s : steps) {
                // Each step starts from a fixed cell, so no step depends on where the previous one
                // left the cursor.
                grid->SetCurrent(s.from);
                QTest::keyClick(grid, s.key);
                QVERIFY2(grid->Current() == s.to,
                         qPrintable(QString("%1 columns, key %2 from %3 gave %4")
                                        .arg(columns)
                                        .arg(s.key)
                                        .arg(s.from)
                                        .arg(grid->Current())));
            }
            // A click past the last cell selects nothing; a double click and Return choose.
            QSignalSpy chosen(grid, &CellGrid::activated);
            grid->SetCurrent(0);
            // CellRect(Count()) is where a cell after the last would sit. For the swatches, index
            // 10 is row 2, column 2, inside the short third row. For the pens it would be a fifth
            // row, so the click is tried only when that spot lies inside the widget.
            const QRect pastLast = grid->CellRect(grid->Count());
            if (grid->rect().contains(pastLast.center())) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, pastLast.center());
                QCOMPARE(grid->Current(), 0);
            }
            // The double click must also make cell 2 current, because the Return that follows
            // activates the current cell and the test expects 2 both times.
            QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->CellRect(2).center());
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(chosen.size(), 2);
            QCOMPARE(chosen[0][0].toInt(), 2);
            QCOMPARE(chosen[1][0].toInt(), 2);
        }
    }

    void tracingImageCropNeverReachesPastTheImage() {
        struct Case {
            QSize size;
            QRect crop;
        };
        // The crop is the image's own rectangle cut to 320 by 190 at the origin: 400x100 gives
        // 320x100, 100x300 gives 100x190, and an empty size gives an empty rectangle.
        for (const Case& c :
             {Case{{640, 480}, {0, 0, 320, 190}}, Case{{320, 190}, {0, 0, 320, 190}},
              Case{{100, 50}, {0, 0, 100, 50}}, Case{{400, 100}, {0, 0, 320, 100}},
              Case{{100, 300}, {0, 0, 100, 190}}, Case{{0, 0}, {0, 0, 0, 0}}})
            QCOMPARE(TracingCropRect(c.size), c.crop);

        // A small image stays in the corner on a transparent field.
        QImage small(100, 50, QImage::Format_RGB32);
        small.fill(Qt::red);
        // Crop keeps the 100x50 image unscaled at the top left of a 320x190 field. The pixels just
        // past its right edge (100,0) and bottom edge (0,50) have alpha 0.
        const QImage cropped = FitTracingImage(small, TracingFit::Crop);
        QCOMPARE(cropped.size(), QSize(320, 190));
        QCOMPARE(cropped.pixel(99, 49), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(cropped.pixel(100, 0)), 0);
        QCOMPARE(qAlpha(cropped.pixel(0, 50)), 0);
        QCOMPARE(qAlpha(cropped.pixel(319, 189)), 0);
        // Scale stretches the same image over the whole field, so even the far corner (319,189) is
        // red.
        const QImage scaled = FitTracingImage(small, TracingFit::Scale);
        QCOMPARE(scaled.size(), QSize(320, 190));
        QCOMPARE(scaled.pixel(319, 189), qRgb(255, 0, 0));

        // A large image gives its top-left part.
        QImage large(640, 480, QImage::Format_RGB32);
        large.fill(Qt::blue);
        // Marking the last pixel inside the 320x190 window shows that Crop copies the top-left
        // part pixel for pixel, without scaling.
        large.setPixel(319, 189, qRgb(0, 255, 0));
        QCOMPARE(FitTracingImage(large, TracingFit::Crop).pixel(319, 189), qRgb(0, 255, 0));

        // A null image gives a null result rather than an empty transparent field.
        QVERIFY(FitTracingImage(QImage(), TracingFit::Crop).isNull());
    }

    void tracingImageBlendsAtItsOpacityAndUnreadableFilesLeaveNone() {
        QImage black(320, 190, QImage::Format_RGB32);
        black.fill(Qt::black);
        TracingImage tracing;
        QVERIFY(tracing.Set(black, TracingFit::Crop));
        QVERIFY(tracing.Shown());
        // At opacity 50, black over white gives about 255 times 0.5, which is 127.5. The check
        // allows 128 plus or minus 1 for rounding.
        tracing.SetOpacity(50);
        QImage canvas(320, 190, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            // The painter lives in its own block so painting is finished before the canvas pixels
            // are read.
            QPainter painter(&canvas);
            tracing.Draw(painter, QRectF(0, 0, 320, 190));
        }
        QVERIFY(qAbs(qRed(canvas.pixel(10, 10)) - 128) <= 1);
        // A hidden tracing image draws nothing, so the canvas stays pure white.
        tracing.SetShown(false);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            tracing.Draw(painter, QRectF(0, 0, 320, 190));
        }
        QCOMPARE(canvas.pixel(10, 10), qRgb(255, 255, 255));

        QTemporaryDir dir;
        // The .png name does not make the file readable, because its bytes are plain text.
        QFile junk(dir.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not an image");
        junk.close();
        QVERIFY(!tracing.Load(junk.fileName(), TracingFit::Scale));
        // An image was set earlier in this test, so this checks that a failed Load leaves no image
        // at all rather than keeping the old one.
        QVERIFY(!tracing.HasImage());
    }

    // The preview draws a copy: the pic never changes, so Cancel leaves it as it was and the
    // user's own last step is still the one undone afterwards.
    void palettePreviewAndCancelLeaveThePicAndItsUndo() {
        // Palette changes go in at the cursor and colour what is drawn after them, so the
        // cursor stands before the square (the preview draws every command).
        wf::PicEditModel model(BlueSquare());
        // Position 0 puts the cursor before every command, so the user's step and any palette
        // change both come ahead of the square.
        model.SetPosition(0);
        const std::vector<wf::PicCommand> before = model.Commands();
        const wf::PicCommand own = wf::PicCommand::MakeSetPriority(5);
        QCOMPARE(model.InsertAtCursor(std::span(&own, 1)).code, wf::kOk);  // the user's own step
        const std::vector<wf::PicCommand> withOwn = model.Commands();
        const std::size_t position = model.Position();

        PicPaletteDialog dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.SetPreviewing(true);
        // With previewing on, the square's inside at (30,30) shows the colour from palette 0,
        // entry 1.
        QCOMPARE(dialog.PreviewImage().pixel(30, 30), qRgb(0, 0, 160));
        // Entry 1 of palette 0 becomes red on red: A by a left click, B by a right click.
        PaletteEntryGrid& entries = dialog.EntryGrid();
        EgaColourGrid& colours = dialog.ColourGrid();
        // Select entry 1, then set both halves from colour cell 4. Both clicks use the same cell,
        // so the byte becomes 0x44, one 4 from each click.
        QTest::mouseClick(&entries, Qt::LeftButton, {}, entries.CellRect(1).center());
        QTest::mouseClick(&colours, Qt::LeftButton, {}, colours.CellRect(4).center());
        QTest::mouseClick(&colours, Qt::RightButton, {}, colours.CellRect(4).center());
        QCOMPARE(dialog.Palettes()[0][1], std::uint8_t{0x44});
        QCOMPARE(dialog.PreviewImage().pixel(30, 30), qRgb(160, 0, 0));
        QCOMPARE(model.Commands(), withOwn);  // the pic itself is untouched while previewing

        // Cancel must also reset the model's preview state: DrawAll goes back to false and the
        // preview palette to 0.
        Button(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(model.Commands(), withOwn);
        QCOMPARE(model.Position(), position);
        QVERIFY(!model.DrawAll());
        QCOMPARE(model.PreviewPalette(), std::uint8_t{0});
        // A single undo removes the user's own SetPriority. This shows the dialog pushed no undo
        // step of its own.
        QCOMPARE(model.Undo().code, wf::kOk);  // Ctrl+Z
        QCOMPARE(model.Commands(), before);
    }

    void paletteOkAddsTheDifferences() {
        // The loop runs in both modes; in each mode the two edited entries in palettes 2 and 3
        // must become exactly two new commands.
        for (bool whole : {false, true}) {
            wf::PicEditModel model(BlueSquare());
            // The model starts with its position after the six commands, so the new commands are
            // appended at 6 and 7.
            const std::vector<wf::PicCommand> before = model.Commands();
            PicPaletteDialog dialog(model);
            dialog.SetWholePalettes(whole);
            dialog.SetEntry(2, 5, 0x4C);
            dialog.SetEntry(3, 0, 0xF0);
            Button(dialog, QDialogButtonBox::Ok)->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));

            const std::vector<wf::PicCommand>& after = model.Commands();
            QCOMPARE(after.size(), before.size() + 2);
            if (whole) {
                // In whole-palette mode each changed palette becomes one SetPalette command
                // carrying the full entry payload, with the edit at payload index 5.
                QCOMPARE(after[6].kind, wf::PicCommandKind::SetPalette);
                QCOMPARE(after[6].palette, std::uint8_t{2});
                QCOMPARE(after[6].payload[5], std::uint8_t{0x4C});
                QCOMPARE(after[7].palette, std::uint8_t{3});
            } else {
                QCOMPARE(after[6], wf::PicCommand::MakeSetPaletteEntry(2, 5, 0x4C));
                QCOMPARE(after[7], wf::PicCommand::MakeSetPaletteEntry(3, 0, 0xF0));
                // One undo removes both entry commands, so the dialog inserts them as a single
                // step.
                QCOMPARE(model.Undo().code, wf::kOk);  // one step
                QCOMPARE(model.Commands(), before);
            }
        }
    }

    void conversionReportsProgressToTheEndAndAcceptsItsCommands() {
        test::RecordingPrompter prompter;
        // The prompter records any question the dialog asks; the test ends by checking that none
        // was asked.
        ConvertBitmapDialog dialog(wf::DefaultPicPalette, &prompter);
        QVERIFY(dialog.SetImage(Noise(40, 30)));
        wf::ConvertOptions options = dialog.Options();
        // With scaling to fit off, the working image keeps the 40x30 source size, as the next line
        // checks.
        options.scaleToFit = false;
        dialog.SetOptions(options);
        QCOMPARE(dialog.WorkingImage().size(), QSize(40, 30));
        QSignalSpy ended(&dialog, &ConvertBitmapDialog::conversionEnded);
        QSignalSpy progress(&dialog.Progress(), &QProgressBar::valueChanged);

        // The conversion keeps running after the click returns, so the buttons stay disabled until
        // conversionEnded fires.
        dialog.ConvertButton().click();
        QVERIFY(dialog.Converting());
        QVERIFY(!dialog.ConvertButton().isEnabled());
        QVERIFY(!dialog.AcceptButton().isEnabled());
        // QTRY_COMPARE keeps processing events until the signal arrives or the default timeout
        // runs out; the signal's bool is true on success.
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QCOMPARE(dialog.Progress().value(), 100);
        QVERIFY(progress.count() > 2);  // steps on the way, not only the end
        QVERIFY(dialog.StatusText().startsWith("Success! Pic size: "));
        QVERIFY(dialog.ConvertButton().isEnabled());
        QVERIFY(dialog.AcceptButton().isEnabled());

        dialog.AcceptButton().click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The accepted command list begins with a SetPalette.
        const std::vector<wf::PicCommand> commands = dialog.Commands();
        QVERIFY(commands.size() > 2);
        QCOMPARE(commands.front().kind, wf::PicCommandKind::SetPalette);
        QVERIFY(prompter.questions.empty());
    }

    void cancelStopsAConversionAndKeepsTheDialogOpen() {
        test::RecordingPrompter prompter;
        ConvertBitmapDialog dialog(wf::DefaultPicPalette, &prompter);
        dialog.show();
        // A full 320x190 noise image is converted with half-tone colours and mixed RGB/HSL
        // matching.
        QVERIFY(dialog.SetImage(Noise(320, 190)));
        wf::ConvertOptions options = dialog.Options();
        options.palette = wf::ConversionPalette::HalfTone;
        options.matching = wf::ColourMatching::RgbHslMix;
        dialog.SetOptions(options);
        QSignalSpy ended(&dialog, &ConvertBitmapDialog::conversionEnded);

        dialog.ConvertButton().click();
        // While a conversion is running, Cancel stops it and ends it with false. No result is
        // kept, and only Convert is enabled again.
        dialog.CancelButton().click();
        QVERIFY(dialog.isVisible());  // Cancel stopped the conversion, not the dialog
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY(!dialog.Converting());
        QVERIFY(!dialog.Result().has_value());
        QVERIFY(!dialog.AcceptButton().isEnabled());
        QVERIFY(dialog.ConvertButton().isEnabled());
        QVERIFY(dialog.isVisible());

        // Once nothing is running, the same button rejects the dialog and hides it.
        dialog.CancelButton().click();  // nothing running: Cancel closes
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // The pic window's "Define palettes" and "Import bitmap to pic" open their dialogs.
    void theWindowOpensBothDialogs() {
        test::RecordingPrompter prompter;
        wf::ResourceMap map;
        // The window opens a new document on an empty resource map with the recording prompter.
        PicWindow window(std::make_unique<PicDocument>(map, prompter));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name : {"definePalettes", "importBitmap"}) {
            QAction* action = window.Action(name);
            QVERIFY(action);
            QVERIFY(action->isEnabled());
            QString opened;
            // The zero-delay timer is queued before trigger, so it fires inside the modal dialog's
            // own event loop. It records the dialog's class name and rejects it. If no modal
            // dialog is open, opened stays empty and the comparison fails.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog) return;
                opened = dialog->metaObject()->className();
                static_cast<QDialog*>(dialog)->reject();
            });
            action->trigger();
            // metaObject's className includes the namespace, hence the wf::app:: prefix.
            QCOMPARE(opened, QString(std::string_view(name) == "definePalettes"
                                         ? "wf::app::PicPaletteDialog"
                                         : "wf::app::ConvertBitmapDialog"));
        }
        // Both dialogs were rejected, so the document must not be marked modified.
        QVERIFY(!window.Document().IsModified());
    }
};

QTEST_MAIN(PicDialogsTest)
#include "tst_pic_dialogs.moc"
