// Every write step of save, delete and rebuild is made to fail in turn (an I/O error at that
// step only), and to stop there as a crash would (that step and everything after it fail, the
// clean-up included). After each, the game is opened again, which finishes or undoes the
// interrupted write, and must read back wholly as it was before or wholly as after.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/WriteJournal.h"
#include "support/GameBuilder.h"
#include "support/Recorders.h"

namespace wf {
namespace {

using test::Bytes;
using test::GameBuilder;

constexpr wf::ResourceType kView = wf::ResourceType::View;
constexpr wf::ResourceType kText = wf::ResourceType::Text;

// A small game over two packages, with an older copy of view 5.
void MakeGame(GameBuilder& game) {
    game.Save(kView, 1, Bytes("one"))
        .Save(kView, 5, Bytes("old"))
        .Save(kText, 2, Bytes("two"), 2)
        .Save(kView, 5, Bytes("new"));
}

// Every map entry, read back through a fresh map (so recovery runs first), as
// "type.number@package=bytes" in list order; "unreadable" when the game does not list whole.
std::vector<std::string> ReadBack(const std::filesystem::path& folder) {
    ResourceMap map;
    if (!map.SetFolder(folder)) return {"unrecovered"};
    std::vector<ResourceBlob> blobs;
    if (Failed(map.List(kAllTypesMask, blobs))) return {"unreadable"};
    std::vector<std::string> rows;
    for (const auto& b : blobs) {
        rows.push_back(std::to_string(TypeIndex(b.type)) + "." + std::to_string(b.number) + "@" +
                       std::to_string(b.package) + "=" + std::string(b.data.begin(), b.data.end()));
    }
    if (HasInterruptedWrite(folder)) rows.push_back("journal left");
    return rows;
}

bool NoStagingFiles(const std::filesystem::path& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() == ".bak" || e.path().extension() == ".tmp") return false;
    }
    return true;
}

struct Operation {
    const char* name;
    std::function<Result(ResourceMap&)> run;
};

const Operation kOperations[] = {
    {"save",
     [](ResourceMap& m) { return m.Save(ResourceBlob::FromBytes(kView, 9, Bytes("nine"), 1)); }},
    {"delete", [](ResourceMap& m) { return m.Delete(*m.Load(kView, 1)); }},
    {"rebuild", [](ResourceMap& m) { return m.Rebuild(false); }},
};

// Runs an operation on a fresh game with a write-step hook; returns the result.
Result RunWithHook(GameBuilder& game, const Operation& op, WriteStepHook hook) {
    ResourceMap map;
    test::RecordingSink sink;
    map.SetMessageSink(&sink);
    map.SetFolder(game.Folder());
    SetWriteStepHook(std::move(hook));
    Result r = op.run(map);
    SetWriteStepHook({});
    return r;
}

TEST(ResourceWriteCrash, EveryStepFailingOrCrashingLeavesTheGameBeforeOrAfter) {
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        GameBuilder clean;
        MakeGame(clean);
        const auto before = ReadBack(clean.Folder());
        int steps = 0;
        ASSERT_TRUE(RunWithHook(clean, op, [&](std::string_view, const std::filesystem::path&) {
            ++steps;
            return Result::Success();
        }));
        const auto after = ReadBack(clean.Folder());
        ASSERT_NE(before, after);
        ASSERT_GT(steps, 5);

        for (int k = 0; k < steps; ++k) {
            for (bool crash : {false, true}) {
                SCOPED_TRACE((crash ? "crash at step " : "fail at step ") + std::to_string(k));
                GameBuilder game;
                MakeGame(game);
                int step = 0;
                const Result r = RunWithHook(
                    game, op, [&](std::string_view what, const std::filesystem::path& path) {
                        const int at = step++;
                        if (at == k || (crash && at > k)) {
                            return Result::FromErrno(
                                EIO, std::string(what) + " " + path.filename().string());
                        }
                        return Result::Success();
                    });
                const auto now = ReadBack(game.Folder());
                EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
                if (!crash) {
                    // One failed step: the operation tells the truth about what happened,
                    // and nothing staged is left behind.
                    EXPECT_EQ(now, r ? after : before) << r.Text();
                    EXPECT_TRUE(NoStagingFiles(game.Folder()));
                    if (!r) {
                        EXPECT_NE(r.Text().find("Input/output error"), std::string::npos);
                    }
                }
                EXPECT_FALSE(HasInterruptedWrite(game.Folder()));
            }
        }
    }
}

TEST(ResourceWriteCrash, ReplacedFilesKeepTheirPermissionBits) {
    using std::filesystem::perms;
    const perms mode = perms::owner_read | perms::owner_write | perms::group_read |
                       perms::group_write | perms::others_read;  // 0664
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        GameBuilder game;
        MakeGame(game);
        std::filesystem::permissions(game.MapPath(), mode);
        std::filesystem::permissions(game.PackagePath(1), mode);
        ASSERT_TRUE(RunWithHook(game, op, {}));
        EXPECT_EQ(std::filesystem::status(game.MapPath()).permissions(), mode);
        EXPECT_EQ(std::filesystem::status(game.PackagePath(1)).permissions(), mode);
    }
}

TEST(ResourceWriteCrash, ADamagedJournalOrStagedFileIsHandledSafely) {
    GameBuilder game;
    MakeGame(game);
    const auto before = ReadBack(game.Folder());
    const auto journal = game.Folder() / kJournalFileName;
    const auto staging = game.Folder() / "resource.map.bak";

    // A journal that never reached its end: nothing was renamed, so it is dropped.
    ASSERT_TRUE(
        WriteWholeFile(journal, Bytes("wrenfield-journal 1\nresource.map.bak resource.map")));
    EXPECT_EQ(ReadBack(game.Folder()), before);
    EXPECT_FALSE(std::filesystem::exists(journal));

    // A journal naming a file outside the game's resource files is never followed.
    ASSERT_TRUE(WriteWholeFile(staging, Bytes("x")));
    ASSERT_TRUE(WriteWholeFile(
        journal, Bytes("wrenfield-journal 1\n../game.ini.bak ../game.ini 1 0\nend\n")));
    EXPECT_EQ(ReadBack(game.Folder()), before);

    // A complete journal whose staged map is cut short, with nothing replaced yet: undone.
    ASSERT_TRUE(WriteWholeFile(
        journal, Bytes("wrenfield-journal 1\nresource.map.bak resource.map 600 1234\nend\n")));
    EXPECT_EQ(ReadBack(game.Folder()), before);
    EXPECT_FALSE(std::filesystem::exists(staging));
}

}  // namespace
}  // namespace wf
