// Drawing in the raster editor: one mouse move of a pencil stroke on a 320 x 190 cel at 16x,
// from the event to the painted frame. A move draws into the draft, repaints the changed
// pixels' blocks of the zoomed image and paints only their part of the window, so a frame
// stays well under the 16 ms of a 60 Hz screen. The full repaint of the whole visible cel is
// measured beside it for comparison. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

#include "app/base/Prompter.h"
#include "app/raster/CelCanvas.h"
#include "app/raster/RasterColourBar.h"
#include "app/raster/RasterWindow.h"
#include "core/resources/ResourceMap.h"

namespace {

class SilentPrompter : public wf::app::Prompter {
  public:
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskYesNoDefaultNo(const std::string&) override { return false; }
    void Inform(const std::string&) override {}
};

// A window over a view of one 320 x 190 cel, zoomed 16 times, with the pencil chosen.
struct StrokeWindow {
    wf::ResourceMap map;
    SilentPrompter prompter;
    std::unique_ptr<wf::app::RasterWindow> window;

    StrokeWindow() {
        wf::ViewResource view;
        view.loops.push_back(
            wf::Loop{{wf::Cel::Filled(wf::kMaxCelWidth, wf::kMaxCelHeight, 0, 3)}});
        window = std::make_unique<wf::app::RasterWindow>(std::make_unique<wf::app::RasterDocument>(
            map, prompter, wf::app::RasterVariant(std::move(view)), 0));
        window->resize(1280, 900);
        window->show();
        window->Canvas()->SetZoom(16);
        window->Canvas()->SetGrid(true);
        window->SetTool(wf::app::RasterToolKind::Pencil);
        QCoreApplication::processEvents();
        // The zoomed cel is built once per cel, by the first paint (which on the offscreen
        // platform may come only with the first move): not part of a move.
        Canvas()->Image();
    }
    wf::app::CelCanvas* Canvas() { return window->Canvas(); }
    void Send(QEvent::Type type, QPoint cel, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint at = Canvas()->WidgetPoint(cel);
        QMouseEvent event(type, at, Canvas()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Canvas(), &event);
    }
};

void BM_PencilStrokeMoveFullRepaint(benchmark::State& state) {
    StrokeWindow w;
    w.Send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // A diagonal zig-zag through the visible part of the cel.
        ++step;
        const QPoint to(step % 60, (step / 60) % 40 + step % 3);
        w.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        w.Canvas()->repaint(w.Canvas()->visibleRegion());  // the whole visible cel each time
        QCoreApplication::processEvents();
    }
    w.Send(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_PencilStrokeMoveFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_PencilStrokeMove(benchmark::State& state) {
    StrokeWindow w;
    w.Send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPoint to(step % 60, (step / 60) % 40 + step % 3);
        w.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();  // paints what the move marked as changed
    }
    w.Send(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_PencilStrokeMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
