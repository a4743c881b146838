/*
 * Checks how ResourceMap writes: Save, SaveAll, batches, Delete and Rebuild, along with the save
 * limits and failure texts they use. A Fixture ties a GameBuilder folder to a ResourceMap with a
 * RecordingListener attached, so each test can compare listing rows, raw map entries, package
 * bytes and the change notices the map sent. Every write is expected to leave no .bak or .tmp
 * staging files behind. A refused or failed write must leave the map and package bytes exactly as
 * they were. The last tests cover the number, package and size checks and compressed resources
 * read through their decoders.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceSizeCheck.h"
#include "core/resources/ResourceWriteSteps.h"
#include "core/resources/SaveChecks.h"
#include "support/GameBuilder.h"
#include "support/Recorders.h"

namespace wf {
namespace {

using test::Bytes;
using test::GameBuilder;

constexpr wf::ResourceType kView = wf::ResourceType::View;
constexpr wf::ResourceType kScript = wf::ResourceType::Script;
constexpr wf::ResourceType kText = wf::ResourceType::Text;

// A game with a map and a recording listener.
struct Fixture {
    GameBuilder game;
    ResourceMap map;
    test::RecordingListener listener;
    // gtest allows no fatal assertion in a constructor, so a failed SetFolder is only reported and
    // the test goes on.
    Fixture() {
        EXPECT_TRUE(map.SetFolder(game.Folder()));
        map.AddListener(&listener);
    }
    // Wraps the text in a new blob and saves it, to package 1 unless told otherwise.
    Result Save(wf::ResourceType type, int number, std::string_view text, int package = 1) {
        return map.Save(ResourceBlob::FromBytes(type, number, Bytes(text), package));
    }
    // "number/package=bytes" per map entry of a type, "*" marking copies that are not current.
    std::vector<std::string> Rows(wf::ResourceType type) {
        std::vector<ResourceBlob> blobs;
        RecencyTracker tracker;
        // List must succeed here, unlike in the read tests, so these rows assume a readable game.
        EXPECT_TRUE(map.List(TypeMaskBit(type), blobs, &tracker));
        std::vector<std::string> rows;
        for (const auto& b : blobs) {
            rows.push_back(std::to_string(b.number) + "/" + std::to_string(b.package) + "=" +
                           std::string(b.data.begin(), b.data.end()) +
                           (tracker.IsCurrent(b) ? "" : "*"));
        }
        return rows;
    }
    std::vector<ResourceMapEntry> Entries() {
        std::vector<ResourceMapEntry> entries;
        // Reads raw entries straight from the map file, bypassing ResourceMap; the entry counts in
        // the tests show that the terminator is not among them.
        EXPECT_TRUE(ReadMapEntries(game.MapPath(), false, entries));
        return entries;
    }
    // Staging files carry .bak or .tmp, and any left over means a write did not clean up.
    bool NoStagingFiles() {
        for (const auto& e : std::filesystem::directory_iterator(game.Folder())) {
            if (e.path().extension() == ".bak" || e.path().extension() == ".tmp") return false;
        }
        return true;
    }
};

TEST(ResourceSave, NewestCopyGoesFirstAndIsCurrent) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 5, "first").code, kOk);
    ASSERT_EQ(f.Save(kView, 5, "second").code, kOk);
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"5/1=second", "5/1=first*"}));
    EXPECT_EQ(f.map.Load(kView, 5)->data, Bytes("second"));
    // Events name the type index and the number: view is type 0, so each save of view 5 reads
    // added 0.5.
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added 0.5", "added 0.5"}));
    EXPECT_TRUE(f.map.Tracker().IsLastSaved(*f.map.Load(kView, 5)));
    // The map ends in exactly one terminator and the package holds header + bytes for each.
    auto map = test::ReadFileBytes(f.game.MapPath());
    // Two entries plus the single terminator.
    EXPECT_EQ(map.size(), 3 * kMapEntrySize);
    // Each record is an 8-byte header followed by its bytes: 8 + 5 for first and 8 + 6 for second,
    // 27 in all.
    EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)).size(), 8u + 5 + 8 + 6);
    EXPECT_TRUE(f.NoStagingFiles());
}

TEST(ResourceSave, RecordsAChangedNameInGameIni) {
    Fixture f;
    auto blob = ResourceBlob::FromBytes(kView, 3, Bytes("v"), 1);
    blob.name = "Ego";
    ASSERT_EQ(f.map.Save(blob).code, kOk);
    // The name set on the blob comes back from a later Load.
    EXPECT_EQ(f.map.Load(kView, 3)->name, "Ego");
}

TEST(ResourceSave, AStoredResourceWhoseNameGameIniRefusesIsKeptWithACaveat) {
    Fixture f;
    // A directory in place of game.ini cannot be opened as a file for reading or writing.
    std::filesystem::create_directory(f.game.Folder() / "game.ini");  // cannot be read or written
    auto blob = ResourceBlob::FromBytes(kView, 5, Bytes("v"), 1);
    blob.name = "Ego";
    const Result saved = f.map.Save(blob);
    // The save still succeeds but carries news whose text starts with the caveat; the resource and
    // its notice are both kept.
    EXPECT_TRUE(saved.ok());
    EXPECT_TRUE(saved.HasNews());
    EXPECT_EQ(saved.Text().rfind("view.005 was saved, but its name could not be written to "
                                 "game.ini: ",
                                 0),
              0u)
        << saved.Text();
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"5/1=v"}));
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added 0.5"}));
}

TEST(ResourceSave, RefusalsLeaveTheGameUntouched) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> prepare;
        ResourceBlob blob;
        ResultCode rc;
    };
    // Four refusals: 65520 bytes is one past the size limit, package 2 was never created, the map
    // loses owner write, and the map is removed; each gives its own code.
    const std::vector<Case> cases = {
        {"too large", [](Fixture&) {},
         ResourceBlob::FromBytes(kText, 1, std::vector<std::uint8_t>(65520, 'x'), 1), kOutOfMemory},
        {"missing package", [](Fixture&) {}, ResourceBlob::FromBytes(kText, 1, Bytes("x"), 2),
         kFileNotFound},
        {"read-only map",
         [](Fixture& f) {
             std::filesystem::permissions(f.game.MapPath(), std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
         },
         ResourceBlob::FromBytes(kText, 1, Bytes("x"), 1), kReadOnly},
        {"no map", [](Fixture& f) { std::filesystem::remove(f.game.MapPath()); },
         ResourceBlob::FromBytes(kText, 1, Bytes("x"), 1), kFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.prepare(f);
        // The snapshot is taken after prepare, so each comparison is against the prepared state.
        auto mapBefore = test::ReadFileBytes(f.game.MapPath());
        auto packageBefore = test::ReadFileBytes(f.game.PackagePath(1));
        const Result saved = f.map.Save(c.blob);
        EXPECT_EQ(saved.code, c.rc);
        EXPECT_EQ(test::ReadFileBytes(f.game.MapPath()), mapBefore);
        EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)), packageBefore);
        EXPECT_TRUE(f.NoStagingFiles());
        // A refused save sends no notice.
        EXPECT_TRUE(f.listener.events.empty());
        char head[64];
        // Every refusal text starts with this head, where the code is printed in hex; rfind at
        // position 0 tests for the prefix.
        std::snprintf(head, sizeof head, "There was an error writing the resource: 0x%x\n",
                      static_cast<unsigned>(c.rc));
        EXPECT_EQ(saved.Text().rfind(head, 0), 0u) << saved.Text();
    }
}

TEST(ResourceSave, TheLargestResourceFits) {
    Fixture f;
    ASSERT_EQ(
        f.map.Save(ResourceBlob::FromBytes(kText, 1, std::vector<std::uint8_t>(65519, 'y'), 1))
            .code,
        kOk);
    // 65519 bytes is the largest size accepted, and it loads back in full.
    EXPECT_EQ(f.map.Load(kText, 1)->data.size(), 65519u);
}

TEST(ResourceSave, FailureMessagesNameTheCauseInWords) {
    // Access denied adds a hint that the file may be in use; a Result that carries its own text
    // has that text shown after the head.
    EXPECT_EQ(SaveFailureMessage(Result::Fail(kAccessDenied)),
              "There was an error writing the resource: 0x80070005\nAccess is denied.\n"
              "The file may be in use. Maybe the game is running?");
    EXPECT_EQ(SaveFailureMessage(Result::Fail(kReadOnly, "resource.map is read-only.")),
              "There was an error writing the resource: 0x80071779\nresource.map is read-only.");
    // A full disk is told as such, never as access denied.
    EXPECT_EQ(SaveFailureMessage(Result::FromErrno(ENOSPC, "Unable to write resource.001.bak")),
              "There was an error writing the resource: 0x8007001c\nUnable to write "
              "resource.001.bak: No space left on device");
}

TEST(ResourceSave, BatchesWriteOnceAtTheOutermostEndWithOneNoticePerType) {
    Fixture f;
    // Two Begins nest the batch, so the first End only closes the inner level and writes nothing.
    f.map.BeginBatch();
    f.map.BeginBatch();
    EXPECT_EQ(f.Save(kScript, 1, "a").code, kOk);
    EXPECT_EQ(f.Save(kScript, 2, "b").code, kOk);
    EXPECT_EQ(f.map.EndBatch().code, kOk);
    EXPECT_TRUE(f.Rows(kScript).empty());  // nothing written inside the batch
    // Saves made now still join the outer batch.
    EXPECT_EQ(f.Save(kScript, 3, "c").code, kOk);
    EXPECT_EQ(f.Save(kView, 1, "v").code, kOk);
    EXPECT_EQ(f.Save(kView, 9, "w", 7).code, kOk);  // package 7 does not exist
    // The failed save does not stop the others, and it is told once the batch is written.
    const Result end = f.map.EndBatch();
    // The outermost End writes the whole batch, and its code is that of the failed save.
    EXPECT_EQ(end.code, kFileNotFound);
    // One notice per type touched: view (0) comes before script (2), although the scripts were
    // saved first.
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"type 0", "type 2"}));
    EXPECT_EQ(f.Rows(kScript), (std::vector<std::string>{"1/1=a", "2/1=b", "3/1=c"}));
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"1/1=v"}));
    // The count covers all five saves made inside the batch, the two before the inner End
    // included.
    const std::string told =
        "1 of 5 resources could not be saved:\nview.009: resource.007 is "
        "missing: The system cannot find the file specified.";
    EXPECT_EQ(end.Text(), told);
    EXPECT_EQ(f.map.EndBatch().code, kOk);  // an unmatched end does nothing
}

TEST(ResourceSave, SaveAllStoresEveryResourceInOneWriteOrNone) {
    Fixture f;
    // Script 1 appears twice, and both copies are stored.
    ASSERT_EQ(f.map
                  .SaveAll({ResourceBlob::FromBytes(kScript, 1, Bytes("a"), 1),
                            ResourceBlob::FromBytes(kText, 1, Bytes("t"), 1),
                            ResourceBlob::FromBytes(kScript, 1, Bytes("b"), 1)})
                  .code,
              kOk);
    // In order, as one save after the other: the later copy of script 1 is current.
    EXPECT_EQ(f.Rows(kScript), (std::vector<std::string>{"1/1=b", "1/1=a*"}));
    EXPECT_EQ(f.Rows(kText), (std::vector<std::string>{"1/1=t"}));
    // One notice per resource: script is type 2 and text is type 3.
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added 2.1", "added 3.1", "added 2.1"}));
    EXPECT_TRUE(f.NoStagingFiles());

    // One resource that cannot be stored (its package is missing) stores none of them.
    const auto mapBefore = test::ReadFileBytes(f.game.MapPath());
    const auto packageBefore = test::ReadFileBytes(f.game.PackagePath(1));
    // View 2 names package 7, which is missing, so script 2 is not stored either.
    const Result none = f.map.SaveAll({ResourceBlob::FromBytes(kScript, 2, Bytes("c"), 1),
                                       ResourceBlob::FromBytes(kView, 2, Bytes("v"), 7)});
    EXPECT_EQ(none.code, kFileNotFound);
    // A single failure's text is only its cause, without the count line a batch gives.
    EXPECT_EQ(none.Text(), "resource.007 is missing: The system cannot find the file specified.");
    EXPECT_EQ(test::ReadFileBytes(f.game.MapPath()), mapBefore);
    EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)), packageBefore);
    EXPECT_TRUE(f.NoStagingFiles());
}

TEST(ResourceSave, BytesEqualToTheCurrentCopyAreNotStoredAgain) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 5, "a").code, kOk);
    const auto map = test::ReadFileBytes(f.game.MapPath());
    const auto package = test::ReadFileBytes(f.game.PackagePath(1));
    // Same bytes as the current copy: map and package stay byte-for-byte the same, and no notice
    // is sent.
    ASSERT_EQ(f.Save(kView, 5, "a").code, kOk);
    EXPECT_EQ(test::ReadFileBytes(f.game.MapPath()), map);
    EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)), package);
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added 0.5"}));

    // Only the current copy counts: bytes equal to an older copy are a new version.
    ASSERT_EQ(f.Save(kView, 5, "b").code, kOk);
    ASSERT_EQ(f.Save(kView, 5, "a").code, kOk);
    // The entries are a, b, a: the second a matched only an older copy, so it was stored.
    EXPECT_EQ(f.Entries().size(), 3u);
    EXPECT_EQ(f.map.Load(kView, 5)->data, Bytes("a"));
    // Another package has no current copy of view 5 yet.
    f.game.TouchPackage(2);
    ASSERT_EQ(f.Save(kView, 5, "a", 2).code, kOk);
    // A fourth entry, in package 2.
    EXPECT_EQ(f.Entries().size(), 4u);

    // Several at once and batches store only what changed, and tell only of that.
    f.listener.events.clear();
    ASSERT_EQ(f.map
                  .SaveAll({ResourceBlob::FromBytes(kView, 5, Bytes("a"), 2),
                            ResourceBlob::FromBytes(kView, 6, Bytes("c"), 1)})
                  .code,
              kOk);
    // View 5 in package 2 already holds a, so only view 6 is stored and reported.
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"added 0.6"}));
    f.listener.events.clear();
    f.map.BeginBatch();
    ASSERT_EQ(f.Save(kView, 6, "c").code, kOk);
    ASSERT_EQ(f.map.EndBatch().code, kOk);
    // View 6 already holds c, so the batch writes nothing new and sends no notice.
    EXPECT_TRUE(f.listener.events.empty());
    // Five entries: view 5 four times and view 6 once.
    EXPECT_EQ(f.Entries().size(), 5u);
    EXPECT_TRUE(f.NoStagingFiles());
}

TEST(ResourceDelete, RemovesOnlyTheMatchingCopyAndMovesLaterOffsets) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 5, "old").code, kOk);
    ASSERT_EQ(f.Save(kText, 1, "text").code, kOk);
    ASSERT_EQ(f.Save(kView, 5, "newer").code, kOk);
    auto current = f.map.Load(kView, 5);
    // Delete the older copy first: the text after it in the package moves down.
    auto older = ResourceBlob::FromBytes(kView, 5, Bytes("old"), 1);
    // A blob built from the same bytes stands for the stored copy, with the unpacked size set to
    // the 3 bytes that copy records.
    older.unpackedSize = 3;
    // Deleting old moves the text record, which followed it in package 1, down into its place.
    ASSERT_EQ(f.map.Delete(older).code, kOk);
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"5/1=newer"}));
    EXPECT_EQ(f.map.Load(kText, 1)->data, Bytes("text"));
    ASSERT_EQ(f.map.Delete(*current).code, kOk);
    EXPECT_TRUE(f.Rows(kView).empty());
    EXPECT_EQ(f.map.Load(kText, 1)->data, Bytes("text"));
    // Only the text record is left: an 8-byte header plus 4 bytes.
    EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)).size(), 8u + 4);
    // A delete sends its own notice, naming the type index and the number.
    EXPECT_EQ(f.listener.events.back(), "deleted 0.5");
    EXPECT_TRUE(f.NoStagingFiles());
}

TEST(ResourceDelete, DeletingTheCurrentCopyMakesTheOlderOneCurrent) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 5, "old").code, kOk);
    ASSERT_EQ(f.Save(kView, 5, "new").code, kOk);
    // Load returns the current copy, new; deleting it leaves old as the only copy, and that copy
    // is now current.
    ASSERT_EQ(f.map.Delete(*f.map.Load(kView, 5)).code, kOk);
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"5/1=old"}));
}

TEST(ResourceDelete, UndecodableCopiesAreToldApartByTheirStoredBytes) {
    Fixture f;
    // Method 7 cannot be decoded, so both copies load with empty data and only their stored bytes
    // tell them apart.
    f.game.AddStored(kView, 5, 7, Bytes("newer"), 40).AddStored(kView, 5, 7, Bytes("older"), 40);
    f.game.AddTerminator().WriteMap();
    std::vector<ResourceBlob> blobs;
    ASSERT_TRUE(f.map.List(TypeMaskBit(kView), blobs));
    ASSERT_EQ(blobs.size(), 2u);
    // blobs[1] is the older copy; only it goes, and newer stays.
    ASSERT_EQ(f.map.Delete(blobs[1]).code, kOk);
    EXPECT_EQ(f.map.Load(kView, 5)->packedData, Bytes("newer"));
    EXPECT_EQ(f.Entries().size(), 1u);
}

TEST(ResourceDelete, EveryEntryAtTheSameOffsetGoes) {
    Fixture f;
    std::uint32_t a = f.game.AppendRecord(1, kView, 2, 0, Bytes("shared"), 6);
    std::uint32_t b = f.game.AppendRecord(1, kView, 3, 0, Bytes("after"), 5);
    // View 2 and pic 8 both point at the record at offset a; view 3 and, after a terminator, view
    // 4 point at b.
    f.game.AddEntry(kView, 2, 1, a)
        .AddEntry(wf::ResourceType::Pic, 8, 1, a)
        .AddEntry(kView, 3, 1, b);
    f.game.AddTerminator().AddEntry(kView, 4, 1, b).WriteMap();
    // Deleting view 2 removes the shared record and both entries that name it.
    ASSERT_EQ(f.map.Delete(*f.map.Load(kView, 2)).code, kOk);
    // Entries after the first terminator are dropped; one terminator ends the new map.
    auto entries = f.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Number(), 3);
    // With the first record gone, view 3's record now starts the package.
    EXPECT_EQ(entries[0].Offset(), 0u);
    EXPECT_EQ(f.map.Load(kView, 3)->data, Bytes("after"));
    EXPECT_EQ(test::ReadFileBytes(f.game.MapPath()).size(), 2 * kMapEntrySize);
}

TEST(ResourceDelete, ReportsMissingAndCorruptResources) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 5, "x").code, kOk);
    // No stored copy of view 5 holds y, so nothing matches and the delete reports kInvalidArg.
    const Result missing = f.map.Delete(ResourceBlob::FromBytes(kView, 5, Bytes("y"), 1));
    EXPECT_EQ(missing.code, kInvalidArg);
    EXPECT_EQ(missing.Text(), "Resource not found.");

    // A header whose stored size runs past the end of the package.
    Fixture g;
    std::vector<std::uint8_t> record = {0x05, 0x00, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 'z'};
    // The package holds only these 9 bytes, which is the size the message reports.
    std::uint32_t at = g.game.AppendRaw(1, record);
    g.game.AddEntry(kView, 5, 1, at).AddTerminator().WriteMap();
    auto mapBefore = test::ReadFileBytes(g.game.MapPath());
    const Result corrupt = g.map.Delete(*g.map.Load(kView, 5));
    EXPECT_EQ(corrupt.code, kFail);
    EXPECT_EQ(corrupt.Text(),
              "Deleting resource\nThe resource map or resource package is corrupt!\nSize of "
              "resource.001: $9 bytes.  Package offset: $0   Resource length: $44 bytes");
    // The refused delete leaves the map unchanged.
    EXPECT_EQ(test::ReadFileBytes(g.game.MapPath()), mapBefore);
}

TEST(ResourceRebuild, KeepsTheNewestCopyOfEachResourceInPackageOne) {
    Fixture f;
    f.game.TouchPackage(2);
    // Package 1 gets the older view 5, a text with method 9 and a type-12 record; package 2 gets
    // the other view 5.
    std::uint32_t oldView = f.game.AppendRecord(1, kView, 5, 0, Bytes("old"), 3);
    std::uint32_t newView = f.game.AppendRecord(2, kView, 5, 0, Bytes("new"), 3);
    std::uint32_t packed = f.game.AppendRecord(1, kText, 1, 9, Bytes("zz"), 30);
    std::uint32_t odd = f.game.AppendRecord(1, wf::TypeOfIndex(12), 1, 0, Bytes("odd"), 3);
    // In map order, package 2's view 5 comes first and package 1's copy comes last.
    f.game.AddEntry(kView, 5, 2, newView).AddEntry(kText, 1, 1, packed);
    f.game.AddEntry(wf::TypeOfIndex(12), 1, 1, odd)
        .AddEntry(kView, 5, 1, oldView)
        .AddTerminator()
        .WriteMap();
    // The rebuilt map holds two entries: the type-12 record and the later-listed view 5 are gone.
    ASSERT_EQ(f.map.Rebuild().code, kOk);
    auto entries = f.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Type(), kView);
    EXPECT_EQ(entries[0].Package(), 1);
    EXPECT_EQ(entries[0].Offset(), 0u);
    EXPECT_EQ(entries[1].Type(), kText);
    // Text follows view 5 at offset 11, after the view's 8-byte header and 3 bytes.
    EXPECT_EQ(entries[1].Offset(), 11u);
    EXPECT_EQ(f.Rows(kView), (std::vector<std::string>{"5/1=new"}));
    auto text = f.map.Load(kText, 1);
    EXPECT_EQ(text->method, 9);  // stored bytes copied as they were
    EXPECT_EQ(text->packedData, Bytes("zz"));
    EXPECT_EQ(text->unpackedSize, 30u);
    // A rebuild sends one map notice instead of a notice per resource.
    EXPECT_EQ(f.listener.events, std::vector<std::string>{"map"});
    EXPECT_TRUE(f.NoStagingFiles());
}

TEST(ResourceRebuild, AnUnreadableResourceLeavesTheGameAsItWas) {
    Fixture f;
    ASSERT_EQ(f.Save(kView, 1, "fine").code, kOk);
    // The added entry points into package 4, which does not exist.
    f.game.AddEntry(kView, 2, 4, 0).WriteMap();  // package 4 does not exist
    auto map = test::ReadFileBytes(f.game.MapPath());
    auto package = test::ReadFileBytes(f.game.PackagePath(1));
    const Result rebuilt = f.map.Rebuild();
    // One unreadable entry stops the rebuild with kInvalidData, and the map and package bytes stay
    // as they were.
    EXPECT_EQ(rebuilt.code, kInvalidData);
    EXPECT_EQ(rebuilt.Text(),
              "An error occured while rebuilding resources: 8007000d\n"
              "resource.004 is missing, but resource.map lists view.002 "
              "in it. Nothing was written.");
    EXPECT_EQ(test::ReadFileBytes(f.game.MapPath()), map);
    EXPECT_EQ(test::ReadFileBytes(f.game.PackagePath(1)), package);
    EXPECT_TRUE(f.NoStagingFiles());
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

TEST(SaveChecks, NumberIsCheckedBeforePackageAndSizesAgainstTheLimit) {
    // 1000 fails the number check even though package 0 is also bad, so the number is checked
    // first.
    EXPECT_EQ(CheckSaveChoice(1000, 0).Text(), kBadResourceNumberMessage);
    EXPECT_EQ(CheckSaveChoice(-1, 1).Text(), kBadResourceNumberMessage);
    // 999 is an accepted number, so package 0 is what fails; 64 fails too, while 63 passes.
    EXPECT_EQ(CheckSaveChoice(999, 0).Text(), kBadPackageNumberMessage);
    EXPECT_EQ(CheckSaveChoice(0, 64).Text(), kBadPackageNumberMessage);
    EXPECT_TRUE(CheckSaveChoice(0, 63).ok());
    // Proposed values are pulled into range: -1 becomes package 1 and 1200 becomes number 999.
    EXPECT_EQ(ProposedPackage(-1), 1);
    EXPECT_EQ(ProposedNumber(1200), 999);
    // 65519 is the largest size allowed; one byte more gives a message naming both the limit and
    // the size.
    EXPECT_TRUE(CheckResourceSize(65519).ok());
    EXPECT_EQ(CheckResourceSize(65520).Text(),
              "Resources can't be bigger than 65519 bytes.  This resource is 65520 bytes.");
}

}  // namespace
}  // namespace wf

#include "support/TestEncoders.h"

namespace wf {
namespace {

TEST(CompressedResources, AreReadThroughTheirDecoderAndKeptCompressedWhenCopied) {
    Fixture f;
    auto data = test::MakeTestData(3000, 7, 16, 50);
    auto packed = test::EncodeLzw(data);
    // Method 1 is the one CompressionNameOf calls LZW; the header records the length of the
    // original data.
    f.game.AddStored(kView, 1, 1, packed, static_cast<std::uint16_t>(data.size()));
    // A Huffman tree of one leaf never ends: its decode fails once the output is full.
    f.game.AddStored(kText, 2, 2, {1, 0, 'A', 0}, 3).AddTerminator().WriteMap();

    // Loading decodes the LZW bytes back to the original data.
    auto view = f.map.Load(kView, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->data, data);
    EXPECT_STREQ(f.map.CompressionNameOf(*view), "LZW");
    // The one-leaf Huffman text fails to load.
    EXPECT_FALSE(f.map.Load(kText, 2));

    // Saving a loaded copy writes its stored bytes again; deleting finds it by its bytes.
    view->number = 4;
    ASSERT_EQ(f.map.Save(*view).code, kOk);
    auto copy = f.map.Load(kView, 4);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->method, 1);
    EXPECT_EQ(copy->packedData, packed);
    // Delete finds view 4 by its packed bytes and leaves view 1 as it was.
    ASSERT_EQ(f.map.Delete(*copy).code, kOk);
    EXPECT_FALSE(f.map.Load(kView, 4));
    EXPECT_EQ(f.map.Load(kView, 1)->data, data);
}

}  // namespace
}  // namespace wf
