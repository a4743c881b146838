/*
 * Checks how ResourceMap reads a game folder: listing entries by type, loading single resources,
 * and the errors each reports. Each test writes files with GameBuilder, points a fresh ResourceMap
 * at the folder with SetFolder, then lists or loads and compares the result with rows from the
 * Rows helper or with Result codes and texts. SetFolder succeeds in every test here, even with a
 * missing or broken map, because the failures only surface once List, Load or Enumerate reads the
 * files. A listing can return rows and a failure code together, so the tests check both. The last
 * test covers FormatResourceSize on its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceSize.h"
#include "support/GameBuilder.h"
#include "support/Recorders.h"

namespace wf {
namespace {

using test::Bytes;
using test::GameBuilder;

constexpr wf::ResourceType kView = wf::ResourceType::View;
constexpr wf::ResourceType kPic = wf::ResourceType::Pic;
constexpr wf::ResourceType kText = wf::ResourceType::Text;

// "number/package=bytes" for each listed row, plus "*" when the row is not current.
std::vector<std::string> Rows(ResourceMap& map, wf::ResourceType type,
                              ResultCode* rcOut = nullptr) {
    // List fills the tracker alongside the blobs, so IsCurrent below can tell which copy of each
    // number and package is the current one.
    std::vector<ResourceBlob> blobs;
    RecencyTracker tracker;
    const Result r = map.List(TypeMaskBit(type), blobs, &tracker);
    if (rcOut) *rcOut = r.code;
    std::vector<std::string> rows;
    for (const auto& b : blobs) {
        rows.push_back(std::to_string(b.number) + "/" + std::to_string(b.package) + "=" +
                       std::string(b.data.begin(), b.data.end()) +
                       (tracker.IsCurrent(b) ? "" : "*"));
    }
    return rows;
}

// One listing scenario: build writes the folder, rows are the expected Rows output for text, and
// result is the code List must return alongside them.
struct WalkCase {
    const char* name;
    std::function<void(GameBuilder&)> build;
    std::vector<std::string> rows;  // the text rows
    ResultCode result;
};

TEST(ResourceMapRead, MapWalksEndWhereTheFileSaysAndKeepWhatTheyFound) {
    // Missing packages and bad offsets skip only their entry and the walk goes on with a failure
    // code, while an unpacked size above the package length (0xFFFF against a 3-byte record) ends
    // the listing with no rows at all; terminators never end the walk.
    const std::vector<WalkCase> cases = {
        {"entries after a terminator are listed",
         [](GameBuilder& g) {
             // A terminator in the middle does not end the walk: both entries list, each in
             // package 1.
             g.AddStored(kText, 1, 0, Bytes("one"), 3).AddTerminator();
             g.AddStored(kText, 2, 0, Bytes("two"), 3).AddTerminator().WriteMap();
         },
         {"1/1=one", "2/1=two"},
         kOk},
        {"a map without a terminator lists to the end",
         [](GameBuilder& g) {
             // Written as 4 then 3 but listed as 3 then 4, so rows come out by number, not in map
             // order.
             g.AddStored(kText, 4, 0, Bytes("four"), 4).AddStored(kText, 3, 0, Bytes("x"), 1);
             g.WriteMap();
         },
         {"3/1=x", "4/1=four"},
         kOk},
        {"a partial last record is ignored",
         [](GameBuilder& g) {
             g.AddStored(kText, 1, 0, Bytes("one"), 3).WriteMap();
             auto bytes = test::ReadFileBytes(g.MapPath());
             // Three bytes are fewer than one map entry, so the trailing fragment is dropped
             // rather than read.
             bytes.insert(bytes.end(), {0x01, 0x18, 0x00});
             g.WriteMapBytes(bytes);
         },
         {"1/1=one"},
         kOk},
        {"an entry in a missing package is skipped and the listing goes on",
         [](GameBuilder& g) {
             // Entry 2 points at package 9, which was never created: it is left out, text 3 still
             // lists, and the code is kFileNotFound.
             g.AddStored(kText, 1, 0, Bytes("one"), 3).AddEntry(kText, 2, 9, 0);
             g.AddStored(kText, 3, 0, Bytes("three"), 5).AddTerminator().WriteMap();
         },
         {"1/1=one", "3/1=three"},
         kFileNotFound},
        {"an offset past the end of the package is skipped",
         [](GameBuilder& g) {
             // Offset 0x3FFFFFF lies far past the end of package 1, so entry 2 is skipped with
             // kEndOfFile while text 3 still lists.
             g.AddStored(kText, 1, 0, Bytes("one"), 3).AddEntry(kText, 2, 1, 0x3FFFFFF);
             g.AddStored(kText, 3, 0, Bytes("three"), 5).WriteMap();
         },
         {"1/1=one", "3/1=three"},
         kEndOfFile},
        {"an unpacked size larger than the package ends the listing",
         [](GameBuilder& g) { g.AddStored(kText, 1, 0, Bytes("one"), 0xFFFF).WriteMap(); },
         {},
         kEndOfFile},
        {"other types and terminators in between are skipped",
         [](GameBuilder& g) {
             // The leading terminator and the pic record come before text 7; neither ends the walk
             // nor shows up in the text rows.
             g.AddTerminator().AddStored(kPic, 1, 0, Bytes("pic"), 3);
             g.AddStored(kText, 7, 0, Bytes("seven"), 5).AddTerminator().WriteMap();
         },
         {"7/1=seven"},
         kOk},
        {"an empty map lists nothing", [](GameBuilder& g) { g.WriteMapBytes({}); }, {}, kOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new GameBuilder per case keeps each folder independent of the one before.
        GameBuilder game;
        c.build(game);
        ResourceMap map;
        ASSERT_TRUE(map.SetFolder(game.Folder()));
        ResultCode rc = kOk;
        EXPECT_EQ(Rows(map, kText, &rc), c.rows);
        EXPECT_EQ(rc, c.result);
    }
}

TEST(ResourceMapRead, MissingMapIsAFailureNotAnEmptyGame) {
    GameBuilder game;
    std::filesystem::remove(game.MapPath());
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    ResultCode rc = kOk;
    EXPECT_TRUE(Rows(map, kText, &rc).empty());
    // A missing map is a failure, unlike the empty map above, which lists nothing with kOk.
    EXPECT_EQ(rc, kFileNotFound);
    EXPECT_FALSE(map.Load(kText, 1));
}

TEST(ResourceMapRead, LoadSaysWhyAResourceCannotBeRead) {
    GameBuilder game;
    game.AddStored(kText, 1, 0, Bytes("one"), 3).AddEntry(kText, 2, 9, 0);
    // Package 1 ends up 20 bytes: text 1 is an 8-byte header plus 3 bytes, then view 4 at offset
    // 11 with 8 + 1 bytes. So offset 0x3FFFFFF lies past the end, and offset 15 leaves only 5
    // bytes, too few for a header.
    game.AddEntry(kText, 3, 1, 0x3FFFFFF).AddEntry(kText, 5, 1, 15);
    // Huffman data shorter than its tree.
    game.AddStored(kView, 4, 2, std::vector<std::uint8_t>{0x00}, 10).WriteMap();
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    const struct {
        wf::ResourceType type;
        int number;
        ResultCode code;
        std::string text;
    } cases[] = {
        {kText, 7, kNotFound, "text.007 is not in the game."},
        {kText, 1000, kNotFound, "text.1000 is not in the game."},
        {kText, 2, kFileNotFound,
         "text.002: Unable to open resource.009: The system cannot find the file specified."},
        {kText, 3, kEndOfFile,
         "resource.001 holds 20 bytes: it ends before the resource at offset " +
             std::to_string(0x3FFFFFF) + "."},
        {kText, 5, kEndOfFile, "resource.001 ends inside the header of the resource at offset 15."},
        {kView, 4, kInvalidData,
         "view.004 in resource.001 at offset 11 is damaged: The Huffman data is shorter than its "
         "header."},
    };
    // Numbers pad to three digits in names (text.007) but wider ones print in full (text.1000);
    // both absent numbers give kNotFound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Load's result tests false on every failure here and still carries the code and a
        // readable message.
        auto blob = map.Load(c.type, c.number);
        EXPECT_FALSE(blob);
        EXPECT_EQ(blob.result.code, c.code);
        EXPECT_EQ(blob.result.Text(), c.text);
    }
}

TEST(ResourceMapRead, AFailedTypeDoesNotCutOtherTypesShort) {
    GameBuilder game;
    game.AddStored(kText, 1, 0, Bytes("one"), 3).AddEntry(kText, 2, 9, 0);
    game.AddStored(kView, 4, 0, Bytes("view"), 4).AddStored(kText, 3, 0, Bytes("three"), 5);
    game.AddTerminator().WriteMap();
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    std::vector<ResourceBlob> blobs;
    // Text entry 2 fails on its missing package, yet view 4 and text 3, which follow it in the
    // map, still list; the code still reports the failure.
    EXPECT_EQ(map.List(TypeMaskBit(kText) | TypeMaskBit(kView), blobs).code, kFileNotFound);
    std::vector<std::string> rows;
    for (const auto& b : blobs)
        rows.push_back(std::to_string(wf::TypeIndex(b.type)) + "." + std::to_string(b.number));
    EXPECT_EQ(rows, (std::vector<std::string>{"0.4", "3.1", "3.3"}));
}

TEST(ResourceMapRead, AGameWithoutItsMiddlePackageListsWhatTheOthersHold) {
    GameBuilder game;
    // Packages 2 and 3 are created first so that Save has files to place resources in.
    game.TouchPackage(2).TouchPackage(3);
    for (int package = 1; package <= 3; ++package) {
        game.Save(kText, package, Bytes("t" + std::to_string(package)), package);
        game.Save(kView, 10 + package, Bytes("v" + std::to_string(package)), package);
    }
    // Removing package 2 after saving leaves map entries that point into a missing file.
    std::filesystem::remove(game.PackagePath(2));
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    ResultCode rc = kOk;
    // Text and view listings each skip only the package-2 entries; only the text call checks the
    // code.
    EXPECT_EQ(Rows(map, kText, &rc), (std::vector<std::string>{"1/1=t1", "3/3=t3"}));
    EXPECT_EQ(rc, kFileNotFound);
    EXPECT_EQ(Rows(map, kView), (std::vector<std::string>{"11/1=v1", "13/3=v3"}));
    EXPECT_FALSE(map.Load(kText, 2));
    EXPECT_EQ(map.Load(kText, 3)->data, Bytes("t3"));
}

TEST(ResourceMapRead, UnknownMethodIsListedEmptyAndNamedUnknown) {
    GameBuilder game;
    game.AddStored(kView, 2, 7, Bytes("packed"), 40).WriteMap();
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    // Method 7 is named Unknown: Load still succeeds, but leaves data empty while keeping the
    // stored bytes and the header's unpacked size.
    auto blob = map.Load(kView, 2);
    ASSERT_TRUE(blob);
    EXPECT_TRUE(blob->data.empty());
    EXPECT_EQ(blob->packedData, Bytes("packed"));
    EXPECT_EQ(blob->unpackedSize, 40u);
    EXPECT_STREQ(map.CompressionNameOf(*blob), "Unknown");
}

TEST(ResourceMapRead, HeaderInThePackageNamesTheResource) {
    GameBuilder game;
    // The map says view 3, the header says view 4: the header wins.
    std::uint32_t at = game.AppendRecord(1, kView, 4, 0, Bytes("abc"), 3);
    // The map entry claims view 3 at this offset, but the record header there says view 4.
    game.AddEntry(kView, 3, 1, at).WriteMap();
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    auto blob = map.Load(kView, 3);
    ASSERT_TRUE(blob);
    // Both the number and the name follow the header, not the map entry.
    EXPECT_EQ(blob->number, 4);
    EXPECT_EQ(blob->name, "n004");
}

TEST(ResourceMapRead, CopiesAreTrackedPerNumberAndPackage) {
    GameBuilder game;
    game.TouchPackage(2);
    // Two copies of view 5 in package 1, where the first one written counts as current, and a
    // third in package 2 that is tracked apart from them.
    game.AddStored(kView, 5, 0, Bytes("new"), 3).AddStored(kView, 5, 0, Bytes("old"), 3);
    game.AddStored(kView, 5, 0, Bytes("two"), 3, 2).AddTerminator().WriteMap();
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    EXPECT_EQ(Rows(map, kView), (std::vector<std::string>{"5/1=new", "5/1=old*", "5/2=two"}));
    // Load returns the current copy, the first of package 1's entries.
    auto loaded = map.Load(kView, 5);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data, Bytes("new"));
}

TEST(ResourceMapRead, Sci1MapIsRefusedWithItsMessage) {
    GameBuilder game;
    // The map check refuses these bytes as SCI1: Enumerate returns the message and never creates a
    // walker.
    game.WriteMapBytes({0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    std::unique_ptr<ResourceEnumerator> walk;
    EXPECT_EQ(map.Enumerate(walk, nullptr, kAllTypesMask, true).Text(),
              "Wrenfield can not open SCI1 games.");
    EXPECT_EQ(walk, nullptr);

    // An SCI0 map passes the check and walks from its start.
    game.AddStored(kText, 0, 0, Bytes("t"), 1).WriteMap();
    // The same ResourceMap is enumerated again after the map file is rewritten, and this time the
    // check passes, so each call reads the file anew.
    ASSERT_TRUE(map.Enumerate(walk, nullptr, kAllTypesMask, true));
    ResourceBlob blob;
    EXPECT_TRUE(walk->Next(blob));
    EXPECT_EQ(blob.data, Bytes("t"));
}

TEST(ResourceMapRead, FirstUnusedNumberFillsTheFirstGap) {
    GameBuilder game;
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    // An empty game has no pics, so the first free number is 0.
    EXPECT_EQ(map.FirstUnusedNumber(kPic), 0);
    for (int n : {0, 1, 3}) game.AddStored(kPic, n, 0, Bytes("p"), 1);
    game.AddStored(kView, 2, 0, Bytes("v"), 1).AddTerminator().WriteMap();
    // Pics 0, 1 and 3 leave 2 free; view 2 belongs to another type and does not fill the gap. The
    // map was set before these were written, so the count reads the files as they are now.
    EXPECT_EQ(map.FirstUnusedNumber(kPic), 2);
}

TEST(ResourceMapRead, FileNamesInTheFolderMatchWithoutCase) {
    GameBuilder game;
    game.AddStored(kText, 1, 0, Bytes("hi"), 2).WriteMap();
    game.WriteIni("[Text]\nn001=Greeting\n");
    auto f = game.Folder();
    // Each file is renamed to a different letter case, and lookups in the folder must still find
    // the map, the package and game.ini.
    std::filesystem::rename(f / "resource.map", f / "RESOURCE.MAP");
    std::filesystem::rename(f / "resource.001", f / "Resource.001");
    std::filesystem::rename(f / "game.ini", f / "GAME.INI");
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(f));
    auto blob = map.Load(kText, 1);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->data, Bytes("hi"));
    EXPECT_EQ(blob->name, "Greeting");

    // Saving writes through the files as they are named.
    ASSERT_EQ(map.Save(ResourceBlob::FromBytes(kText, 2, Bytes("yo"), 1)).code, kOk);
    // The save went into RESOURCE.MAP rather than creating a lowercase resource.map beside it.
    EXPECT_FALSE(std::filesystem::exists(f / "resource.map"));
    EXPECT_EQ(map.Load(kText, 2)->data, Bytes("yo"));
}

TEST(ResourceMapRead, LogsEachStepOfAFailedWalk) {
    GameBuilder game;
    // Only text 1 is readable: entry 2 sits in missing package 9, and no terminator follows.
    game.AddStored(kText, 1, 0, Bytes("one"), 3).AddEntry(kText, 2, 9, 0).WriteMap();
    auto log = game.Folder() / "log.txt";
    ASSERT_TRUE(OpenLogFile(log));
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    std::vector<ResourceBlob> blobs;
    EXPECT_EQ(map.List(TypeMaskBit(kText), blobs).code, kFileNotFound);
    CloseLogFile();
    auto text = test::ReadFileBytes(log);
    // Type mask 8 is the text bit (index 3). The log shows the failed open, the failed package,
    // then the failed entry read, and it counts only the one text that was found.
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "Enumerating resources of type: 8\n"
              "Couldn't open " +
                  (game.Folder() / "resource.009").string() +
                  ": 80070002\n"
                  "Failed to open resource package 9: 80070002\n"
                  "Failed to read resource entry: 80004005\n"  // the end of the map
                  "Found 1 resources for type 3\n");
}

TEST(ResourceSize, ShowsKilobytesWithRoundedHundredths) {
    // 1023 bytes rounds up to 1.00KB, 1030 still shows 1.00KB while 1031 shows 1.01KB, and 10
    // bytes shows 0.01KB rather than zero.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0.00KB"},    {512, "0.50KB"},  {1023, "1.00KB"},   {1024, "1.00KB"}, {1030, "1.00KB"},
        {1031, "1.01KB"}, {2000, "1.95KB"}, {65519, "63.98KB"}, {10, "0.01KB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatResourceSize(bytes), text) << bytes;
}

}  // namespace
}  // namespace wf
