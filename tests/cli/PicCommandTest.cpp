/*
 * Exercises the pic subcommand on a game holding a single pic. The tests list its drawing commands
 * as text, render a chosen screen to PNG, and write the resource back out as a standalone file.
 * GameBuilder stores the fixture bytes as pic 3, and each test reads the tool's stdout, stderr and
 * exit status through Cli or inspects the files it writes. Malformed arguments must end in
 * kExitUsage, while missing or damaged data must end in kExitFailure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "cli/ImageFile.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

// Every list here is malformed, so the tool must stop with kExitUsage before it needs a real game;
// the temporary directory only has to be a path.
TEST(PicCommand, UsageErrors) {
    const std::string game = std::filesystem::temp_directory_path().string();
    const std::vector<std::vector<std::string>> bad = {
        {"pic"},
        {"pic", game},
        {"pic", game, "x", "--commands"},
        {"pic", game, "1000", "--commands"},
        {"pic", game, "1"},
        {"pic", game, "1", "--commands", "--png", "a.png"},
        {"pic", game, "1", "--png", "a.png", "--screen", "aux"},
        {"pic", game, "1", "--png", "a.png", "--scale", "0"},
        {"pic", game, "1", "--png", "a.png", "--upto", "-3"},
        {"pic", game, "1", "--png"},
        {"pic", game, "1", "--commands", "--bogus"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        // The argument count and last argument together identify which case failed.
        EXPECT_EQ(r.status, kExitUsage) << args.size() << " " << args.back();
        EXPECT_FALSE(r.err.empty());
    }
    // --help is not an error: it exits with kExitOk and prints the usage, including the
    // --serialize option, on stdout.
    const CliRun help = Cli({"pic", "--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("--serialize FILE"), std::string::npos);
}

// A game with pic 3: a black line on row 10 (visual), priority 5 on row 20, control 2 on row 30.
std::vector<std::uint8_t> SamplePicBytes() {
    return {0xF0, 0x00, 0xF6, 0x00, 0x00, 0x0A, 0x00, 0x13, 0x0A, 0xF1,
            0xF2, 0x05, 0xF6, 0x00, 0x00, 0x14, 0x00, 0x13, 0x14, 0xF3,
            0xFB, 0x02, 0xF6, 0x00, 0x00, 0x1E, 0x00, 0x13, 0x1E, 0xFF};
}

TEST(PicCommand, ListsCommands) {
    test::GameBuilder game;
    game.Save(wf::ResourceType::Pic, 3, SamplePicBytes());
    const CliRun r = Cli({"pic", game.Folder().string(), "3", "--commands"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    // One output line per decoded command, in stored order, with each Set followed by its Disable
    // before the next screen's Set.
    EXPECT_EQ(r.out,
              "Set Visual: 0,0\nLine: 0x10 - 19x10\nDisable Visual\nSet Priority: 5\n"
              "Line: 0x20 - 19x20\nDisable Priority\nSet Control: 2\nLine: 0x30 - 19x30\n");

    // Pic 4 was never saved, so the lookup fails with kExitFailure rather than a usage status.
    const CliRun missing = Cli({"pic", game.Folder().string(), "4", "--commands"});
    EXPECT_EQ(missing.status, kExitFailure);
    EXPECT_EQ(missing.err, "Resource not found.\n");
}

TEST(PicCommand, RendersScreensAsPng) {
    test::GameBuilder game;
    game.Save(wf::ResourceType::Pic, 3, SamplePicBytes());
    const std::filesystem::path png = game.Folder() / "out.png";
    struct Case {
        std::vector<std::string> options;
        int width, x, y;
        Rgb expected;
    };
    // Each case samples one pixel on the row its screen draws: visual on row 10, priority on row
    // 20, and control on row 30, which becomes (10,60) in a 640-wide image at scale 2. With --upto
    // 1 the drawing stops early enough that (5,10) keeps EgaPalette[15] instead of the line's
    // EgaPalette[0].
    const std::vector<Case> cases = {
        {{}, 320, 5, 10, EgaPalette[0]},
        {{"--upto", "1"}, 320, 5, 10, EgaPalette[15]},
        {{"--screen", "priority"}, 320, 5, 20, EgaPalette[5]},
        {{"--screen", "control", "--scale", "2"}, 640, 10, 60, EgaPalette[2]},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"pic", game.Folder().string(), "3", "--png", png.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = Cli(args);
        ASSERT_EQ(r.status, kExitOk) << r.err;
        const Valued<RgbaImage> read = ReadImage(png);
        ASSERT_TRUE(read) << read.result.Text();
        const RgbaImage& image = *read;
        EXPECT_EQ(image.width, c.width);
        // Pixels are stored row by row at four bytes each, so (5,10) in a 320-wide image starts at
        // byte (10*320+5)*4 = 12820.
        const std::uint8_t* p = &image.rgba[(c.y * image.width + c.x) * 4];
        EXPECT_EQ((Rgb{p[0], p[1], p[2]}), c.expected) << c.options.size();
    }
}

TEST(PicCommand, SerializesAResourceFile) {
    test::GameBuilder game;
    game.Save(wf::ResourceType::Pic, 3, SamplePicBytes());
    const std::filesystem::path out = game.Folder() / "pic.003";
    const CliRun r = Cli({"pic", game.Folder().string(), "3", "--serialize", out.string()});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    // The header, then the lines in their compact (medium) form.
    const std::vector<std::uint8_t> expected = {
        0x81, 0x00, 0xF0, 0x00, 0xF5, 0x00, 0x00, 0x0A, 0x00, 0x13, 0xF1, 0xF2, 0x05, 0xF5, 0x00,
        0x00, 0x14, 0x00, 0x13, 0xF3, 0xFB, 0x02, 0xF5, 0x00, 0x00, 0x1E, 0x00, 0x13, 0xFF};
    // The file is compared byte for byte, so any change to the serialized form or its two-byte
    // header breaks this check.
    EXPECT_EQ(test::ReadFileBytes(out), expected);
}

TEST(PicCommand, DamagedPicIsReportedAndNotWritten) {
    test::GameBuilder game;
    // The data stops after the first line, so the decoder hits the end of the bytes before any end
    // marker.
    game.Save(wf::ResourceType::Pic, 7,
              {0xF0, 0x00, 0xF6, 0x00, 0x00, 0x0A, 0x00, 0x13, 0x0A});  // no terminator
    const CliRun list = Cli({"pic", game.Folder().string(), "7", "--commands"});
    EXPECT_EQ(list.status, kExitFailure);
    // Commands decoded before the damage still reach stdout, while the damage is reported on
    // stderr.
    EXPECT_EQ(list.out, "Set Visual: 0,0\nLine: 0x10 - 19x10\n");
    EXPECT_NE(list.err.find("damaged"), std::string::npos);
    const std::filesystem::path out = game.Folder() / "pic.007";
    const CliRun write = Cli({"pic", game.Folder().string(), "7", "--serialize", out.string()});
    EXPECT_EQ(write.status, kExitFailure);
    // A pic that fails to decode must leave no output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace wf::cli
