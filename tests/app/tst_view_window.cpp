// The view window: labelled loops and cels, choosing a cel, the zoomed cel with its origin,
// and the loop animation.
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include "app/raster/CelCanvas.h"
#include "app/raster/LoopAnimation.h"
#include "app/raster/RasterImages.h"
#include "app/raster/RasterWindow.h"
#include "app/raster/ViewLoopList.h"
#include "app/raster/ViewPane.h"
#include "core/base/EgaPalette.h"
#include "core/raster/FontResource.h"
#include "core/resources/ResourceMap.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {

/// A cel whose pixel (px, py) is colour (px + 3 * py) % 16, so that every position differs
/// from its neighbours and from its mirror image.
wf::Cel PatternCel(int width, int height, int x, int y, std::uint8_t transparent) {
    wf::Cel cel = wf::Cel::Filled(width, height, 0, transparent);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            cel.At(px, py) = static_cast<std::uint8_t>((px + 3 * py) % 16);
    cel.x = static_cast<std::int8_t>(x);
    cel.y = static_cast<std::int8_t>(y);
    return cel;
}

/// Loop 0: three cels of different sizes and placements; loop 1: its mirror; loop 2: one cel;
/// loop 3: no cels (as a damaged file can leave a loop).
wf::ViewResource SampleView() {
    wf::ViewResource view;
    wf::Loop walk;
    walk.cels = {PatternCel(24, 36, 0, 0, 5), PatternCel(20, 30, 2, 1, 5),
                 PatternCel(10, 12, -1, 3, 5)};
    wf::Loop one;
    one.cels = {PatternCel(5, 5, 0, 0, 3)};
    view.loops = {walk, one, one, wf::Loop{}};
    RequireOk(view.SetMirror(1, 0));
    if (view.MirrorOf(1) != 0) qFatal("mirror refused");
    return view;
}

QStringList Labels(QListWidget* list) {
    QStringList labels;
    for (int i = 0; i < list->count(); ++i) labels << list->item(i)->text();
    return labels;
}

QRgb Colour(std::uint8_t index) {
    const wf::Rgb c = wf::RasterPalette[index];
    return qRgb(c.r, c.g, c.b);
}

std::unique_ptr<RasterWindow> WindowOn(wf::ResourceMap& map, Prompter& prompter,
                                       RasterVariant resource) {
    return std::make_unique<RasterWindow>(
        std::make_unique<RasterDocument>(map, prompter, std::move(resource), 0));
}

}  // namespace

class ViewWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void loopsAndCelsAreLabelled() {
        ViewLoopList list;
        list.SetView(SampleView());
        QCOMPARE(Labels(list.Loops()),
                 QStringList({"Loop 0 (3 cels)", "Loop 1 (3 cels), mirror of loop 0",
                              "Loop 2 (1 cel)", "Loop 3 (no cels)"}));
        QCOMPARE(Labels(list.Cels()), QStringList({"Cel 0, 24 \u00d7 36", "Cel 1, 20 \u00d7 30",
                                                   "Cel 2, 10 \u00d7 12"}));
        QCOMPARE(list.Current(), (wf::CelIndex{0, 0}));
        list.Loops()->setCurrentRow(3);
        QVERIFY(Labels(list.Cels()).isEmpty());
        QCOMPARE(list.Current(), (wf::CelIndex{3, -1}));

        // Showing the view again (after a change) keeps the choice where it still exists.
        list.Choose({1, 2});
        wf::ViewResource changed = SampleView();
        list.SetView(changed);
        QCOMPARE(list.Current(), (wf::CelIndex{1, 2}));
        changed.loops.resize(2);
        changed.loops[1].cels.resize(1);
        list.SetView(changed);
        QCOMPARE(list.Current(), (wf::CelIndex{1, 0}));
        QCOMPARE(Labels(list.Loops()).size(), 2);
    }

    // Choosing by list, by arrow keys in the lists and by the window's step commands shows the
    // chosen cel (the mirrored loop's cel flipped); an empty loop or view shows a message.
    void choosingACelShowsIt() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        const wf::ViewResource view = SampleView();
        auto window = WindowOn(map, prompter, view);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ViewPane* pane = window->View();
        QVERIFY(pane);
        ViewLoopList* list = pane->List();
        CelCanvas* canvas = pane->Canvas();
        auto shows = [&](wf::CelIndex index) {
            const wf::Cel* cel = view.CelAt(index);
            return list->Current() == index && canvas->Message().isEmpty() &&
                   canvas->Image() == ZoomedCel(*cel, canvas->Zoom(), 1.0);
        };
        QVERIFY(shows({0, 0}));

        list->Loops()->setCurrentRow(1);
        QVERIFY(shows({1, 0}));
        list->Cels()->setFocus();
        QTest::keyClick(list->Cels(), Qt::Key_Down);
        QTest::keyClick(list->Cels(), Qt::Key_Down);
        QVERIFY(shows({1, 2}));
        // The mirror's cel is its source's cel flipped, placement negated.
        QCOMPARE(canvas->Image().pixel(0, 0), Colour(9));  // source cel 2's top-right pixel
        QCOMPARE(pane->Description(),
                 QString("Loop 1, cel 2: 10 \u00d7 12, placement (1, 3), transparent colour 5"));

        QTest::keyClick(list->Cels(), Qt::Key_Right, Qt::ControlModifier);  // wraps to cel 0
        QVERIFY(shows({1, 0}));
        QTest::keyClick(list->Cels(), Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(shows({1, 2}));
        QTest::keyClick(list->Cels(), Qt::Key_Down, Qt::ControlModifier);  // keeps the cel index
        QCOMPARE(list->Current(), (wf::CelIndex{2, 0}));
        QVERIFY(shows({2, 0}));
        QTest::keyClick(list->Loops(), Qt::Key_Down);
        QCOMPARE(list->Current(), (wf::CelIndex{3, -1}));
        QCOMPARE(canvas->Message(), QString("Loop 3 has no cels."));
        QVERIFY(canvas->Image().isNull());
        QCOMPARE(pane->Animation()->Message(), QString("Loop 3 has no cels."));
        QCOMPARE(pane->Animation()->Frame(), -1);
        QTest::keyClick(list->Loops(), Qt::Key_Down, Qt::ControlModifier);  // stays on the last
        QCOMPARE(list->Current().loop, 3);
        window->grab();  // painting the message must not touch a cel

        wf::ViewResource none;
        pane->SetView(none);
        QCOMPARE(list->Current(), (wf::CelIndex{-1, -1}));
        QCOMPARE(canvas->Message(), QString("This view has no loops."));
        QCOMPARE(pane->Animation()->Message(), QString("This view has no loops."));
        window->grab();
        QVERIFY(prompter.warnings.empty() && prompter.errors.empty());
    }

    // Fonts and cursors show in the same pane: a font's characters as its list, a cursor's
    // one cel alone.
    void fontsAndCursorsShowInThePane() {
        wf::ResourceMap map;
        RecordingPrompter prompter;
        for (RasterVariant resource :
             {RasterVariant(wf::FontResource::New()), RasterVariant(wf::CursorResource::New())}) {
            auto window = WindowOn(map, prompter, resource);
            QVERIFY(window->View());
            QVERIFY(!window->Picture().isNull());
            QCOMPARE(window->View()->List()->Loops()->count(),
                     std::holds_alternative<wf::FontResource>(resource) ? 128 : 1);
            QVERIFY(window->View()->Canvas()->Message().isEmpty());
        }
    }

    // Each cel pixel becomes exactly a zoom × zoom block (times the device pixel ratio), with
    // the transparent colour left fully transparent.
    void zoomScalesExactly() {
        const wf::Cel cel = PatternCel(7, 4, 0, 0, 5);
        struct Case {
            int zoom;
            qreal dpr;
            int block;
        };
        for (Case c : {Case{1, 1, 1}, Case{3, 1, 3}, Case{8, 1, 8}, Case{2, 2, 4}, Case{8, 2, 16},
                       Case{1, 1.5, 2}, Case{8, 3, kMaxDeviceScale}}) {
            const QImage image = ZoomedCel(cel, c.zoom, c.dpr);
            QCOMPARE(image.size(), QSize(7 * c.block, 4 * c.block));
            QCOMPARE(image.devicePixelRatio(), c.dpr);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const std::uint8_t p = cel.At(x / c.block, y / c.block);
                    const QRgb want = p == 5 ? qRgba(0, 0, 0, 0) : Colour(p);
                    if (image.pixel(x, y) != want)
                        QFAIL(qPrintable(QString("zoom %1 dpr %2: pixel %3,%4")
                                             .arg(c.zoom)
                                             .arg(c.dpr)
                                             .arg(x)
                                             .arg(y)));
                }
        }

        CelCanvas canvas;
        canvas.SetCel(cel);
        for (auto [asked, kept] : {std::pair{0, 1}, {3, 3}, {17, 16}}) {
            canvas.SetZoom(asked);
            QCOMPARE(canvas.Zoom(), kept);
            QCOMPARE(canvas.CelArea().size(), QSizeF(7 * kept, 4 * kept));
        }
        // What is painted: the cel's pixels, and the checkerboard where it is transparent.
        canvas.SetZoom(4);
        canvas.resize(canvas.sizeHint());
        const QImage shot = canvas.grab().toImage();
        const QPointF at = canvas.CelArea().topLeft();
        QCOMPARE(shot.pixel((at + QPointF(4 * 6 + 2, 4 * 0 + 2)).toPoint()), Colour(6));
        const QRgb hole = shot.pixel((at + QPointF(4 * 5 + 2, 4 * 0 + 2)).toPoint());  // colour 5
        QVERIFY(hole == qRgb(208, 208, 208) || hole == qRgb(160, 160, 160));
    }

    // The origin is the pixel the object's position falls on: x placement counted from the
    // middle column, y placement (read unsigned) up from the bottom row.
    void originFollowsThePlacement() {
        struct Case {
            int width, height, x, y;
            QPoint origin;
        };
        for (Case c :
             {Case{24, 36, 0, 0, {12, 35}}, Case{5, 5, 0, 0, {2, 4}}, Case{5, 5, -3, 2, {5, 2}},
              Case{10, 12, 4, 20, {1, -9}}, Case{4, 4, 0, -1, {2, 3 - 255}}}) {
            const wf::Cel cel = PatternCel(c.width, c.height, c.x, c.y, 5);
            QCOMPARE(CelOrigin(cel), c.origin);
            CelCanvas canvas;
            canvas.SetZoom(2);
            canvas.SetCel(cel);
            // The canvas reaches the origin even when it lies outside the cel.
            const QRectF origin = canvas.OriginArea();
            QCOMPARE(origin.topLeft(), canvas.CelArea().topLeft() + QPointF(c.origin) * 2);
            QVERIFY(QRectF(QPointF(0, 0), canvas.sizeHint()).contains(origin));
        }
    }

    // Cels of different sizes and placements are drawn on one origin.
    void animationFramesShareTheOrigin() {
        const std::vector<wf::Cel> cels = {PatternCel(4, 6, 0, 0, 15), PatternCel(8, 2, 3, 4, 15)};
        // Cel 0 covers x -2..1, y -5..0; cel 1 covers x -1..6, y 3..4; with the origin pixel.
        QCOMPARE(LoopBounds(cels), QRect(QPoint(-2, -5), QPoint(6, 4)));
        const QImage first = LoopFrame(cels, 0), second = LoopFrame(cels, 1);
        QCOMPARE(first.size(), QSize(9, 10));
        QCOMPARE(second.size(), first.size());
        QCOMPARE(first.pixel(0, 0), Colour(0));  // cel 0's top-left
        QCOMPARE(first.pixel(3, 5), Colour(2));  // cel 0's bottom-right: (3 + 3 * 5) % 16
        QCOMPARE(qAlpha(first.pixel(4, 5)), 0);
        QCOMPARE(second.pixel(1, 8), Colour(0));  // cel 1's top-left
        QCOMPARE(qAlpha(second.pixel(0, 0)), 0);
        QVERIFY(LoopFrame(cels, 2).isNull());
    }

    void animationStepsOnTimerTicks() {
        LoopAnimation animation;
        animation.SetLoop(
            {PatternCel(4, 4, 0, 0, 3), PatternCel(5, 5, 0, 0, 3), PatternCel(6, 6, 0, 0, 3)},
            "none");
        animation.SetSpeed(kMaxAnimationSpeed);
        QCOMPARE(animation.Speed(), kMaxAnimationSpeed);
        QSignalSpy shown(&animation, &LoopAnimation::frameShown);
        animation.SetPlaying(true);
        animation.show();
        QTRY_VERIFY(shown.count() >= 5);
        animation.SetPlaying(false);
        // Consecutive ticks show the next cel, wrapping after the last.
        int previous = 0;
        for (const QList<QVariant>& args : shown) {
            const int frame = args.at(0).toInt();
            QCOMPARE(frame, (previous + 1) % 3);
            previous = frame;
        }
        // Paused, nothing ticks any more.
        QVERIFY(!animation.Ticking());

        // A loop of one cel never ticks, and neither does a hidden animation.
        animation.SetLoop({PatternCel(4, 4, 0, 0, 3)}, "none");
        animation.SetPlaying(true);
        QVERIFY(!animation.Ticking());
        QCOMPARE(animation.Frame(), 0);
        animation.SetLoop({PatternCel(4, 4, 0, 0, 3), PatternCel(5, 5, 0, 0, 3)}, "none");
        QVERIFY(animation.Ticking());
        animation.hide();
        QVERIFY(!animation.Ticking());
    }
};

QTEST_MAIN(ViewWindowTest)
#include "tst_view_window.moc"
