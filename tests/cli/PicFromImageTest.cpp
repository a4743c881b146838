/*
 * Tests the pic-from-image command, which converts a PNG into a pic resource file. The fixture
 * writes a 64 by 48 gradient PNG into its own temporary folder per test and removes the folder
 * afterwards. Run prepends the command name, clears both captured streams and calls RunCli
 * in-process, so each check sees only the latest run's exit code, stdout and stderr. Written pics
 * are checked by loading them with PicResource after skipping the two-byte file header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/ImageFile.h"
#include "core/base/ByteStream.h"
#include "core/pic/PicResource.h"

namespace wf::cli {
namespace {

namespace fs = std::filesystem;

class PicFromImage : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the random seed and the test name, so separate tests and runs with
        // different seeds do not share files.
        dir_ = fs::temp_directory_path() /
               ("wf-pic-from-image-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Red rises by 4 per column (0 to 252) and green by 5 per row (0 to 235), with blue fixed
        // and alpha opaque, giving many distinct colours to map.
        RgbaImage image{64, 48, {}};
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                image.rgba.insert(image.rgba.end(),
                                  {std::uint8_t(x * 4), std::uint8_t(y * 5), 90, 255});
            }
        }
        const Result written = WritePng(dir_ / "in.png", image);
        ASSERT_TRUE(written) << written.Text();
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(std::vector<std::string> args) {
        // Resetting the buffers keeps output from an earlier Run in the same test out of this
        // run's checks.
        out_.str("");
        err_.str("");
        args.insert(args.begin(), "pic-from-image");
        return RunCli(args, out_, err_);
    }
    std::vector<std::uint8_t> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(PicFromImage, WritesAPicResourceFile) {
    const fs::path pic = dir_ / "pic.100";
    ASSERT_EQ(Run({(dir_ / "in.png").string(), "-o", pic.string(), "--palette", "solid",
                   "--colours", "6", "--matching", "weighted", "--brightness", "60", "--preview",
                   (dir_ / "preview.png").string()}),
              kExitOk)
        << err_.str();
    std::vector<std::uint8_t> bytes = Read(pic);
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x81);
    EXPECT_EQ(bytes[1], 0x00);
    PicResource loaded;
    // Load is given the bytes after the two-byte header, which is the part that must parse as a
    // pic.
    ASSERT_EQ(loaded.Load(std::span(bytes).subspan(2)).code, kOk);
    EXPECT_GT(loaded.commands.size(), 8u);
    // The reported size leaves out the header; for example, a 1002-byte file is reported as 1000
    // bytes.
    EXPECT_EQ(out_.str(), "Success! Pic size: " + std::to_string(bytes.size() - 2) + " bytes\n");
    EXPECT_NE(err_.str().find("Mapping image colors to SCI colors\n"), std::string::npos);
    EXPECT_NE(err_.str().find("100%"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "preview.png"));
    // A successful run leaves no ".tmp" file next to the output.
    EXPECT_FALSE(fs::exists(dir_ / "pic.100.tmp"));
}

TEST_F(PicFromImage, TakesPaletteZeroFromAPic) {
    // A pic whose palette 0 is changed twice; the last change is the one that counts.
    PicResource source;
    source.InitNew();
    // All kPicPaletteSize entries start at 0x88 except entry 5 at 0x77; the next command then
    // changes entry 6 alone to 0x07.
    std::vector<std::uint8_t> greys(kPicPaletteSize, 0x88);
    greys[5] = 0x77;
    source.commands.push_back(PicCommand::MakeSetPalette(0, greys));
    source.commands.push_back(PicCommand::MakeSetPaletteEntry(0, 6, 0x07));
    ByteStream stream;
    ASSERT_TRUE(source.Serialize(stream));
    // The two header bytes come first, followed by the serialized commands; file[1] stays 0 from
    // the vector's value initialisation.
    std::vector<std::uint8_t> file(2 + stream.Bytes().size());
    file[0] = 0x81;  // a pic resource file's header
    std::copy(stream.Bytes().begin(), stream.Bytes().end(), file.begin() + 2);
    std::ofstream(dir_ / "pic.005", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    const fs::path out = dir_ / "pic.006";
    ASSERT_EQ(Run({(dir_ / "in.png").string(), "-o", out.string(), "--palette", "palette0", "--pic",
                   (dir_ / "pic.005").string()}),
              kExitOk)
        << err_.str();
    std::vector<std::uint8_t> bytes = Read(out);
    PicResource converted;
    ASSERT_EQ(converted.Load(std::span(bytes).subspan(2)).code, kOk);
    // The expected palette now holds both changes: 0x77 at entry 5 and 0x07 at entry 6.
    greys[6] = 0x07;
    // The new pic carries that palette 0 and draws only with its entries 0, 5 and 6.
    ASSERT_FALSE(converted.commands.empty());
    // The converted pic's first command must carry palette 0 exactly as the source pic left it.
    EXPECT_EQ(converted.commands[0].payload, greys);
    for (const PicCommand& c : converted.commands) {
        if (c.kind == PicCommandKind::SetVisual) {
            EXPECT_TRUE(c.index == 0 || c.index == 5 || c.index == 6) << int(c.index);
        }
    }
    // A PNG given as the --pic source does not load as a pic, so the run fails with kExitFailure
    // rather than a usage status.
    EXPECT_EQ(Run({(dir_ / "in.png").string(), "-o", out.string(), "--palette", "palette0", "--pic",
                   (dir_ / "in.png").string()}),
              kExitFailure);
}

TEST_F(PicFromImage, RejectsBadArguments) {
    const std::string in = (dir_ / "in.png").string(), out = (dir_ / "o").string();
    // Each list breaks one rule: the output or input is missing, the colour count (41, 0) or
    // brightness (101) is out of range, a palette or matching name is unknown, or an option is
    // unrecognised.
    const std::vector<std::vector<std::string>> usage = {
        {in},
        {"-o", out},
        {in, "-o", out, "--colours", "41"},
        {in, "-o", out, "--colours", "0"},
        {in, "-o", out, "--brightness", "101"},
        {in, "-o", out, "--palette", "rainbow"},
        {in, "-o", out, "--matching", "lab"},
        {in, "-o", out, "--sharpen"},
    };
    for (const auto& args : usage) {
        EXPECT_EQ(Run(args), kExitUsage) << args.back();
    }
    // A missing input image or an output folder that does not exist is a failure, not a usage
    // error.
    EXPECT_EQ(Run({(dir_ / "missing.png").string(), "-o", out}), kExitFailure);
    EXPECT_EQ(Run({in, "-o", (dir_ / "no-such-dir" / "x").string()}), kExitFailure);
    // None of the runs above created the output file.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(PicFromImage, SaysWhyAnImageCannotBeReadOrWritten) {
    const std::string in = (dir_ / "in.png").string(), out = (dir_ / "o").string();
    const std::string missing = (dir_ / "missing.png").string();
    const std::string preview = (dir_ / "no-such-dir" / "p.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string start;  // the last line begins so and goes on with the reason
    };
    const Case cases[] = {
        {{missing, "-o", out}, "pic-from-image: Unable to read the image " + missing + ": "},
        {{in, "-o", out, "--preview", preview},
         "pic-from-image: Unable to write " + preview + ": "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), kExitFailure);
        std::string said = err_.str();
        // The trailing newline is dropped first; otherwise rfind would find it and the "last line"
        // would be empty.
        if (!said.empty() && said.back() == '\n') said.pop_back();
        const std::string last = said.substr(said.rfind('\n') + 1);  // npos + 1 is 0
        // The line must go on past the prefix, so some reason follows the colon.
        EXPECT_TRUE(last.starts_with(c.start) && last.size() > c.start.size()) << said;
    }
}

}  // namespace
}  // namespace wf::cli
