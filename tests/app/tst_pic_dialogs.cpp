// The pic editor's separate pieces: the pen-style chooser, the tracing image, the palette
// dialog and the bitmap conversion dialog.
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/pic/PenStyleChooser.h"
#include "app/pic/TracingImage.h"
#include "core/pic/PicDrawing.h"
#include "support/AppTestSupport.h"

using namespace wf::app;

namespace {

int BlackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelIndex(x, y) == 0;
    return count;
}

QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

}  // namespace

class PicDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { test::UsePrivateSettings(); }

    // Every style, the size-7 rectangle above all, fits its field whole with a white margin.
    void penStyleFieldsHoldTheWholePen() {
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
        PenStyleChooser chooser(wf::PenStyle{3, false, true});
        QCOMPARE(chooser.Style(), (wf::PenStyle{3, false, true}));
        PenStyleGrid& grid = chooser.Grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(23).center());
        QCOMPARE(chooser.Style(), (wf::PenStyle{7, true, false}));
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(chooser.Style(), (wf::PenStyle{7, false, true}));
        Button(chooser, QDialogButtonBox::Ok)->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
    }

    void tracingImageCropNeverReachesPastTheImage() {
        struct Case {
            QSize size;
            QRect crop;
        };
        for (const Case& c :
             {Case{{640, 480}, {0, 0, 320, 190}}, Case{{320, 190}, {0, 0, 320, 190}},
              Case{{100, 50}, {0, 0, 100, 50}}, Case{{400, 100}, {0, 0, 320, 100}},
              Case{{100, 300}, {0, 0, 100, 190}}, Case{{0, 0}, {0, 0, 0, 0}}})
            QCOMPARE(TracingCropRect(c.size), c.crop);

        // A small image stays in the corner on a transparent field.
        QImage small(100, 50, QImage::Format_RGB32);
        small.fill(Qt::red);
        const QImage cropped = FitTracingImage(small, TracingFit::Crop);
        QCOMPARE(cropped.size(), QSize(320, 190));
        QCOMPARE(cropped.pixel(99, 49), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(cropped.pixel(100, 0)), 0);
        QCOMPARE(qAlpha(cropped.pixel(0, 50)), 0);
        QCOMPARE(qAlpha(cropped.pixel(319, 189)), 0);
        const QImage scaled = FitTracingImage(small, TracingFit::Scale);
        QCOMPARE(scaled.size(), QSize(320, 190));
        QCOMPARE(scaled.pixel(319, 189), qRgb(255, 0, 0));

        // A large image gives its top-left part.
        QImage large(640, 480, QImage::Format_RGB32);
        large.fill(Qt::blue);
        large.setPixel(319, 189, qRgb(0, 255, 0));
        QCOMPARE(FitTracingImage(large, TracingFit::Crop).pixel(319, 189), qRgb(0, 255, 0));

        QVERIFY(FitTracingImage(QImage(), TracingFit::Crop).isNull());
    }

    void tracingImageBlendsAtItsOpacityAndUnreadableFilesLeaveNone() {
        QImage black(320, 190, QImage::Format_RGB32);
        black.fill(Qt::black);
        TracingImage tracing;
        QVERIFY(tracing.Set(black, TracingFit::Crop));
        QVERIFY(tracing.Shown());
        tracing.SetOpacity(50);
        QImage canvas(320, 190, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            tracing.Draw(painter, QRectF(0, 0, 320, 190));
        }
        QVERIFY(qAbs(qRed(canvas.pixel(10, 10)) - 128) <= 1);
        tracing.SetShown(false);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            tracing.Draw(painter, QRectF(0, 0, 320, 190));
        }
        QCOMPARE(canvas.pixel(10, 10), qRgb(255, 255, 255));

        QTemporaryDir dir;
        QFile junk(dir.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not an image");
        junk.close();
        QVERIFY(!tracing.Load(junk.fileName(), TracingFit::Scale));
        QVERIFY(!tracing.HasImage());
    }
};

QTEST_MAIN(PicDialogsTest)
#include "tst_pic_dialogs.moc"
