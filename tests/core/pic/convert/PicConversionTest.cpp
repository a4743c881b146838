/*
 * Tests the whole conversion from an RGBA picture to pic commands, pic bytes and a colour preview.
 * It also tests the ConversionWorker that runs a conversion on its own thread. FromColours, Photo
 * and Job build inputs. Reports records every status text and progress value a conversion sends.
 * ConvertInto reduces an outcome to its code and copies the result only on success. Gate holds the
 * worker thread inside a progress callback, so the test can act while a conversion is still
 * running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <random>

#include "core/pic/PicResource.h"
#include "core/pic/convert/ColourPairs.h"
#include "core/pic/convert/ConversionWorker.h"
#include "core/pic/convert/PicConversion.h"

namespace wf {
namespace {

// Converts into `out` (left as it was on failure) and gives the outcome's code.
ResultCode ConvertInto(const ConversionJob& job, ConversionControl& control,
                       ConversionResult& out) {
    // The result is moved into out only when the conversion succeeds. After a refused job, out
    // keeps whatever it held before.
    Valued<ConversionResult> converted = ConvertToPic(job, control);
    if (converted) out = std::move(converted.value);
    return converted.result.code;
}

// The colour function is called for each pixel, top row first and left to right. Every pixel is
// written fully opaque.
PixelImage FromColours(int w, int h, const std::function<Rgb(int, int)>& colour) {
    PixelImage img{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, 255});
        }
    }
    return img;
}

// Soft gradients with noise: nearly every pixel a colour of its own.
PixelImage Photo(int w = 320, int h = 190) {
    // The fixed seed makes every call with the same size give the same image. Each channel gets
    // noise from -10 to +10, clamped to 0..255, so at x=0 red lies between 0 and 10.
    std::mt19937 rng(99);
    return FromColours(w, h, [&](int x, int y) {
        auto ch = [&](int v) {
            return static_cast<std::uint8_t>(std::clamp(v + int(rng() % 21) - 10, 0, 255));
        };
        return Rgb{ch(x * 255 / w), ch(y * 255 / h), ch(128 + (x - y) / 3)};
    });
}

// With no options given, the job uses the default ConvertOptions.
ConversionJob Job(PixelImage image, ConvertOptions options = {}) {
    ConversionJob job;
    job.image = std::move(image);
    job.options = options;
    return job;
}

std::vector<PicCommandKind> Kinds(const std::vector<PicCommand>& commands) {
    std::vector<PicCommandKind> kinds;
    for (const auto& c : commands) kinds.push_back(c.kind);
    return kinds;
}

// Records what a conversion reports.
struct Reports : ConversionControl {
    std::vector<std::string> statuses;
    std::vector<int> progress;
    void Status(const std::string& text) override { statuses.push_back(text); }
    void Progress(int percent) override { progress.push_back(percent); }
};

// A single white pixel drawn on the white background needs no pen when white edges are ignored.
// Without that option it is drawn at 0,0.
TEST(PicConversion, WhitePixelWithAndWithoutWhiteEdges) {
    using K = PicCommandKind;
    for (bool ignore : {true, false}) {
        ConvertOptions options;
        options.ignoreWhiteEdges = ignore;
        ConversionResult result;
        Reports reports;
        ASSERT_EQ(ConvertInto(Job(FromColours(1, 1,
                                              [](int, int) {
                                                  return Rgb{255, 255, 255};
                                              }),
                                  options),
                              reports, result),
                  kOk);
        if (ignore) {
            EXPECT_EQ(Kinds(result.commands), (std::vector{K::SetPalette, K::SetVisual}));
        } else {
            ASSERT_EQ(Kinds(result.commands), (std::vector{K::SetPalette, K::SetVisual, K::Pen}));
            EXPECT_EQ(result.commands[2], PicCommand::MakePen(0, 0, PenStyle{}, 0));
        }
        // The palette payload holds the one colour in use followed by 39 zeros, 40 entries in all.
        EXPECT_EQ(result.commands[0].payload[0], 0xFF);
        EXPECT_EQ(std::vector<std::uint8_t>(result.commands[0].payload.begin() + 1,
                                            result.commands[0].payload.end()),
                  std::vector<std::uint8_t>(39, 0));
    }
}

// The first five status texts come in a fixed order, and the last one gives the size. Progress
// never goes down and ends at 100.
TEST(PicConversion, ReportsStagesAndSize) {
    ConversionResult result;
    Reports reports;
    ASSERT_EQ(ConvertInto(Job(Photo(40, 20)), reports, result), kOk);
    ASSERT_GE(reports.statuses.size(), 6u);
    EXPECT_EQ(reports.statuses[0], "Mapping image colors to SCI colors");
    EXPECT_EQ(reports.statuses[1].rfind("Finding most common of ", 0), 0u);
    EXPECT_EQ(reports.statuses[2], "Remapping to most common");
    EXPECT_EQ(reports.statuses[3], "Analyzing lines");
    EXPECT_EQ(reports.statuses[4], "Generating commands...");
    EXPECT_EQ(reports.statuses.back(),
              "Success! Pic size: " + std::to_string(result.picSize) + " bytes");
    EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
    EXPECT_EQ(reports.progress.back(), 100);
    // The pic bytes are a new pic holding the commands; they read back to the same list.
    PicResource pic;
    ASSERT_EQ(pic.Load(result.picBytes).code, kOk);
    std::vector<PicCommand> expected = NewPicCommands();
    expected.insert(expected.end(), result.commands.begin(), result.commands.end());
    EXPECT_EQ(pic.commands, expected);
    EXPECT_EQ(result.picSize, static_cast<int>(result.picBytes.size()));
    EXPECT_FALSE(result.tooBig);
}

// With one colour, every pixel maps to it, so each of the 190 rows becomes one full-width line.
// Only the palette and one visual come before them.
TEST(PicConversion, OneColourGivesOneLinePerRow) {
    ConvertOptions options;
    options.colours = 1;
    ConversionResult result;
    Reports reports;
    ASSERT_EQ(ConvertInto(Job(Photo(), options), reports, result), kOk);
    ASSERT_EQ(result.commands.size(), 2u + 190);
    EXPECT_EQ(result.commands[0].kind, PicCommandKind::SetPalette);
    EXPECT_EQ(result.commands[1], PicCommand::MakeSetVisual(0, 0));
    for (int y = 0; y < 190; ++y)
        EXPECT_EQ(result.commands[2 + y], PicCommand::MakeLine(0, y, 319, y));
}

TEST(PicConversion, PreviewShowsTheDitheredImage) {
    // Blocks of exact pair mixes: every pixel maps to its own pair, and the new pic must draw
    // each pair's two colours in the checkerboard. Black and white (0x0F) would switch the
    // game's visual screen off; it is drawn as 0xF0, the other way round.
    const std::uint8_t pairs[] = {0x1E, 0x44, 0x0F, 0x9F, 0x27, 0xFF, 0x00, 0x3C};
    // The picture is split into blocks 40 wide and 95 tall, 8 across and 2 down. Block (x/40 +
    // (y/95)*4) mod 8 picks a pair, so x=200, y=100 gives index 1.
    auto pairAt = [&](int x, int y) { return pairs[(x / 40 + y / 95 * 4) % 8]; };
    PixelImage image =
        FromColours(320, 190, [&](int x, int y) { return PairInfo(pairAt(x, y)).mixed; });
    for (auto palette : {ConversionPalette::HalfTone, ConversionPalette::SolidColours}) {
        ConvertOptions options;
        options.palette = palette;
        options.colours = 40;
        ConversionResult result;
        Reports reports;
        ASSERT_EQ(ConvertInto(Job(image, options), reports, result), kOk);
        ASSERT_EQ(result.visual.size(), 320u * 190);
        for (int y = 0; y < 190; ++y) {
            for (int x = 0; x < 320; ++x) {
                const std::uint8_t shown = result.visual[y * 320 + x];
                if (palette == ConversionPalette::HalfTone) {
                    const std::uint8_t pair = pairAt(x, y) == 0x0F ? 0xF0 : pairAt(x, y);
                    // Pixels where x and y differ in parity show the pair's high nibble, and the
                    // others show its low nibble. So x=1, y=0 shows the high nibble.
                    ASSERT_EQ(shown, (x ^ y) & 1 ? pair >> 4 : pair & 15) << x << "," << y;
                } else {
                    // Solid colours: one undithered colour per block, the same all over it.
                    ASSERT_EQ(shown, result.visual[(y / 95 * 95) * 320 + x / 40 * 40])
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(PicConversion, LonePixelsAtTheRightEdgeStayInTheirColumn) {
    // Red rows with one blue pixel in column 318 (or 319): the game would draw a single-pixel
    // pen there in column 319, so the blue must still show in its own column.
    for (int column : {317, 318, 319}) {
        ConvertOptions options;
        options.palette = ConversionPalette::SolidColours;
        PixelImage image = FromColours(
            320, 190, [&](int x, int) { return x == column ? EgaPalette[1] : EgaPalette[4]; });
        ConversionResult result;
        Reports reports;
        ASSERT_EQ(ConvertInto(Job(image, options), reports, result), kOk);
        for (int y : {0, 95, 189}) {
            for (int x = 316; x < 320; ++x) {
                EXPECT_EQ(result.visual[y * 320 + x], x == column ? 1 : 4)
                    << "blue at " << column << ", pixel " << x << "," << y;
            }
        }
    }
}

TEST(PicConversion, SmallImageWithoutScalingStaysTopLeft) {
    ConvertOptions options;
    options.scaleToFit = false;
    options.palette = ConversionPalette::SolidColours;
    // The 100x50 black image goes through WorkingImage without scaling, so the job image stays at
    // its own size.
    ConversionJob job = Job(WorkingImage(FromColours(100, 50,
                                                     [](int, int) {
                                                         return Rgb{0, 0, 0};
                                                     }),
                                         options),
                            options);
    ConversionResult result;
    Reports reports;
    ASSERT_EQ(ConvertInto(job, reports, result), kOk);
    for (const PicCommand& c : result.commands) {
        if (c.kind == PicCommandKind::Line) {
            // Every line must stay inside the 100x50 area.
            EXPECT_LT(std::max(c.x, c.x2), 100);
            EXPECT_LT(std::max(c.y, c.y2), 50);
        }
    }
    // The last black pixel is at 99,49. The pixels just below it and just to its right are
    // expected to hold 15.
    EXPECT_EQ(result.visual[49 * 320 + 99], 0);
    EXPECT_EQ(result.visual[50 * 320 + 99], 15);
    EXPECT_EQ(result.visual[49 * 320 + 100], 15);
}

TEST(PicConversion, PicPaletteZeroIsUsedAsItStands) {
    ConvertOptions options;
    options.palette = ConversionPalette::PicPalette0;
    ConversionJob job = Job(Photo(64, 32), options);
    // Entries 0 to 19 get 0x11 times i mod 16, so i=3 gives 0x33. Later entries get 0x01+i, so
    // i=20 gives 0x15.
    for (int i = 0; i < kPicPaletteSize; ++i)
        job.palette0[i] = static_cast<std::uint8_t>(i < 20 ? 0x11 * (i % 16) : 0x01 + i);
    ConversionResult result;
    Reports reports;
    ASSERT_EQ(ConvertInto(job, reports, result), kOk);
    // No palette of its own, no reduction: the pic's palette entries are drawn directly.
    EXPECT_EQ(
        std::count(reports.statuses.begin(), reports.statuses.end(), "Remapping to most common"),
        0);
    ASSERT_FALSE(result.commands.empty());
    EXPECT_EQ(result.commands[0].kind, PicCommandKind::SetVisual);
    for (const PicCommand& c : result.commands) {
        EXPECT_NE(c.kind, PicCommandKind::SetPalette);
        if (c.kind == PicCommandKind::SetVisual) {
            // Any visual command must point into the pic's palette range.
            EXPECT_LT(c.index, kPicPaletteSize);
        }
    }
}

TEST(PicConversion, RejectsBadJobs) {
    ConversionResult result;
    Reports reports;
    ConvertOptions badColours;
    // 41 is one past the allowed 40. Below, 0 is refused as well.
    badColours.colours = 41;
    EXPECT_EQ(ValidateOptions(badColours).Text(), "Number of colours must be between 1 and 40");
    // The failure reaches the caller in words.
    const Valued<ConversionResult> refused = ConvertToPic(Job(Photo(4, 4), badColours), reports);
    EXPECT_EQ(refused.result.code, kInvalidArg);
    EXPECT_EQ(refused.result.Text(), "Number of colours must be between 1 and 40");
    // A 321-pixel width is too wide for the picture, and its refusal must also carry some text.
    EXPECT_FALSE(ConvertToPic(Job(Photo(321, 10)), reports).result.Text().empty());
    EXPECT_EQ(ConvertInto(Job(Photo(4, 4), badColours), reports, result), kInvalidArg);
    badColours.colours = 0;
    EXPECT_EQ(ConvertInto(Job(Photo(4, 4), badColours), reports, result), kInvalidArg);
    EXPECT_EQ(ConvertInto(Job(PixelImage{}), reports, result), kInvalidArg);
    EXPECT_EQ(ConvertInto(Job(Photo(321, 10)), reports, result), kInvalidArg);
    // No refused job reached result, since ConvertInto only copies on success.
    EXPECT_TRUE(result.commands.empty());
}

TEST(PicConversion, OversizedPicIsMarkedTooBig) {
    // Noise in 40 half-tone colours needs far more than 65280 bytes.
    std::mt19937 rng(5);
    // Each channel of each pixel is taken straight from the seeded generator.
    PixelImage noise = FromColours(320, 190, [&](int, int) {
        return Rgb{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())};
    });
    ConvertOptions options;
    options.palette = ConversionPalette::HalfTone;
    options.colours = 40;
    ConversionResult result;
    Reports reports;
    // Going over kMaxPicSize still counts as success. The result is only marked tooBig and its
    // status gives the excess.
    ASSERT_EQ(ConvertInto(Job(noise, options), reports, result), kOk);
    ASSERT_GT(result.picSize, kMaxPicSize);
    EXPECT_TRUE(result.tooBig);
    EXPECT_EQ(result.status, "Warning! Pic size: " + std::to_string(result.picSize) + " bytes (" +
                                 std::to_string(result.picSize - kMaxPicSize) + " too many)");
}

// Blocks the worker inside a report until the test lets it go on.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool reached = false, open = false;
    // This runs on the worker thread. It signals that the point was reached, then blocks until
    // Open is called.
    void Reach() {
        std::unique_lock lock(m);
        reached = true;
        cv.notify_all();
        cv.wait(lock, [&] { return open; });
    }
    // This runs on the test thread and returns once Reach has set reached.
    void WaitReached() {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return reached; });
    }
    // Setting open under the lock and notifying releases a worker that is blocked in Reach.
    void Open() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

TEST(ConversionWorker, CompletesWithResultAndProgress) {
    ConversionWorker worker;
    // The callbacks run in order for status, progress and the result. The promise lets the test
    // block until the result callback has run.
    std::promise<std::pair<ResultCode, ConversionResult>> done;
    std::vector<int> progress;
    std::vector<std::string> statuses;
    ASSERT_TRUE(worker.Start(Job(Photo()), {[&](const std::string& s) { statuses.push_back(s); },
                                            [&](int p) { progress.push_back(p); },
                                            [&](Result rc, ConversionResult r) {
                                                done.set_value({rc.code, std::move(r)});
                                            }}));
    auto [rc, result] = done.get_future().get();
    // Wait is called after the result arrives, so Running is expected to be false by then.
    worker.Wait();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(rc, kOk);
    EXPECT_FALSE(result.commands.empty());
    EXPECT_EQ(result.visual.size(), 320u * 190);
    EXPECT_GE(progress.size(), 100u);  // every hundredth of the pixels
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(statuses.back(), result.status);
}

TEST(ConversionWorker, CancelStopsARunningConversionWithoutWaiting) {
    ConversionWorker worker;
    Gate gate;
    std::promise<ResultCode> done;
    int progressCalls = 0;
    // On the third progress report the worker blocks in the gate. That holds the conversion in
    // mid-run while the test checks it.
    ASSERT_TRUE(worker.Start(Job(Photo()), {nullptr,
                                            [&](int) {
                                                if (++progressCalls == 3) gate.Reach();
                                            },
                                            [&](Result rc, ConversionResult r) {
                                                EXPECT_TRUE(r.commands.empty());
                                                done.set_value(rc.code);
                                            }}));
    gate.WaitReached();
    // The worker is busy: a second conversion is refused, and cancelling returns at once.
    EXPECT_TRUE(worker.Running());
    // Even with empty callbacks, Start is refused while the first conversion is still running.
    EXPECT_FALSE(worker.Start(Job(Photo(2, 2)), {}));
    // Cancel is called while the worker is still held in the gate. The test only goes on because
    // Cancel returns without waiting for the worker.
    worker.Cancel();
    gate.Open();
    EXPECT_EQ(done.get_future().get(), kConversionCancelled);
    // Once the gate opens, the conversion must stop within a few more progress reports.
    EXPECT_LT(progressCalls, 10);  // stopped at the next check
    worker.Wait();
    // A new conversion can start once the last one has ended.
    std::promise<ResultCode> again;
    ASSERT_TRUE(worker.Start(Job(Photo(8, 8)), {nullptr, nullptr, [&](Result rc, ConversionResult) {
                                                    again.set_value(rc.code);
                                                }}));
    EXPECT_EQ(again.get_future().get(), kOk);
}

TEST(ConversionWorker, CanBeDestroyedAnytime) {
    // While running: the conversion is cancelled (or just finishes) and the thread ends.
    std::promise<ResultCode> done;
    {
        ConversionWorker worker;
        ASSERT_TRUE(worker.Start(Job(Photo()), {nullptr, nullptr, [&](Result rc, ConversionResult) {
                                                    done.set_value(rc.code);
                                                }}));
    }
    const ResultCode rc = done.get_future().get();
    EXPECT_TRUE(rc == kConversionCancelled || rc == kOk);

    // From its own last report, as a window closing on the result might.
    auto worker = std::make_unique<ConversionWorker>();
    std::promise<void> destroyed;
    // The result callback destroys its own worker, and the promise tells the test this has
    // happened.
    ASSERT_TRUE(worker->Start(Job(Photo(8, 8)), {nullptr, nullptr, [&](Result, ConversionResult) {
                                                     worker.reset();
                                                     destroyed.set_value();
                                                 }}));
    destroyed.get_future().get();
    EXPECT_EQ(worker, nullptr);
}

}  // namespace
}  // namespace wf
