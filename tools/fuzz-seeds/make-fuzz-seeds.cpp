// make-fuzz-seeds OUTPUT_FOLDER: writes the seeds of the fuzz targets whose inputs the sample
// game cannot give: compressed streams (LZW, Huffman, Comp3, reordered pics) from the encoders
// the tests use, a 256-colour pic, views with mirrored and empty loops, and the grammars'
// sources (SourceSeeds.h). Each seed is read
// back with the system's own decoder before it is written, so every one reaches the decoder
// and decodes to what it was made from. Each target's seed is its input layout: the output
// size (and for Comp3 the piece size) in front of the stream, as the targets read them.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SourceSeeds.h"
#include "core/base/ByteStream.h"
#include "core/pic/PicClipboard.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicResource.h"
#include "core/raster/ViewFormat.h"
#include "core/raster/ViewResource.h"
#include "core/resources/Comp3Decoder.h"
#include "core/resources/HuffmanDecoder.h"
#include "core/resources/LzwDecoder.h"
#include "core/resources/PicReorderDecoder.h"
#include "support/TestEncoders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path gOut;
bool gOk = true;

void Fail(const std::string& what) {
    std::fprintf(stderr, "make-fuzz-seeds: %s\n", what.c_str());
    gOk = false;
}

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
    const auto folder = gOut / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The targets' prefix: the output size as a little-endian word.
Bytes WithSize(std::size_t size, const Bytes& stream) {
    Bytes seed = {static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8)};
    seed.insert(seed.end(), stream.begin(), stream.end());
    return seed;
}

void LzwSeeds() {
    struct Case {
        const char* name;
        Bytes data;
        wf::test::LzwEncodeOptions options;
    };
    const Case cases[] = {
        {"runs", wf::test::MakeTestData(3000, 1, 16, 60), {}},
        {"table-fills-and-resets", wf::test::MakeTestData(12000, 2, 256, 0), {}},
        {"full-table-kept", wf::test::MakeTestData(9000, 3, 256, 10), {false, 0}},
        {"early-resets", wf::test::MakeTestData(2000, 4, 8, 40), {true, 100}},
    };
    for (const Case& c : cases) {
        const Bytes stream = wf::test::EncodeLzw(c.data, c.options);
        Bytes out(c.data.size());
        std::make_unique<wf::LzwDecoder>()->Decode(stream, out);
        if (out != c.data) Fail(std::string("LZW seed does not decode: ") + c.name);
        Write("fuzz_lzw", c.name, WithSize(c.data.size(), stream));
    }
}

void HuffmanSeeds() {
    struct Case {
        const char* name;
        Bytes data;
        wf::test::HuffmanEncodeOptions options;
    };
    const Case cases[] = {
        {"deep-tree", wf::test::MakeTestData(3000, 5, 64, 30), {3, 0, 255}},
        {"unary-code", wf::test::MakeTestData(1500, 6, 12, 0), {1, 0x7F, 255}},
        {"escaped-literals", wf::test::MakeTestData(2500, 7, 256, 20), {2, 0xFF, 20}},
    };
    for (const Case& c : cases) {
        const Bytes stream = wf::test::EncodeHuffman(c.data, c.options);
        Bytes out(c.data.size());
        const auto decoder = std::make_unique<wf::HuffmanDecoder>();
        if (!decoder->Decode(stream, out) || out != c.data) {
            Fail(std::string("Huffman seed does not decode: ") + c.name);
        }
        Write("fuzz_huffman", c.name, WithSize(c.data.size(), stream));
    }
}

// Comp3 decoded in pieces of `piece` bytes, as the target reads it.
Bytes DecodeComp3(const Bytes& stream, std::size_t size, std::size_t piece) {
    Bytes out(size);
    const auto decoder = std::make_unique<wf::Comp3Decoder>();
    decoder->Reset(stream);
    for (std::size_t at = 0; at < size;) {
        const std::size_t count = std::min(piece, size - at);
        if (decoder->Read({out.data() + at, count}) < count) break;
        at += count;
    }
    return out;
}

void Comp3Seeds() {
    struct Case {
        const char* name;
        Bytes data;
        std::size_t resetEvery;
        std::size_t piece;  // 1..256
    };
    const Case cases[] = {
        {"whole-reads", wf::test::MakeTestData(3000, 8, 16, 60), 0, 256},
        {"table-fills", wf::test::MakeTestData(12000, 9, 256, 0), 0, 97},
        {"resets-byte-reads", wf::test::MakeTestData(2000, 10, 8, 40), 150, 1},
    };
    for (const Case& c : cases) {
        const Bytes stream = wf::test::EncodeComp3(c.data, c.resetEvery);
        if (DecodeComp3(stream, c.data.size(), c.piece) != c.data) {
            Fail(std::string("Comp3 seed does not decode: ") + c.name);
        }
        Bytes seed = WithSize(c.data.size(), {});
        seed.push_back(static_cast<std::uint8_t>(c.piece - 1));
        seed.insert(seed.end(), stream.begin(), stream.end());
        Write("fuzz_comp3", c.name, seed);
    }
}

// A few drawing commands in the pic writer's bytes (ending in the end code).
Bytes PicCommandBytes() {
    wf::PicResource pic;
    pic.commands = {wf::PicCommand::MakeSetPriority(4), wf::PicCommand::MakeLine(10, 20, 300, 20),
                    wf::PicCommand::MakeLine(300, 20, 160, 150),
                    wf::PicCommand::MakeLine(160, 150, 10, 20), wf::PicCommand::MakeFill(160, 60)};
    wf::ByteStream out;
    if (!pic.Serialize(out)) Fail("the pic writer refused the seed's commands");
    return out.Take();
}

// A reordered pic's stored parts: the header words (cel size, where the cel starts in the
// pic, colour-data size), the embedded cel's header, the palette, the commands, what follows
// the cel, the cel's colour bytes and its run bytes. Returns the decoded size in `size`.
Bytes ReorderedPicParts(const Bytes& commands, std::size_t& size) {
    constexpr std::size_t kPaletteStart = 2 + 256 + 4;  // 0xFE 0x02, the map, 4 skipped bytes
    constexpr std::size_t kPaletteSize = 1024;
    const Bytes celHeader = {16, 0, 4, 0, 0, 0, 0};  // 16 x 4 at (0, 0), transparent 0
    Bytes colours, runs;
    for (int row = 0; row < 4; ++row) {  // per row: 8 pixels as they are, then 8 of one colour
        runs.push_back(0x08);
        for (int k = 0; k < 8; ++k) colours.push_back(static_cast<std::uint8_t>(0x20 + k));
        runs.push_back(0x88);
        colours.push_back(static_cast<std::uint8_t>(0x10 + row));
    }
    const Bytes trailing = {0xFF};
    const std::size_t viewSize = runs.size() + colours.size();
    const std::size_t viewStart = kPaletteStart + kPaletteSize + commands.size();
    Bytes palette(kPaletteSize);
    for (std::size_t k = 0; k < palette.size(); ++k) {
        palette[k] = k % 4 == 0 ? 1 : static_cast<std::uint8_t>(k / 4);
    }
    Bytes stored = {
        static_cast<std::uint8_t>(viewSize),       static_cast<std::uint8_t>(viewSize >> 8),
        static_cast<std::uint8_t>(viewStart),      static_cast<std::uint8_t>(viewStart >> 8),
        static_cast<std::uint8_t>(colours.size()), static_cast<std::uint8_t>(colours.size() >> 8)};
    for (const Bytes* part :
         std::vector<const Bytes*>{&celHeader, &palette, &commands, &trailing, &colours, &runs}) {
        stored.insert(stored.end(), part->begin(), part->end());
    }
    // The cel command: 0xFE 0x01, three bytes, the cel's size + 8 as a word, the cel header,
    // one padding byte, then the cel's bytes.
    size = viewStart + 7 + celHeader.size() + 1 + viewSize + trailing.size();
    return stored;
}

void ReorderedPicSeeds() {
    std::size_t size = 0;
    const Bytes stored = ReorderedPicParts(PicCommandBytes(), size);
    const Bytes stream = wf::test::EncodeComp3(stored);
    Bytes pic(size);
    wf::PicReorderDecoder().Decode(stream, pic);
    wf::PicResource read;
    if (!read.Load(pic) || !read.is256Colour || read.commands.empty()) {
        Fail("the reordered pic does not read as a 256-colour pic");
    }
    Write("fuzz_pic_reorder", "palette-commands-cel", WithSize(size, stream));
    // What the decoder gives back is a 256-colour pic, which no 16-colour game holds.
    Write("fuzz_pic", "colour-256-pic", pic);
}

// A view with `loops` loops of two 8 x 6 cels each, drawn so that a mirror differs.
wf::ViewResource TwoCelView(int loops) {
    wf::ViewResource view = wf::ViewResource::New();
    std::vector<std::uint8_t> pixels(8 * 6);
    for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<std::uint8_t>(k % 8);
    if (!view.SetSize({0, 0}, 8, 6, wf::SizeRule::Drop, 3) || !view.SetPixels({0, 0}, pixels) ||
        !view.InsertCel(0, 0, true)) {
        Fail("the view model refused the seed's cels");
    }
    while (view.LoopCount() < loops) {
        if (!view.InsertLoop(0, true)) Fail("the view model refused a loop");
    }
    return view;
}

Bytes ViewBytes(const wf::ViewResource& view) {
    wf::ByteStream out;
    if (const wf::Result r = wf::WriteView(view, out); !r) Fail("view not written: " + r.Text());
    return out.Take();
}

void ViewSeeds() {
    // Loops 2 and 3 mirror loops 0 and 1.
    wf::ViewResource mirrored = TwoCelView(4);
    if (!mirrored.SetMirror(2, 0) || !mirrored.SetMirror(3, 1)) Fail("mirrors refused");
    const Bytes mirroredBytes = ViewBytes(mirrored);
    wf::ViewResource back;
    if (!wf::LoadView(mirroredBytes, back) || !back.loops[2].IsMirror() ||
        !back.loops[3].IsMirror()) {
        Fail("the mirrored view does not read back with its mirrors");
    }
    Write("fuzz_view", "mirrored-loops", mirroredBytes);

    // The writer gives every loop a cel, so the empty loop is made by setting the second
    // loop's cel count to 0 in written bytes (the header's loop offsets start at byte 8).
    Bytes empty = ViewBytes(TwoCelView(2));
    const std::size_t loop1 = empty[10] | (empty[11] << 8);
    empty[loop1] = empty[loop1 + 1] = 0;
    if (!wf::LoadView(empty, back) || back.LoopCount() != 2) {
        Fail("the view with an empty loop does not read");
    }
    Write("fuzz_view", "empty-loop", empty);
}

// Pic clipboard bytes pasted by the paste target: the layout's two boxes (the identity when
// flag bit 0 is clear, a box off the picture's left edge onto the middle when it is set), the
// flags and the angle, then the copied commands.
void PicPasteSeeds() {
    const std::vector<wf::PicCommand> commands = {
        wf::PicCommand::MakeSetVisual(0, 4),        wf::PicCommand::MakeLine(10, 20, 300, 20),
        wf::PicCommand::MakeCircle(40, 40, 80, 70), wf::PicCommand::MakePen(160, 100, {}),
        wf::PicCommand::MakeFill(160, 60),          wf::PicCommand::MakeSetPriority(4)};
    const Bytes clipboard = wf::EncodePicClipboard(commands);
    if (wf::DecodePicClipboard(clipboard).size() != commands.size()) {
        Fail("the clipboard does not read back the seed's commands");
    }
    const auto withHead = [&clipboard](Bytes head) {
        head.insert(head.end(), clipboard.begin(), clipboard.end());
        return head;
    };
    Write("fuzz_pic_paste", "identity", withHead({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Write("fuzz_pic_paste", "from-outside-flipped-turned",
          withHead({0xF6, 0, 40, 30, 30, 20, 50, 40, 7, 30}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fuzz-seeds OUTPUT_FOLDER\n");
        return 2;
    }
    gOut = argv[1];
    LzwSeeds();
    HuffmanSeeds();
    Comp3Seeds();
    ReorderedPicSeeds();
    ViewSeeds();
    PicPasteSeeds();
    if (!WriteSourceSeeds(WRENFIELD_DATA_SOURCE_DIR, gOut)) gOk = false;
    return gOk ? 0 : 1;
}
