/*
 * Checks the view, font and cursor commands against resources built in memory. Fixtures constructs
 * one of each, and Serialized turns them into the bytes that GameBuilder stores in a game. Each
 * test then runs the tool and compares its info text, PNG sheets and written files with those same
 * models. Loop export and import are covered, as are the error messages with their exit statuses 1
 * and 2.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliRun.h"
#include "cli/ImageFile.h"
#include "core/raster/CelImport.h"
#include "core/raster/CursorResource.h"
#include "core/raster/FontResource.h"
#include "core/raster/RasterImage.h"
#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceMap.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

using test::GameBuilder;
using Bytes = std::vector<std::uint8_t>;

// A failed Write is only recorded as a non-fatal test failure, and whatever bytes the stream holds
// are still returned.
Bytes Serialized(const RasterResource& model) {
    ByteStream out;
    EXPECT_TRUE(model.Write(out).ok());
    return out.Take();
}

// A view of two loops, the second the mirror of the first; a font of 3 characters; a cursor
// with a centred hot spot.
struct Fixtures {
    ViewResource view = ViewResource::New();
    FontResource font = FontResource::New();
    CursorResource cursor = CursorResource::New();
    // The inserted loop gives the view two loops, and loop 1 becomes a mirror of loop 0. The
    // expected info shows the mirrored cel's x placement negated, from -2 to 2.
    Fixtures() {
        EXPECT_TRUE(view.InsertLoop(0, true).ok());
        EXPECT_TRUE(view.SetSize({0, 0}, 4, 3, SizeRule::Drop, 5).ok());
        EXPECT_TRUE(view.SetPlacement({0, 0}, -2, 9).ok());
        EXPECT_TRUE(view.SetMirror(1, 0).ok());
        // The font gets three characters, with character 1 blank at 9 by 4; the others keep the
        // size that --info reports as 6x8.
        font.glyphs.resize(3);
        font.glyphs[1] = FontResource::BlankGlyph(9, 4);
        cursor.SetHotSpotCentred(true);
        // The top row's first two pixels are set to black and white, which --info shows as "#o" at
        // the start of the first row.
        cursor.cel.At(0, 0) = kCursorBlack;
        cursor.cel.At(1, 0) = kCursorWhite;
    }
};

TEST(RasterCommands, InfoPngAndSerializeForEachKind) {
    Fixtures f;
    GameBuilder game;
    game.Save(wf::ResourceType::View, 7, Serialized(f.view))
        .Save(wf::ResourceType::Font, 2, Serialized(f.font))
        .Save(wf::ResourceType::Cursor, 1, Serialized(f.cursor));
    const std::string folder = game.Folder().string();
    struct Case {
        const char* command;
        const char* number;
        wf::ResourceType type;
        const RasterResource* model;
        std::string info;  // start of --info
        int pngWidth, pngHeight;
    };
    // Sheet sizes before scaling: the view stacks its two 3-high cels with kSheetGap between them,
    // 4 wide. The font sets its three characters side by side in 9-wide slots, the widest glyph,
    // with gaps only between them, so 3*(9+gap)-gap wide and 8 high.
    const std::vector<Case> cases = {
        {"view", "7", wf::ResourceType::View, &f.view,
         "view 7: 2 loops\nloop 0: 1 cels\n  cel 0: 4x3, placement -2,9, transparent 3\n"
         "loop 1: 1 cels, mirror of loop 0\n  cel 0: 4x3, placement 2,9, transparent 3\n",
         4, 3 + kSheetGap + 3},
        {"font", "2", wf::ResourceType::Font, &f.font,
         "font 2: 3 characters, line height 8\n  0: 6x8\n  1: 9x4\n",
         3 * (9 + kSheetGap) - kSheetGap, 8},
        {"cursor", "1", wf::ResourceType::Cursor, &f.cursor,
         "cursor 1: hot spot 8,8\n#o..............\n", 16, 16},
    };
    for (const auto& c : cases) {
        const CliRun info = Cli({c.command, folder, c.number, "--info"});
        EXPECT_EQ(info.status, 0) << c.command << ": " << info.err;
        EXPECT_EQ(info.out.substr(0, c.info.size()), c.info) << c.command;
        // Running with no option must print the same text as --info.
        EXPECT_EQ(Cli({c.command, folder, c.number}).out, info.out) << "info is the default";

        const auto png = game.Folder() / (std::string(c.command) + ".png");
        const auto file = game.Folder() / (std::string(c.command) + ".res");
        // One run writes both the PNG and the resource file and prints nothing; --scale 2 doubles
        // both image dimensions.
        const CliRun written = Cli({c.command, folder, c.number, "--png", png.string(), "--scale",
                                    "2", "--serialize", file.string()});
        ASSERT_EQ(written.status, 0) << c.command << ": " << written.err;
        EXPECT_TRUE(written.out.empty());
        const Valued<RgbaImage> image = ReadImage(png);
        ASSERT_TRUE(image) << image.result.Text();
        EXPECT_EQ(image->width, 2 * c.pngWidth) << c.command;
        EXPECT_EQ(image->height, 2 * c.pngHeight) << c.command;

        // A written file starts with 0x80 plus the type's index and a zero byte, followed by
        // exactly the bytes Serialized gives for the model.
        Bytes expected = {static_cast<std::uint8_t>(0x80 + wf::TypeIndex(c.type)), 0};
        for (std::uint8_t b : Serialized(*c.model)) expected.push_back(b);
        EXPECT_EQ(test::ReadFileBytes(file), expected) << c.command;
    }
    // The view sheet shows the transparent colour as transparent, other colours opaque.
    const Valued<RgbaImage> sheet = ReadImage(game.Folder() / "view.png");
    ASSERT_TRUE(sheet) << sheet.result.Text();
    // The top-left pixel holds the cel's colour 5 and is fully opaque.
    EXPECT_EQ(sheet->rgba[3], 255);  // colour 5
    // At scale 2 the first loop's 3-row cel fills rows 0 to 5, so row 6 is in the gap. With 4
    // bytes per pixel its first byte is 6*width*4, and +3 is that pixel's alpha.
    const std::size_t gapRow = static_cast<std::size_t>(2 * 3) * sheet->width * 4;
    EXPECT_EQ(sheet->rgba[gapRow + 3], 0);
}

TEST(RasterCommands, FailuresAndUsage) {
    GameBuilder game;
    // Ten zero bytes, which the cursor loader rejects with the size it needs.
    game.Save(wf::ResourceType::Cursor, 3, Bytes(10, 0));  // too short for a cursor
    const std::string folder = game.Folder().string();
    // Only the start of stderr is compared, so trailing detail in a message does not matter.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;  // start of stderr
    } cases[] = {
        {{"cursor", folder, "3"}, 1, "Cursor 3: A cursor needs 68 bytes; the data holds 10.\n"},
        {{"view", folder, "4"}, 1, "Resource not found."},
        {{"font", folder}, 2, "wrenfield-cli font: expected GAME and NUMBER"},
        {{"view", folder, "1000"}, 2, "Please specify a resource number"},
        {{"view", folder, "1", "--scale", "0"}, 2, "wrenfield-cli view: --scale must be 1..16"},
        {{"view", folder, "1", "--bogus"}, 2, "wrenfield-cli view:"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
}

// A loop's cels go out as PNG frames and come back as the same cels; importing makes a view
// that is missing and appends the next loop.
TEST(RasterCommands, LoopImagesInAndOut) {
    Fixtures f;
    // drawn is 5 wide, matching the width the exported PNG must have. Loop 0 is replaced with
    // drawn followed by its old cel, giving two cels to export.
    Cel drawn = Cel::Filled(5, 2, 9, 3);
    drawn.At(0, 0) = 3;   // transparent
    drawn.At(4, 1) = 10;  // the colour the two palettes differ in
    ASSERT_TRUE(ReplaceLoop(f.view, 0, {drawn, *f.view.CelAt({0, 0})}));
    GameBuilder game;
    game.Save(wf::ResourceType::View, 7, Serialized(f.view));
    const std::string folder = game.Folder().string();
    const auto frames = game.Folder() / "frames";

    // Each cel of the loop goes to cel-N.png in the given folder, numbered from 0, with no file
    // beyond the loop's last cel.
    const CliRun exported = Cli({"view", folder, "7", "--export-loop", "0", frames.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Valued<RgbaImage> first = ReadImage(frames / "cel-0.png");
    ASSERT_TRUE(first) << first.result.Text();
    EXPECT_EQ(first->width, 5);
    // Pixel (0,0) holds transparent colour 3, so its alpha is 0.
    EXPECT_EQ(first->rgba[3], 0);  // the transparent pixel
    EXPECT_TRUE(std::filesystem::exists(frames / "cel-1.png"));
    EXPECT_FALSE(std::filesystem::exists(frames / "cel-2.png"));

    const std::string cel0 = (frames / "cel-0.png").string();
    const std::string cel1 = (frames / "cel-1.png").string();
    // View 9 does not exist, so importing loop 0 creates it from both frames. Loop 1 is then the
    // next loop index, so the second import appends it.
    const CliRun made = Cli({"view", folder, "9", "--import-loop", "0", cel0, cel1});
    ASSERT_EQ(made.status, 0) << made.err;
    const CliRun appended = Cli({"view", folder, "9", "--import-loop", "1", cel1});
    ASSERT_EQ(appended.status, 0) << appended.err;

    // The stored view is read straight through ResourceMap, so the check does not depend on the
    // tool's own reading code.
    ResourceMap map;
    ASSERT_TRUE(map.SetFolder(game.Folder()));
    Valued<ResourceBlob> blob = map.Load(wf::ResourceType::View, 9);
    ASSERT_TRUE(blob) << blob.result.Text();
    ViewResource view;
    ASSERT_TRUE(LoadView(blob.value, view));
    ASSERT_EQ(view.LoopCount(), 2);
    ASSERT_EQ(view.CelCount(0), 2);
    EXPECT_EQ(view.CelAt({0, 0})->pixels, drawn.pixels);
    EXPECT_EQ(view.CelAt({0, 0})->transparent, 3);
    EXPECT_EQ(view.CelAt({0, 1})->pixels, f.view.CelAt({0, 1})->pixels);
    // The appended loop 1 holds cel-1.png, which came from the original view's second cel in loop
    // 0.
    EXPECT_EQ(view.CelAt({1, 0})->pixels, f.view.CelAt({0, 1})->pixels);

    // Loop 3 is past the next index, 2, so it is refused. A missing frame and an absent loop 5
    // fail with status 1, while a missing folder argument is a usage error with status 2.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } failures[] = {
        {{"view", folder, "9", "--import-loop", "3", cel0},
         1,
         "Loop 3 is neither a loop of the view nor the next one."},
        {{"view", folder, "9", "--import-loop", "0", (frames / "none.png").string()},
         1,
         "Unable to read the image"},
        {{"view", folder, "9", "--export-loop", "5", frames.string()},
         1,
         "View 9 has no loop 5 with cels."},
        {{"view", folder, "9", "--export-loop", "0"}, 2, "wrenfield-cli view: expected GAME"},
    };
    for (const auto& c : failures) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
}

}  // namespace
}  // namespace wf::cli
