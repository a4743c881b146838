/*
 * Tests `encode-bmp` and `decode-bmp`, which carry a resource file's bytes inside a .bmp image and
 * take them back out. Each test works in its own temporary folder, named after the test, through
 * Write, Read and Path. A round trip must give back the resource byte for byte, while an ordinary
 * image reader sees a plain grey 16 by 16 picture. Files that hold no encoded resource, or are not
 * resources, fail with status 1, and missing arguments fail with 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "cli/ImageFile.h"

namespace wf::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

class EncodedBitmapCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the cases of this fixture side by side.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("wrenfield-cli-bmp-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // This clears anything left by an earlier run of the same test before the folder is made
        // again.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        std::ofstream f(dir_ / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return (dir_ / name).string();
    }
    Bytes Read(const std::string& name) {
        std::ifstream f(dir_ / name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    std::string Path(const std::string& name) { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(EncodedBitmapCommands, TextResourceRoundTrips) {
    const Bytes resource = {0x83, 0x00, 'H', 'e', 'l', 'l', 'o', 0, 'W', 0};
    const std::string input = Write("text.005", resource);
    CliRun enc = Cli({"encode-bmp", input, "-o", Path("text.bmp")});
    ASSERT_EQ(enc.status, 0) << enc.err;
    CliRun dec = Cli({"decode-bmp", Path("text.bmp"), "-o", Path("text.back")});
    ASSERT_EQ(dec.status, 0) << dec.err;
    EXPECT_EQ(Read("text.back"), resource);

    // An ordinary image reader sees a plain grey picture: the carried bytes change nothing.
    const Valued<RgbaImage> read = ReadImage(Path("text.bmp"));
    ASSERT_TRUE(read) << read.result.Text();
    const RgbaImage& image = *read;
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    // The loop steps four bytes per pixel but compares only the first three, so alpha is not
    // checked.
    for (std::size_t k = 0; k < image.rgba.size(); k += 4) {
        ASSERT_EQ(Bytes(image.rgba.begin() + k, image.rgba.begin() + k + 3), (Bytes{160, 160, 160}))
            << k / 4;
    }
}

TEST_F(EncodedBitmapCommands, FailuresAndUsage) {
    // A file of 2000 zero bytes carries no encoded resource, so decode-bmp fails with 1 and
    // exactly this message.
    Write("plain.bmp", Bytes(2000, 0));
    CliRun none = Cli({"decode-bmp", Path("plain.bmp"), "-o", Path("out")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "There doesn't appear to be an SCI resource encoded in this .bmp file.\n");

    // encode-bmp rejects this file as not a resource, and its message names the file by its base
    // name only.
    const std::string bad = Write("view.001", {0x00, 0x00, 1, 2, 3});
    CliRun notResource = Cli({"encode-bmp", bad, "-o", Path("v.bmp")});
    EXPECT_EQ(notResource.status, 1);
    EXPECT_NE(notResource.err.find("There was an error opening this file: view.001 is not a "
                                   "resource file."),
              std::string::npos)
        << notResource.err;

    EXPECT_EQ(Cli({"encode-bmp", bad}).status, 2);  // no -o
    EXPECT_EQ(Cli({"decode-bmp", "-o", Path("x")}).status, 2);
    // --help succeeds with status 0 even with no input and no -o.
    EXPECT_EQ(Cli({"encode-bmp", "--help"}).status, 0);
}

}  // namespace
}  // namespace wf::cli
