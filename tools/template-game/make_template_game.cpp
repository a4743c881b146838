// Writes the template game's resources into the folder named on the command line (the build
// tree's data/Template), through core's own writers: the two room pictures with their control
// lines, the ego's walking view, font 0, the arrow cursor, the meadow's texts, the parser
// vocabulary, the selector, kernel and class tables the interpreter needs before any script
// runs, and the instrument bank of its AdLib music driver. game.ini and the sources are copied
// beside them from the source tree.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AdLibPatchBank.h"
#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicResource.h"
#include "core/raster/CursorResource.h"
#include "core/raster/FontResource.h"
#include "core/raster/ViewResource.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceMap.h"
#include "core/vocab/NameList.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/WordClass.h"

namespace {

// Stops on a failure: a game with missing words must not be written.
void Require(const wf::Result& result) {
    if (result) return;
    std::fprintf(stderr, "make-template-game: %s\n", result.Text().c_str());
    std::exit(1);
}

constexpr wf::ResourceType kView = wf::ResourceType::View;
constexpr wf::ResourceType kPic = wf::ResourceType::Pic;
constexpr wf::ResourceType kVocab = wf::ResourceType::Vocab;
constexpr wf::ResourceType kFont = wf::ResourceType::Font;
constexpr wf::ResourceType kCursor = wf::ResourceType::Cursor;
constexpr wf::ResourceType kText = wf::ResourceType::Text;
constexpr wf::ResourceType kPatch = wf::ResourceType::Patch;

constexpr int kEgoView = 0;
constexpr int kArrowCursor = 999;
constexpr int kParserVocab = 0;
constexpr int kGrammarVocab = 900;
constexpr int kClassTableVocab = 996;
constexpr int kSelectorVocab = 997;
constexpr int kKernelVocab = 999;
constexpr int kMeadowTexts = 1;  // room 1's texts, shown by Print(1 N) in rm001.sc
constexpr int kAdLibBank = 3;

// The control colour the ego may not enter (game.sh's EGO_ILLEGAL_BITS is its bit).
constexpr int kBlockControl = 15;

using wf::PicCommand;

// Draws a polygon's outline.
void Outline(wf::PicResource& pic, std::initializer_list<std::pair<int, int>> points) {
    auto it = points.begin();
    auto first = *it, last = *it;
    for (++it; it != points.end(); ++it) {
        pic.commands.push_back(
            PicCommand::MakeLine(last.first, last.second, it->first, it->second));
        last = *it;
    }
    pic.commands.push_back(
        PicCommand::MakeLine(last.first, last.second, first.first, first.second));
}

std::vector<std::uint8_t> Serialize(const wf::PicResource& pic) {
    wf::ByteStream out;
    if (wf::Result r = pic.Serialize(out); !r) {
        std::fprintf(stderr, "%s: %s\n", "make-template-game", r.Text().c_str());
        std::exit(1);
    }
    return out.Take();
}

// Room 1, a meadow: sky, a far hill line, grass and a tree. The ego is kept below the hills,
// away from the west and south edges and out of the tree's trunk; the east edge is open.
std::vector<std::uint8_t> MeadowPic() {
    wf::PicResource pic;
    pic.InitNew();
    auto add = [&](PicCommand c) { pic.commands.push_back(std::move(c)); };
    add(PicCommand::MakeSetVisual(0, 2));  // hills and grass
    add(PicCommand::MakeLine(0, 70, 60, 55));
    add(PicCommand::MakeLine(60, 55, 140, 68));
    add(PicCommand::MakeLine(140, 68, 230, 50));
    add(PicCommand::MakeLine(230, 50, 319, 66));
    // Fills only spread over the white of an empty picture: the trunk comes before the grass.
    add(PicCommand::MakeSetVisual(0, 6));  // the tree's trunk
    Outline(pic, {{220, 95}, {230, 95}, {230, 135}, {220, 135}});
    add(PicCommand::MakeFill(225, 120));
    add(PicCommand::MakeSetVisual(0, 9));  // sky
    add(PicCommand::MakeFill(10, 10));
    add(PicCommand::MakeSetVisual(0, 10));
    add(PicCommand::MakeFill(10, 150));
    add(PicCommand::MakeSetVisual(0, 2));  // its crown
    add(PicCommand::MakePen(225, 80, wf::PenStyle::FromIndex(7)));
    add(PicCommand::MakeSetVisual(0, 14));  // flowers
    for (auto [x, y] : {std::pair{40, 140}, {90, 170}, {150, 120}, {280, 160}, {60, 110}}) {
        add(PicCommand::MakePen(x, y, wf::PenStyle::FromIndex(1)));
    }
    // Control lines: the hills, the west and south edges and the trunk's foot.
    add(PicCommand::MakeDisableVisual());
    add(PicCommand::MakeSetControl(kBlockControl));
    add(PicCommand::MakeLine(0, 85, 319, 85));
    add(PicCommand::MakeLine(0, 85, 0, 189));
    add(PicCommand::MakeLine(0, 187, 319, 187));
    Outline(pic, {{218, 125}, {232, 125}, {232, 136}, {218, 136}});
    add(PicCommand::MakeFill(225, 130));
    return Serialize(pic);
}

// Room 2, a riverbank: sky, a far bank, the river along the east and a bridge post. The ego is
// kept out of the river and away from the north and south edges; the west edge is open.
std::vector<std::uint8_t> RiverbankPic() {
    wf::PicResource pic;
    pic.InitNew();
    auto add = [&](PicCommand c) { pic.commands.push_back(std::move(c)); };
    add(PicCommand::MakeSetVisual(0, 2));
    add(PicCommand::MakeLine(0, 60, 319, 60));
    add(PicCommand::MakeSetVisual(0, 11));  // sky
    add(PicCommand::MakeFill(10, 10));
    add(PicCommand::MakeSetVisual(0, 1));  // the river
    add(PicCommand::MakeLine(250, 61, 200, 189));
    add(PicCommand::MakeFill(300, 150));
    add(PicCommand::MakeSetVisual(0, 8));  // a stone
    Outline(pic, {{100, 130}, {120, 126}, {128, 138}, {104, 140}});
    add(PicCommand::MakeFill(112, 134));
    add(PicCommand::MakeSetVisual(0, 10));  // the bank
    add(PicCommand::MakeFill(10, 150));
    // Control lines: the far bank, the north and south edges, the river's edge, the stone.
    add(PicCommand::MakeDisableVisual());
    add(PicCommand::MakeSetControl(kBlockControl));
    add(PicCommand::MakeLine(0, 85, 319, 85));
    add(PicCommand::MakeLine(0, 187, 319, 187));
    add(PicCommand::MakeLine(240, 85, 195, 189));
    add(PicCommand::MakeLine(240, 85, 319, 85));
    add(PicCommand::MakeFill(300, 150));
    Outline(pic, {{100, 132}, {128, 132}, {128, 141}, {100, 141}});
    add(PicCommand::MakeFill(112, 136));
    return Serialize(pic);
}

// The ego's colours; the transparent colour is one the figure never uses.
constexpr std::uint8_t kClear = 13;
constexpr std::uint8_t kHair = 6;
constexpr std::uint8_t kSkin = 12;
constexpr std::uint8_t kShirt = 1;
constexpr std::uint8_t kTrousers = 0;
constexpr int kEgoWidth = 9;
constexpr int kEgoHeight = 24;
constexpr int kWalkCels = 4;

enum class Facing { Right, Left, Down, Up };

void Fill(wf::Cel& cel, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (x >= 0 && x < cel.width && y >= 0 && y < cel.height) cel.At(x, y) = colour;
        }
    }
}

// One step of the walk: the legs and arms swing by `stride` (-1, 0, 1) from the middle.
wf::Cel EgoCel(Facing facing, int step) {
    static constexpr std::array<int, kWalkCels> kStride = {0, 1, 0, -1};
    const int stride = kStride[step];
    wf::Cel cel = wf::Cel::Filled(kEgoWidth, kEgoHeight, kClear, kClear);
    Fill(cel, 3, 0, 5, 1, kHair);
    Fill(cel, 2, 2, 6, 5, facing == Facing::Up ? kHair : kSkin);
    if (facing == Facing::Down) {
        cel.At(3, 3) = 0;
        cel.At(5, 3) = 0;
    }
    if (facing == Facing::Right) cel.At(7, 3) = kSkin;
    if (facing == Facing::Left) cel.At(1, 3) = kSkin;
    Fill(cel, 2, 6, 6, 14, kShirt);
    const bool sideways = facing == Facing::Right || facing == Facing::Left;
    if (sideways) {
        // Seen from the side the legs open like scissors and one arm swings.
        Fill(cel, 4 - stride, 15, 4 - stride, 23, kTrousers);
        Fill(cel, 4 + stride, 15, 4 + stride, 23, kTrousers);
        Fill(cel, 4 + stride, 8, 4 + stride, 13, kSkin);
    } else {
        // From the front or back one leg lifts while the other stands.
        Fill(cel, 3, 15, 3, stride > 0 ? 21 : 23, kTrousers);
        Fill(cel, 5, 15, 5, stride < 0 ? 21 : 23, kTrousers);
        Fill(cel, 1, 7, 1, stride > 0 ? 11 : 13, kSkin);
        Fill(cel, 7, 7, 7, stride < 0 ? 11 : 13, kSkin);
    }
    return cel;
}

// Loops in the order the interpreter turns a walker: right, left, down, up.
std::vector<std::uint8_t> EgoView() {
    wf::ViewResource view;
    for (Facing facing : {Facing::Right, Facing::Left, Facing::Down, Facing::Up}) {
        wf::Loop loop;
        for (int step = 0; step < kWalkCels; ++step) loop.cels.push_back(EgoCel(facing, step));
        view.loops.push_back(std::move(loop));
    }
    wf::ByteStream out;
    Require(view.Write(out));
    return out.Take();
}

// A 5 x 7 font for the printable characters (32..126), one byte a row, bit 4 the left column.
constexpr std::array<std::array<std::uint8_t, 7>, 95> kGlyphRows = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},
}};
constexpr int kFirstPrintable = 32;
constexpr int kGlyphWidth = 6;   // five columns and a space
constexpr int kGlyphHeight = 8;  // seven rows and a space

std::vector<std::uint8_t> SystemFont() {
    wf::FontResource font = wf::FontResource::New();
    font.SetLineHeight(kGlyphHeight);
    for (int c = 0; c < wf::kNewFontCharacters; ++c) {
        wf::Cel glyph = wf::FontResource::BlankGlyph(kGlyphWidth, kGlyphHeight);
        const int index = c - kFirstPrintable;
        if (index >= 0 && index < static_cast<int>(kGlyphRows.size())) {
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 5; ++x) {
                    if (kGlyphRows[index][y] & (0x10 >> x)) glyph.At(x, y) = wf::kGlyphInk;
                }
            }
        }
        font.glyphs[c] = glyph;
    }
    wf::ByteStream out;
    Require(font.Write(out));
    return out.Take();
}

// An arrow pointing up and left, white with a black edge; the hot spot is its tip.
std::vector<std::uint8_t> ArrowCursor() {
    static constexpr std::array<const char*, 16> kArrow = {
        "#...............", "##..............", "#w#.............", "#ww#............",
        "#www#...........", "#wwww#..........", "#wwwww#.........", "#wwwwww#........",
        "#wwwwwww#.......", "#wwww#####......", "#w##w#..........", "##..#w#.........",
        "#...#w#.........", ".....#w#........", ".....#w#........", "......##........",
    };
    wf::CursorResource cursor = wf::CursorResource::New();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = kArrow[y][x];
            cursor.cel.At(x, y) = c == '#'   ? wf::kCursorBlack
                                  : c == 'w' ? wf::kCursorWhite
                                             : wf::kCursorTransparent;
        }
    }
    wf::ByteStream out;
    Require(cursor.Write(out));
    return out.Take();
}

// The words the two rooms understand.
std::vector<std::uint8_t> ParserVocabulary() {
    wf::ParserVocab vocab;
    for (const char* verb : {"look", "quit", "get"})
        Require(vocab.AddWord(verb, wf::kClassImperativeVerb));
    for (const char* noun :
         {"room", "meadow", "tree", "flower", "sky", "river", "stone", "grass"}) {
        Require(vocab.AddWord(noun, wf::kClassNoun));
    }
    // Articles and prepositions let a player type "look at the tree"; said patterns leave
    // them out ('look/tree').
    for (const char* article : {"the", "a", "an"})
        Require(vocab.AddWord(article, wf::kClassArticle));
    for (const char* preposition : {"at", "in", "on", "under", "into"}) {
        Require(vocab.AddWord(preposition, wf::kClassPreposition));
    }
    Require(vocab.AddSynonym("examine", "look"));
    Require(vocab.AddSynonym("take", "get"));
    Require(vocab.AddSynonym("pick", "get"));
    Require(vocab.AddSynonym("rock", "stone"));
    Require(vocab.AddSynonym("flowers", "flower"));
    Require(vocab.AddSynonym("water", "river"));
    wf::ByteStream out;
    Require(vocab.Write(out));
    return out.Take();
}

// The parser grammar: what sentences the rooms' words may form. The interpreter builds a
// parse tree from these rules and matches said patterns against it, so the tree has the shape
// the interpreter gives a said pattern: a verb part (0x141 0x149) and a direct-object part
// (0x142 0x14a), each holding an expression (0x141 0x14f) around its word (0x141 0x153).
// Each record is a rule id followed by (kind, value) pairs; a kind of 0x146 compares a
// word's class with the value, any other kind opens a tree node of that kind and expands the
// nonterminal named by the value inside it. An object may follow a preposition, an article or
// both ("look at the tree"); each of those words sits in a node of its own beside the object's
// expression, where a said pattern without them does not look (a bare word there would stop
// the interpreter's said matching). The interpreter takes the rules that start with a word
// comparison to be the last ones of the table: every rule that opens a node comes first.
std::vector<std::uint8_t> ParserGrammar() {
    constexpr int kSentence = 0x13f;
    constexpr int kVerbPart = 0x149;
    constexpr int kObjectPart = 0x14a;
    constexpr int kExpression = 0x14f;
    constexpr int kWord = 0x153;
    constexpr int kArticle = 0x160;  // nonterminals of our own, not used by said trees
    constexpr int kPreposition = 0x161;
    constexpr int kNode = 0x141;
    constexpr int kObjectNode = 0x142;
    constexpr int kCompareClass = 0x146;
    constexpr int kRecordWords = 10;
    const int verbOrNoun = static_cast<int>(wf::kClassImperativeVerb | wf::kClassNoun);
    const int article = static_cast<int>(wf::kClassArticle);
    const int preposition = static_cast<int>(wf::kClassPreposition);
    const std::vector<std::vector<int>> rules = {
        {kSentence, kNode, kSentence},  // the root: where parsing starts
        {kSentence, kNode, kVerbPart},
        {kSentence, kNode, kVerbPart, kObjectNode, kObjectPart},
        {kVerbPart, kNode, kExpression},
        {kObjectPart, kNode, kExpression},
        {kObjectPart, kNode, kArticle, kNode, kExpression},
        {kObjectPart, kNode, kPreposition, kNode, kExpression},
        {kObjectPart, kNode, kPreposition, kNode, kArticle, kNode, kExpression},
        {kExpression, kNode, kWord},
        {kWord, kCompareClass, verbOrNoun},
        {kArticle, kCompareClass, article},
        {kPreposition, kCompareClass, preposition},
        {},  // an all-zero record ends the table
    };
    std::vector<std::uint8_t> out;
    for (const auto& rule : rules) {
        for (int i = 0; i < kRecordWords; ++i) {
            const int word = i < static_cast<int>(rule.size()) ? rule[i] : 0;
            out.push_back(static_cast<std::uint8_t>(word & 0xff));
            out.push_back(static_cast<std::uint8_t>((word >> 8) & 0xff));
        }
    }
    return out;
}

// The selectors whose numbers the interpreter fixes or expects, at their customary numbers;
// the compiler adds every other selector the scripts name after these.
const std::vector<std::string> kSelectors = {
    "species",     "superClass",
    "-info-",      "y",
    "x",           "view",
    "loop",        "cel",
    "underBits",   "nsTop",
    "nsLeft",      "nsBottom",
    "nsRight",     "lsTop",
    "lsLeft",      "lsBottom",
    "lsRight",     "signal",
    "illegalBits", "brTop",
    "brLeft",      "brBottom",
    "brRight",     "name",
    "key",         "time",
    "text",        "elements",
    "color",       "back",
    "mode",        "style",
    "state",       "font",
    "type",        "window",
    "cursor",      "max",
    "mark",        "who",
    "message",     "edit",
    "play",        "number",
    "handle",      "client",
    "dx",          "dy",
    "b-moveCnt",   "b-i1",
    "b-i2",        "b-di",
    "b-xAxis",     "b-incr",
    "xStep",       "yStep",
    "moveSpeed",   "canBeHere",
    "heading",     "mover",
    "doit",        "isBlocked",
    "looper",      "priority",
    "modifiers",   "replay",
    "setPri",      "at",
    "next",        "done",
    "width",       "wordFail",
    "syntaxFail",  "semanticFail",
    "pragmaFail",  "said",
    "claimed",     "value",
    "save",        "restore",
    "title",       "button",
    "icon",        "draw",
    "delete",      "z",
};

// The kernel functions in the interpreter's fixed order for this engine.
const std::vector<std::string> kKernelNames = {
    "Load",
    "UnLoad",
    "ScriptID",
    "DisposeScript",
    "Clone",
    "DisposeClone",
    "IsObject",
    "RespondsTo",
    "DrawPic",
    "Show",
    "PicNotValid",
    "Animate",
    "SetNowSeen",
    "NumLoops",
    "NumCels",
    "CelWide",
    "CelHigh",
    "DrawCel",
    "AddToPic",
    "NewWindow",
    "GetPort",
    "SetPort",
    "DisposeWindow",
    "DrawControl",
    "HiliteControl",
    "EditControl",
    "TextSize",
    "Display",
    "GetEvent",
    "GlobalToLocal",
    "LocalToGlobal",
    "MapKeyToDir",
    "DrawMenuBar",
    "MenuSelect",
    "AddMenu",
    "DrawStatus",
    "Parse",
    "Said",
    "SetSynonyms",
    "HaveMouse",
    "SetCursor",
    "FOpen",
    "FPuts",
    "FGets",
    "FClose",
    "SaveGame",
    "RestoreGame",
    "RestartGame",
    "GameIsRestarting",
    "DoSound",
    "NewList",
    "DisposeList",
    "NewNode",
    "FirstNode",
    "LastNode",
    "EmptyList",
    "NextNode",
    "PrevNode",
    "NodeValue",
    "AddAfter",
    "AddToFront",
    "AddToEnd",
    "FindKey",
    "DeleteKey",
    "Random",
    "Abs",
    "Sqrt",
    "GetAngle",
    "GetDistance",
    "Wait",
    "GetTime",
    "StrEnd",
    "StrCat",
    "StrCmp",
    "StrLen",
    "StrCpy",
    "Format",
    "GetFarText",
    "ReadNumber",
    "BaseSetter",
    "DirLoop",
    "CanBeHere",
    "OnControl",
    "InitBresen",
    "DoBresen",
    "DoAvoider",
    "SetJump",
    "SetDebug",
    "InspectObj",
    "ShowSends",
    "ShowObjs",
    "ShowFree",
    "MemoryInfo",
    "StackUsage",
    "Profiler",
    "GetMenu",
    "SetMenu",
    "GetSaveFiles",
    "GetCWD",
    "CheckFreeSpace",
    "ValidPath",
    "CoordPri",
    "StrAt",
    "DeviceInfo",
    "GetSaveDir",
    "CheckSaveGame",
    "ShakeScreen",
    "FlushResources",
    "SinMult",
    "CosMult",
    "SinDiv",
    "CosDiv",
    "Graph",
    "Joystick",
};

// What room 1 says when the player looks around; rm001.sc prints entry N with Print(1 N).
std::vector<std::uint8_t> MeadowTexts() {
    wf::TextResource text;
    text.strings = {
        "You stand in a quiet meadow under a wide sky. A tree grows alone to the east, and "
        "beyond it you hear running water.",
        "An old oak, alone in the meadow. Its shade looks cool.",
        "Yellow flowers nod in the grass.",
        "You pick a flower and put it behind your ear.",
    };
    wf::ByteStream out;
    Require(text.Write(out));
    return out.Take();
}

std::vector<std::uint8_t> Names(const std::vector<std::string>& names) {
    auto written = wf::WriteNameList(names);
    if (!written.ok()) {
        std::fprintf(stderr, "make-template-game: %s\n", written.result.Text().c_str());
        std::exit(1);
    }
    return written.value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-template-game FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const char* old : {"resource.map", "resource.001"}) {
        std::filesystem::remove(folder / old, ec);
    }
    bool ok = wf::WriteWholeFile(wf::MapFilePath(folder), wf::EncodeMap({})).ok() &&
              wf::WriteWholeFile(wf::PackageFilePath(folder, 1), {}).ok();

    wf::ResourceMap map;
    ok = ok && map.SetFolder(folder).ok();
    auto save = [&](wf::ResourceType type, int number, std::vector<std::uint8_t> bytes) {
        ok = ok && map.Save(wf::ResourceBlob::FromBytes(type, number, std::move(bytes), 1)).ok();
    };
    save(kPic, 1, MeadowPic());
    save(kPic, 2, RiverbankPic());
    save(kView, kEgoView, EgoView());
    save(kFont, 0, SystemFont());
    save(kCursor, kArrowCursor, ArrowCursor());
    save(kText, kMeadowTexts, MeadowTexts());
    save(kPatch, kAdLibBank, wf::templategame::AdLibPatchBank());
    save(kVocab, kParserVocab, ParserVocabulary());
    save(kVocab, kGrammarVocab, ParserGrammar());
    save(kVocab, kSelectorVocab, Names(kSelectors));
    save(kVocab, kKernelVocab, Names(kKernelNames));
    save(kVocab, kClassTableVocab, {});  // the compiler adds each class it compiles
    if (!ok) {
        std::fprintf(stderr, "make-template-game: could not write %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
