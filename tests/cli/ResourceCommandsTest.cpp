/*
 * Covers the commands that work on a game's resource map and packages: list, export, import, dump,
 * delete, rename and rebuild. It also checks the size limit that import and encode-bmp share.
 * GameBuilder writes maps and packages directly, some of them deliberately broken. Each test
 * compares exact stdout lines, the start of stderr and the exit status, where 2 means the
 * arguments were wrong and 1 means the game or file could not be handled.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "core/base/FileIo.h"
#include "core/resources/ResourceFile.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

using test::Bytes;
using test::GameBuilder;

TEST(ListCommand, PrintsOneTabSeparatedLinePerMapEntry) {
    GameBuilder game;
    // game.ini names view 5 "Ego", so list shows that name instead of the default "n005".
    game.WriteIni("[View]\nn005=Ego\n");
    // Saving the same type and number again adds a new entry instead of replacing the old one, so
    // view 1 ends with three entries and view 5 with two.
    game.Save(wf::ResourceType::Text, 2, std::vector<std::uint8_t>(1023, 'a'))
        .Save(wf::ResourceType::View, 5, std::vector<std::uint8_t>(512, 'b'))
        .Save(wf::ResourceType::View, 1, Bytes("c"))
        .Save(wf::ResourceType::View, 5, Bytes("newer"))
        .Save(wf::ResourceType::View, 1, Bytes("d"))
        .Save(wf::ResourceType::View, 1, Bytes("c"));
    // Rows are grouped by type with view before text, ordered by number, newest copy first. Older
    // copies are marked Unused, and sizes print in KB with two decimals: 512 bytes is 0.50KB and
    // 1023 bytes is 1.00KB.
    auto run = Cli({"list", game.Folder().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Of two copies with the same bytes only the newer is current.
    EXPECT_EQ(run.out,
              "view\t001\tn001\t0.00KB\t001\tNone\t\n"
              "view\t001\tn001\t0.00KB\t001\tNone\tUnused\n"
              "view\t001\tn001\t0.00KB\t001\tNone\tUnused\n"
              "view\t005\tEgo\t0.00KB\t001\tNone\t\n"
              "view\t005\tEgo\t0.50KB\t001\tNone\tUnused\n"
              "text\t002\tn002\t1.00KB\t001\tNone\t\n");

    // Types by name or number, and a path to the map itself.
    run = Cli({"list", (game.Folder() / "resource.map").string(), "3"});
    // The path of resource.map itself works as the game location, and type 3 selects the same rows
    // as the name "text".
    EXPECT_EQ(run.out, "text\t002\tn002\t1.00KB\t001\tNone\t\n");
    EXPECT_EQ(Cli({"list", game.Folder().string(), "text"}).out, run.out);
}

TEST(ListCommand, ExitStatusesTellUsageFromFailure) {
    GameBuilder game;
    GameBuilder sci1;
    // A map written from raw bytes that the tool refuses as an SCI1 game.
    sci1.WriteMapBytes({0x80, 0, 0, 0, 0, 0});
    GameBuilder broken;
    // A map whose second entry cannot be read, so list fails partway after printing the first row.
    broken.AddStored(wf::ResourceType::Text, 1, 0, Bytes("one"), 3)
        .AddEntry(wf::ResourceType::Text, 2, 5, 0)
        .WriteMap();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;  // start of stderr
    } cases[] = {
        {{"list"}, 2, "usage: wrenfield-cli list"},
        {{"list", game.Folder().string(), "bogus"}, 2, "wrenfield-cli: unknown resource type"},
        {{"list", game.Folder().string(), "--what"}, 2, "wrenfield-cli list: unknown option"},
        {{"list", (game.Folder() / "nothing").string()}, 1, "wrenfield-cli: no game folder"},
        {{"list", (game.PackagePath(1)).string()},
         1,
         "SCI game resources must be called resource.map"},
        {{"list", sci1.Folder().string()}, 1, "Wrenfield can not open SCI1 games."},
        {{"list", broken.Folder().string()}, 1, "Failed to read resource entry: 80070002"},
        {{"list", game.Folder().string()}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        auto run = Cli(c.args);
        EXPECT_EQ(run.status, c.status);
        // rfind with position 0 only matches at the start, so this checks that stderr begins with
        // c.err; an empty c.err always matches.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
    // Rows found before the failure are still printed.
    EXPECT_EQ(Cli({"list", broken.Folder().string()}).out,
              "text\t001\tn001\t0.00KB\t001\tNone\t\n");
    // Without resource.map the folder no longer holds a game, so list fails with status 1.
    std::filesystem::remove(game.MapPath());
    EXPECT_EQ(Cli({"list", game.Folder().string()}).status, 1);
}

TEST(ResourceCommands, ExportImportDumpDeleteRenameRebuild) {
    GameBuilder game;
    GameBuilder outside;
    const std::string g = game.Folder().string();
    game.Save(wf::ResourceType::View, 5, Bytes("old"))
        .Save(wf::ResourceType::View, 5, Bytes("new"));

    // Export writes only the current copy, "new", to a file named type.number with a two-byte
    // header before the data.
    auto run = Cli({"export", g, "view", "5", "-o", outside.Folder().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    auto exported = outside.Folder() / "view.005";
    EXPECT_EQ(test::ReadFileBytes(exported), (std::vector<std::uint8_t>{0x80, 0, 'n', 'e', 'w'}));

    // Import under the number of the file's extension, then under a given number.
    ASSERT_EQ(Cli({"delete", g, "view", "5"}).status, 0);
    // Two copies of view 5 were saved, so two deletes succeed and only the third reports that the
    // resource is not found.
    ASSERT_EQ(Cli({"delete", g, "view", "5"}).status, 0);
    EXPECT_EQ(Cli({"delete", g, "view", "5"}).err, "Resource not found.\n");
    // Without --number, the number comes from the file's extension, here 005.
    ASSERT_EQ(Cli({"import", g, exported.string()}).status, 0);
    ASSERT_EQ(Cli({"import", g, exported.string(), "--number", "7"}).status, 0);
    // The type may be given by number; 0 selects views, and the data is printed with no header.
    EXPECT_EQ(Cli({"dump", g, "0", "7"}).out, "new");
    auto dumped = outside.Folder() / "dumped";
    ASSERT_EQ(Cli({"dump", g, "view", "5", "-o", dumped.string()}).status, 0);
    EXPECT_EQ(test::ReadFileBytes(dumped), Bytes("new"));

    EXPECT_EQ(Cli({"rename", g, "view", "7", "Ego walk"}).status, 0);
    // A name with '.' and '/' is refused with status 1, and the message lists the allowed
    // characters.
    run = Cli({"rename", g, "view", "7", "../x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Invalid resource name: ../x.\nNames must consist of letters, numbers, spaces, "
              "'_', or '-'.\n");

    // Rebuild keeps only the current entries, here views 5 and 7, in a single package, and list
    // afterwards shows no Unused rows.
    run = Cli({"rebuild", g});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Rebuilt resources: 2 resources in resource.001 (22 bytes).\n");
    EXPECT_EQ(Cli({"list", g}).out,
              "view\t005\tn005\t0.00KB\t001\tNone\t\n"
              "view\t007\tEgo walk\t0.00KB\t001\tNone\t\n");
}

TEST(ImportCommand, ChecksTheNumberBeforeThePackage) {
    GameBuilder game;
    GameBuilder outside;
    // The extension 1000 is out of range, so without --number the number error is reported even
    // when the package is also invalid.
    auto file = outside.Folder() / "view.1000";
    ASSERT_EQ(
        WriteResourceFile(ResourceBlob::FromBytes(wf::ResourceType::View, 0, Bytes("v")), file)
            .code,
        kOk);
    const struct {
        std::vector<std::string> extra;
        std::string err;
    } cases[] = {
        {{"--package", "0"}, "Please specify a resource number between 0 and 999\n"},
        {{"--number", "3", "--package", "0"},
         "Please specify a package number between 1 and 63.  Unless this is being distributed "
         "on floppy disks, use 1.\n"},
        {{"--number", "3", "--package", "64"},
         "Please specify a package number between 1 and 63.  Unless this is being distributed "
         "on floppy disks, use 1.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"import", game.Folder().string(), file.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto run = Cli(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
    }
    // A file that is not a resource file, and a package that does not exist.
    auto bad = outside.Folder() / "view.002";
    // Two bytes are too short for a resource file, so import fails with status 1.
    ASSERT_EQ(WriteWholeFile(bad, Bytes("xy")).code, kOk);
    EXPECT_EQ(Cli({"import", game.Folder().string(), bad.string()}).status, 1);
    // The game has no package 2, so writing into it fails and stderr starts with the write error.
    auto run =
        Cli({"import", game.Folder().string(), file.string(), "--number", "3", "--package", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("There was an error writing the resource: 0x80070002\n", 0), 0u);
}

// A resource file's size was once kept in 16 bits: a 70,000-byte view went in as 4,462 bytes
// with exit status 0. Now it is refused with the size message and nothing is written.
TEST(ImportCommand, AFileAboveTheSizeLimitIsRefusedWhole) {
    GameBuilder game;
    GameBuilder outside;
    const auto file = outside.Folder() / "view.000";
    // The first two of the 70,000 bytes are the header, which leaves 69998 bytes of data, above
    // the 65519 limit.
    std::vector<std::uint8_t> bytes(70000, 3);
    bytes[0] = 0x80;
    bytes[1] = 0;
    ASSERT_EQ(WriteWholeFile(file, bytes).code, kOk);
    const auto map = test::ReadFileBytes(game.MapPath());
    const auto package = test::ReadFileBytes(game.PackagePath(1));
    const std::string sizeMessage =
        "Resources can't be bigger than 65519 bytes.  This resource is 69998 bytes.";

    auto run = Cli({"import", game.Folder().string(), file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, sizeMessage + "\n");
    // The map and package must match the copies taken before the import, which shows nothing was
    // written.
    EXPECT_EQ(test::ReadFileBytes(game.MapPath()), map);
    EXPECT_EQ(test::ReadFileBytes(game.PackagePath(1)), package);

    const auto bmp = outside.Folder() / "view.bmp";
    // encode-bmp refuses the same file with the same size message and creates no BMP.
    run = Cli({"encode-bmp", file.string(), "-o", bmp.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(sizeMessage), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(bmp));
}

}  // namespace
}  // namespace wf::cli
