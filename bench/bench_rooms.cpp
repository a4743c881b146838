// The room explorer's hot paths: gathering and laying out a game of 100 rooms (what the
// explorer does before it first shows the map), and rendering one room picture with its views
// (what the thumbnail worker does per room).

#include <benchmark/benchmark.h>

#include <string>

#include "core/browse/ClassBrowser.h"
#include "core/pic/PicResource.h"
#include "core/raster/ViewResource.h"
#include "core/rooms/RoomLayout.h"
#include "core/rooms/RoomThumbnail.h"
#include "support/SourceGame.h"

namespace {

constexpr int kAcross = 10;
constexpr int kRooms = 100;

// Room n of a 10 x 10 grid, linked to its neighbours, with two views.
std::string RoomScript(int n) {
    const int x = (n - 1) % kAcross, y = (n - 1) / kAcross;
    auto exit = [](bool has, int to) { return std::to_string(has ? to : 0); };
    return "(script " + std::to_string(n) + ")\n(instance public rm" + std::to_string(n) +
           " of Rm (properties picture " + std::to_string(n) + " north " +
           exit(y > 0, n - kAcross) + " east " + exit(x < kAcross - 1, n + 1) + " south " +
           exit(y < kAcross - 1, n + kAcross) + " west " + exit(x > 0, n - 1) +
           "))\n(instance tree of Prop (properties view 1 x 60 y 120))\n"
           "(instance rock of View (properties view 2 x 200 y 160 loop 3))\n";
}

void BM_GatherAndLayOut100Rooms(benchmark::State& state) {
    wf::test::SourceGame game;
    game.Add("Classes.sc",
             "(script 900)\n(class Obj of Object (properties name 0))\n"
             "(class View of Obj (properties view 0 loop 0 cel 0 x 0 y 0))\n"
             "(class Prop of View (properties cycleSpeed 0))\n"
             "(class Rm of Obj (properties picture 0 north 0 east 0 south 0 west 0))\n");
    for (int n = 1; n <= kRooms; ++n) game.Add("rm" + std::to_string(n) + ".sc", RoomScript(n));
    const auto snapshot = wf::BuildSnapshot(game.Inputs());
    for (auto _ : state) {
        wf::RoomMap rooms = wf::GatherRooms(*snapshot);
        wf::RoomLayout layout = wf::LayOutRooms(rooms);
        benchmark::DoNotOptimize(layout.bounds);
    }
}
BENCHMARK(BM_GatherAndLayOut100Rooms)->Unit(benchmark::kMillisecond);

void BM_OneRoomPicture(benchmark::State& state) {
    // A busy pic: filled bands and a few hundred lines over them, at several priorities.
    wf::PicResource pic;
    std::uint32_t seed = 12345;
    auto next = [&](int limit) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(limit));
    };
    for (int band = 0; band < 8; ++band) {
        pic.commands.push_back(wf::PicCommand::MakeSetVisual(0, band + 1));
        pic.commands.push_back(wf::PicCommand::MakeSetPriority(band + 4));
        pic.commands.push_back(wf::PicCommand::MakeLine(0, band * 23, 319, band * 23));
        pic.commands.push_back(wf::PicCommand::MakeFill(160, band * 23 + 10));
    }
    for (int i = 0; i < 400; ++i) {
        if (i % 40 == 0) pic.commands.push_back(wf::PicCommand::MakeSetVisual(0, next(16)));
        pic.commands.push_back(
            wf::PicCommand::MakeLine(next(320), next(190), next(320), next(190)));
    }
    auto view = std::make_shared<wf::ViewResource>();
    view->loops.resize(4);
    for (auto& loop : view->loops) loop.cels = {wf::Cel::Filled(30, 48, 6, 0)};
    const std::vector<wf::RoomViewObject> views = {
        {1, 60, 120, 0, 0, view}, {1, 200, 160, 3, 0, view}, {1, 150, 90, 9, 2, view}};
    for (auto _ : state) {
        wf::RoomThumbnail thumb = wf::RenderRoomThumbnail(&pic, views);
        benchmark::DoNotOptimize(thumb.visual.data());
    }
}
BENCHMARK(BM_OneRoomPicture)->Unit(benchmark::kMillisecond);

}  // namespace
