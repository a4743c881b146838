// The windows over a game of 1,000 resources of 2 KB (nine views to every pic): opening the
// game until its first resource list is shown, and switching to the pic list in thumbnail
// mode (the thumbnails are drawn on the worker while the window keeps working). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise; settings go to a private folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/Prompter.h"
#include "app/resources/ResourceBrowser.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourceTypeList.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "support/GameBuilder.h"

namespace {

constexpr int kResourceCount = 1000;
constexpr std::size_t kResourceSize = 2000;

// Answers every question with No and keeps no messages.
class SilentPrompter : public wf::app::Prompter {
  public:
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskYesNoDefaultNo(const std::string&) override { return false; }
    void Inform(const std::string&) override {}
};

// The game folder, made by main before the benchmarks run.
QString gGameFolder;

// Every tenth resource is a pic, the rest are views.
void FillGame(wf::test::GameBuilder& game) {
    for (int i = 0; i < kResourceCount; ++i) {
        const wf::ResourceType type = i % 10 == 9 ? wf::ResourceType::Pic : wf::ResourceType::View;
        const std::vector<std::uint8_t> bytes(kResourceSize, static_cast<std::uint8_t>(i));
        game.AddStored(type, i, 0, bytes, static_cast<std::uint16_t>(bytes.size()));
    }
    game.AddTerminator().WriteMap();
}

int ShownRows(wf::app::Application& app) {
    return app.Window()->Browser()->CurrentList()->Model().rowCount();
}

void BM_OpenGameToFirstList(benchmark::State& state) {
    SilentPrompter prompter;
    wf::app::Application app(&prompter);
    if (!app.Start({}, false)) return state.SkipWithError("the application did not start");
    for (auto _ : state) {
        if (!app.OpenGame(gGameFolder)) return state.SkipWithError("the game did not open");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ShownRows(app));
        state.PauseTiming();
        app.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameToFirstList)->Unit(benchmark::kMillisecond);

void BM_PicListInThumbnailMode(benchmark::State& state) {
    SilentPrompter prompter;
    wf::app::Application app(&prompter);
    if (!app.Start({}, false)) return state.SkipWithError("the application did not start");
    if (!app.OpenGame(gGameFolder)) return state.SkipWithError("the game did not open");
    wf::app::ResourceBrowser& browser = *app.Window()->Browser();
    for (auto _ : state) {
        state.PauseTiming();
        browser.SetThumbnailMode(false);
        browser.ShowType(wf::ResourceType::View);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        browser.ShowType(wf::ResourceType::Pic);
        browser.SetThumbnailMode(true);
        QCoreApplication::processEvents();
        if (ShownRows(app) != kResourceCount / 10) state.SkipWithError("wrong pic row count");
    }
}
BENCHMARK(BM_PicListInThumbnailMode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    wf::test::GameBuilder game;  // removed again when main returns
    FillGame(game);
    gGameFolder = QString::fromStdString(game.Folder().string());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
