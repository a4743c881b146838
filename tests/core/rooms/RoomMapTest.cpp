#include <gtest/gtest.h>

#include "core/base/ByteStream.h"
#include "core/pic/PicCel.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/pic/PriorityBands.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceMap.h"
#include "core/rooms/RoomLinks.h"
#include "core/rooms/RoomThumbnail.h"
#include "core/rooms/RoomThumbnailWorker.h"
#include "support/SourceGame.h"

namespace wf {
namespace {

using test::SourceGame;

const char* kClasses = R"((script 900)
(class Obj of Object (properties name 0))
(class View of Obj (properties view 0 loop 0 cel 0 x 0 y 0))
(class Prop of View (properties cycleSpeed 0))
(class Rm of Obj (properties picture 0 north 0 east 0 south 0 west 0))
(class Room2 of Rm (properties north 7))
)";

// A pic: the whole screen filled with colour 2 (priority screen left at 0), and a band of priority
// 15 across rows 100..119 in colour 4 (palette 0 as a new pic has it).
PicResource TestPic() {
    PicResource pic;
    pic.commands = {PicCommand::MakeSetVisual(0, 2), PicCommand::MakeFill(0, 0)};
    pic.commands.push_back(PicCommand::MakeSetVisual(0, 4));
    pic.commands.push_back(PicCommand::MakeSetPriority(15));
    for (int y = 100; y < 120; ++y) pic.commands.push_back(PicCommand::MakeLine(0, y, 319, y));
    return pic;
}

// A view of two loops: loop 0 one 4 x 4 cel of colour 9, loop 1 two 6 x 3 cels of colour 12
// and 13 (transparent colour 0).
ViewResource TestView() {
    ViewResource view;
    view.loops.resize(2);
    view.loops[0].cels = {Cel::Filled(4, 4, 9, 0)};
    view.loops[1].cels = {Cel::Filled(6, 3, 12, 0), Cel::Filled(6, 3, 13, 0)};
    return view;
}

template <typename Resource>
std::vector<std::uint8_t> BytesOf(const Resource& r) {
    ByteStream out;
    if constexpr (std::is_same_v<Resource, PicResource>) {
        EXPECT_TRUE(r.Serialize(out));
    } else {
        EXPECT_TRUE(r.Write(out));
    }
    return out.Bytes();
}

TEST(RoomGather, RoomsExitsPicturesAndViewsFromTheSnapshot) {
    SourceGame game;
    game.Add("Classes.sc", kClasses);
    game.Write("game.sh", "(define ROOM_TWO 2)\n(define PIC_NINE 9)\n(define VIEW_FIVE 5)\n");
    game.Add("rm1.sc", R"((include "game.sh") (script 1)
(instance public rm1 of Rm (properties picture scriptNumber north 2 east ROOM_TWO south 0 west 3))
(instance door of Prop (properties view VIEW_FIVE x 100 y 80 loop 7 cel -1))
(instance plain of Obj (properties))
)");
    game.Add("rm2.sc", R"((include "game.sh") (script 2)
(instance helper of Obj (properties))
(instance public rm2 of Rm (properties picture PIC_NINE south 1)))");
    game.Add("rm3.sc", "(script 3)\n(instance public rm3 of Room2 (properties picture 3 east 1))");
    game.Add("rm4.sc", "(script 4)\n(instance public rm4 of Rm (properties))");
    auto snapshot = BuildSnapshot(game.Inputs());
    ASSERT_TRUE(snapshot->Errors().empty()) << FormatCompileResult(snapshot->Errors()[0]);

    RoomMap rooms = GatherRooms(*snapshot);
    ASSERT_EQ(rooms.size(), 3u);  // rm3 is of a subclass of Rm: not on the map
    const RoomNode& one = rooms.at(1);
    EXPECT_EQ(one.name, "rm1");
    EXPECT_EQ(one.picture, 1);
    EXPECT_EQ(one.exits, (std::array<int, 4>{2, 0, 0, 3}));  // a defined name gives no exit
    ASSERT_EQ(one.views.size(), 1u);
    EXPECT_EQ(one.views[0].view, 5);
    EXPECT_EQ(one.views[0].x, 100);
    EXPECT_EQ(one.views[0].loop, 7);
    EXPECT_EQ(one.views[0].cel, -1);
    EXPECT_EQ(rooms.at(2).picture, 9);
    EXPECT_EQ(rooms.at(4).picture, -1);
    EXPECT_EQ(FindRoom(rooms, " 002 "), 2);
    EXPECT_EQ(FindRoom(rooms, "RM4"), 4);
    EXPECT_EQ(FindRoom(rooms, "cellar", {{2, "Cellar"}}), 2);
    EXPECT_EQ(FindRoom(rooms, "3"), -1);
    EXPECT_EQ(FindRoom(rooms, ""), -1);
    EXPECT_TRUE(GatherRooms(BrowseSnapshot()).empty());

    // The quick links read inherited values and defined names, and take subclasses of Rm.
    const RoomLinks links1 = LinksOfScript(*snapshot, *snapshot->ScriptByNumber(1));
    EXPECT_EQ(links1.room, "rm1");
    EXPECT_EQ(links1.picture, 1);
    EXPECT_EQ(links1.exits, (std::array<int, 4>{2, 2, 0, 3}));
    ASSERT_EQ(links1.views.size(), 1u);
    EXPECT_EQ(links1.views[0].name, "door");
    EXPECT_EQ(links1.views[0].view, 5);
    const RoomLinks links3 = LinksOfScript(*snapshot, *snapshot->ScriptByNumber(3));
    EXPECT_EQ(links3.room, "rm3");
    EXPECT_EQ(links3.exits, (std::array<int, 4>{7, 1, 0, 0}));
    const RoomLinks classes = LinksOfScript(*snapshot, *snapshot->ScriptByNumber(900));
    EXPECT_TRUE(classes.room.empty());
    EXPECT_FALSE(classes.picture);

    // The list of files holds both syntaxes' scripts.
    game.Write("Extra.scp", "(script 5)");
    game.Write("notes.txt", "");
    const auto files = QuickLinkFiles(game.Src());
    EXPECT_EQ(files,
              (std::vector<std::string>{"sci.sh", "keys.sh", "game.sh", "Classes.sc", "Extra.scp",
                                        "rm1.sc", "rm2.sc", "rm3.sc", "rm4.sc"}));

    // Resources: pic 1 and view 5 are in the game, pic 9 is not.
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Src().parent_path()));
    ASSERT_TRUE(map.Save(ResourceBlob::FromBytes(ResourceType::Pic, 1, BytesOf(TestPic()), 1)));
    ASSERT_TRUE(map.Save(ResourceBlob::FromBytes(ResourceType::View, 5, BytesOf(TestView()), 1)));
    LoadRoomResources(rooms, map);
    ASSERT_TRUE(rooms.at(1).pic);
    ASSERT_TRUE(rooms.at(1).views[0].resource);
    EXPECT_EQ(rooms.at(1).views[0].resource->loops.size(), 2u);
    EXPECT_FALSE(rooms.at(2).pic);
    EXPECT_FALSE(rooms.at(4).pic);
}

TEST(RoomThumbnail, EqualsThePicWithItsViewsDrawnByPriority) {
    const auto pic = std::make_shared<PicResource>(TestPic());
    const auto view = std::make_shared<const ViewResource>(TestView());
    // In front (row 60, band above 5), behind the band of priority 15 (row 110), and with a
    // loop and cel out of range that wrap to loop 1, cel 1.
    const std::vector<RoomViewObject> views = {
        {5, 50, 60, 0, 0, view}, {5, 150, 110, 0, 0, view}, {5, 250, 60, 7, -1, view}};
    const RoomThumbnail thumb = RenderRoomThumbnail(pic.get(), views);
    ASSERT_TRUE(thumb.hasPicture);

    PicScreens expected;
    RenderPic(pic->commands, pic->commands.size(), expected);
    const Cel& front = view->loops[0].cels[0];
    const Cel& wrapped = view->loops[1].cels[1];
    for (const auto& [cel, x, y] : {std::tuple{&front, 50, 60}, std::tuple{&front, 150, 110},
                                    std::tuple{&wrapped, 250, 60}}) {
        DrawCelWithPriority(
            expected, static_cast<std::uint8_t>(PriorityOfRow(y)), x, y,
            CelImage{cel->width, cel->height, cel->x, cel->y, cel->transparent, cel->pixels},
            false);
    }
    EXPECT_EQ(thumb.visual, expected.visual);
    auto at = [&](int x, int y) { return thumb.visual[static_cast<std::size_t>(y) * 320 + x]; };
    EXPECT_EQ(at(50, 60), 9);    // shown
    EXPECT_EQ(at(150, 110), 4);  // hidden behind the band
    EXPECT_EQ(at(250, 60), 13);  // loop 7 of 2 is loop 1; cel -1 its last

    // A missing pic gives an empty picture (the window labels it); so does a missing view.
    const RoomThumbnail empty = RenderRoomThumbnail(nullptr, views);
    EXPECT_FALSE(empty.hasPicture);
    EXPECT_EQ(empty.visual, std::vector<std::uint8_t>(320 * 190, 15));
    const RoomThumbnail noView = RenderRoomThumbnail(pic.get(), {{{5, 50, 60, 0, 0, nullptr}}});
    PicScreens plain;
    RenderPic(pic->commands, pic->commands.size(), plain);
    EXPECT_EQ(noView.visual, plain.visual);
}

TEST(RoomThumbnailWorker, RendersQueuedRoomsAndStopsWhileRendering) {
    const auto pic = std::make_shared<PicResource>(TestPic());
    const auto view = std::make_shared<const ViewResource>(TestView());
    std::atomic<int> posted{0};
    {
        RoomThumbnailWorker worker([&] { ++posted; });
        for (int room = 1; room <= 3; ++room) worker.Queue({room, pic, {{5, 50, 60, 0, 0, view}}});
        while (worker.Busy()) std::this_thread::yield();
        auto done = worker.TakeFinished();
        ASSERT_EQ(done.size(), 3u);
        EXPECT_EQ(done[2].room, 3);
        EXPECT_EQ(done[0].image.visual,
                  RenderRoomThumbnail(pic.get(), {{{5, 50, 60, 0, 0, view}}}).visual);
        EXPECT_EQ(posted.load(), 3);
    }
    // Closed with many pictures queued and one rendering: the destructor stops and joins the
    // thread before the queues go, and no callback comes afterwards (the sanitizer build
    // reports any use after free).
    for (int round = 0; round < 5; ++round) {
        auto counter = std::make_unique<std::atomic<int>>(0);
        {
            RoomThumbnailWorker worker([c = counter.get()] { ++*c; });
            for (int room = 0; room < 200; ++room) worker.Queue({room, pic, {}});
            std::this_thread::yield();
        }
        const int seen = counter->load();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(counter->load(), seen);
    }
    RoomThumbnailWorker stopped;
    stopped.Stop();
    stopped.Queue({1, pic, {}});
    EXPECT_FALSE(stopped.Busy());
    stopped.Stop();
}

}  // namespace
}  // namespace wf
