// Writes the bundled sample game into the folder named on the command line, through core's
// own resource writer and model writers: a game.ini, a room pic, a view, a font, a cursor, a
// parser vocabulary, a few texts and the kernel and selector name lists.
//
// With "--many COUNT FOLDER" it instead adds COUNT resources of every type to the game already
// in FOLDER (for example one made by "wrenfield-cli new-game"), spread over packages 1 to 3 and
// named in game.ini, so the windows can be tried on a game of real size: views of several
// loops and cels, pics of random shapes, fonts, cursors, texts, sounds, patches, vocabularies
// and copies of the game's scripts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/pic/PicCommand.h"
#include "core/pic/PicResource.h"
#include "core/raster/CursorResource.h"
#include "core/raster/FontResource.h"
#include "core/raster/ViewResource.h"
#include "core/resources/GameFiles.h"
#include "core/resources/GameFolder.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceMap.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/WordClass.h"

namespace {

// Stops on a failure: a game with missing words must not be written.
void Require(const wf::Result& result) {
    if (result) return;
    std::fprintf(stderr, "make-sample-game: %s\n", result.Text().c_str());
    std::exit(1);
}

constexpr wf::ResourceType kView = wf::ResourceType::View;
constexpr wf::ResourceType kPic = wf::ResourceType::Pic;
constexpr wf::ResourceType kText = wf::ResourceType::Text;
constexpr wf::ResourceType kVocab = wf::ResourceType::Vocab;
constexpr wf::ResourceType kFont = wf::ResourceType::Font;
constexpr wf::ResourceType kCursor = wf::ResourceType::Cursor;

// A small room: sky over green ground, a red house with a door, and a yellow sun. The
// outlines are drawn first so that each fill stops at them.
std::vector<std::uint8_t> RoomPic() {
    using wf::PicCommand;
    wf::PicResource pic;
    pic.InitNew();
    auto add = [&](PicCommand c) { pic.commands.push_back(std::move(c)); };
    add(PicCommand::MakeSetVisual(0, 2));  // green
    add(PicCommand::MakeLine(0, 120, 319, 120));
    add(PicCommand::MakeSetVisual(0, 4));  // red
    add(PicCommand::MakeLine(120, 80, 200, 80));
    add(PicCommand::MakeLine(200, 80, 200, 119));
    add(PicCommand::MakeLine(200, 119, 120, 119));
    add(PicCommand::MakeLine(120, 119, 120, 80));
    add(PicCommand::MakeLine(120, 80, 160, 55));
    add(PicCommand::MakeLine(160, 55, 200, 80));
    add(PicCommand::MakeSetVisual(0, 6));  // brown door
    add(PicCommand::MakeLine(150, 119, 150, 95));
    add(PicCommand::MakeLine(150, 95, 170, 95));
    add(PicCommand::MakeLine(170, 95, 170, 119));
    add(PicCommand::MakeFill(160, 110));
    add(PicCommand::MakeSetVisual(0, 4));
    add(PicCommand::MakeFill(130, 100));
    add(PicCommand::MakeFill(160, 70));
    add(PicCommand::MakeSetVisual(0, 2));
    add(PicCommand::MakeFill(10, 150));
    add(PicCommand::MakeSetVisual(0, 9));  // light blue sky
    add(PicCommand::MakeFill(10, 10));
    add(PicCommand::MakeSetVisual(0, 14));  // yellow sun
    add(PicCommand::MakePen(40, 30, wf::PenStyle::FromIndex(7)));
    add(PicCommand::MakeSetPriority(11));  // priority and control, so every screen has content
    add(PicCommand::MakeDisableVisual());
    add(PicCommand::MakeFill(160, 100));
    add(PicCommand::MakeSetControl(4));
    add(PicCommand::MakeDisablePriority());
    add(PicCommand::MakeLine(0, 189, 319, 189));
    wf::ByteStream out;
    if (wf::Result r = pic.Serialize(out); !r) {
        std::fprintf(stderr, "%s: %s\n", "make-sample-game", r.Text().c_str());
        std::exit(1);
    }
    return out.Take();
}

template <typename Raster>
std::vector<std::uint8_t> RasterBytes(const Raster& raster) {
    wf::ByteStream out;
    Require(raster.Write(out));
    return out.Take();
}

std::vector<std::uint8_t> Vocabulary() {
    wf::ParserVocab vocab;
    for (const char* verb : {"look", "get", "open", "close", "talk"}) {
        Require(vocab.AddWord(verb, wf::kClassImperativeVerb));
    }
    for (const char* noun : {"door", "house", "key", "lantern", "sun"}) {
        Require(vocab.AddWord(noun, wf::kClassNoun));
    }
    Require(vocab.AddSynonym("examine", "look"));
    wf::ByteStream out;
    Require(vocab.Write(out));
    return out.Take();
}

// NUL-terminated strings one after another.
std::vector<std::uint8_t> TextResource(std::initializer_list<const char*> strings) {
    std::vector<std::uint8_t> bytes;
    for (const char* s : strings) {
        bytes.insert(bytes.end(), s, s + std::char_traits<char>::length(s) + 1);
    }
    return bytes;
}

// The name-list layout of the kernel and selector vocabularies: the highest index, an offset
// per name, then each name as a length-prefixed string.
std::vector<std::uint8_t> NameList(std::initializer_list<const char*> names) {
    wf::ByteStream s;
    s.WriteWord(static_cast<std::uint16_t>(names.size() - 1));
    std::size_t at = 2 + 2 * names.size();
    for (const char* n : names) {
        s.WriteWord(static_cast<std::uint16_t>(at));
        at += 2 + std::char_traits<char>::length(n);
    }
    for (const char* n : names) {
        s.WriteWord(static_cast<std::uint16_t>(std::char_traits<char>::length(n)));
        s.WriteText(n);
    }
    return s.Take();
}

// A view of 1..5 loops of 1..6 cels: coloured figures whose size and stripes change from
// cel to cel, so loops animate.
std::vector<std::uint8_t> ManyView(std::mt19937& random) {
    wf::ViewResource view = wf::ViewResource::New();
    view.loops.clear();
    const int loops = 1 + static_cast<int>(random() % 5);
    const int width = 8 + static_cast<int>(random() % 30);
    const int height = 12 + static_cast<int>(random() % 40);
    const auto colour = static_cast<std::uint8_t>(1 + random() % 14);
    for (int l = 0; l < loops; ++l) {
        wf::Loop loop;
        const int cels = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < cels; ++c) {
            wf::Cel cel = wf::Cel::Filled(width, height, 15, 15);  // white is transparent
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const bool body = (x - width / 2) * (x - width / 2) * height * height / 4 +
                                          (y - height / 2) * (y - height / 2) * width * width / 4 <
                                      width * width * height * height / 16;
                    if (body) cel.At(x, y) = ((y + c * 3 + l) / 4) % 2 ? colour : (colour + 8) % 15;
                }
            cel.x = 0;
            cel.y = 0;
            loop.cels.push_back(std::move(cel));
        }
        view.loops.push_back(std::move(loop));
    }
    return RasterBytes(view);
}

// A pic of random outlines, circles and fills over a coloured sky and ground.
std::vector<std::uint8_t> ManyPic(std::mt19937& random) {
    using wf::PicCommand;
    wf::PicResource pic;
    pic.InitNew();
    auto add = [&](PicCommand c) { pic.commands.push_back(std::move(c)); };
    auto at = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    const int horizon = 60 + at(80);
    add(PicCommand::MakeSetVisual(0, 1 + at(14)));
    add(PicCommand::MakeLine(0, horizon, 319, horizon));
    add(PicCommand::MakeFill(5, horizon + 5));
    add(PicCommand::MakeSetVisual(0, 1 + at(14)));
    add(PicCommand::MakeFill(5, 5));
    for (int i = 0, n = 3 + at(10); i < n; ++i) {
        add(PicCommand::MakeSetVisual(0, at(16)));
        int x = at(300), y = at(170);
        if (i % 3 == 0)
            add(PicCommand::MakeCircle(x, y, x + 5 + at(40), y + 5 + at(20)));
        else
            add(PicCommand::MakeLine(x, y, at(320), at(190)));
    }
    wf::ByteStream out;
    if (wf::Result r = pic.Serialize(out); !r) {
        std::fprintf(stderr, "%s: %s\n", "make-sample-game", r.Text().c_str());
        std::exit(1);
    }
    return out.Take();
}

// Random bytes for the types the program lists but does not edit.
std::vector<std::uint8_t> Noise(std::mt19937& random, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

constexpr const char* kNamePieces[] = {"Forest", "Castle", "Guard", "Ego", "Boat",  "Tower",
                                       "Cave",   "Wizard", "Door",  "Key", "Cliff", "Market"};

// How many packages the added resources are spread over.
constexpr int kManyPackages = 3;

int AddMany(const std::filesystem::path& folder, int count) {
    wf::ResourceMap map;
    if (!map.SetFolder(folder).ok() || !std::filesystem::exists(wf::MapFilePath(folder))) {
        std::fprintf(stderr, "make-sample-game: %s holds no game\n", folder.c_str());
        return 1;
    }
    // A save appends to an existing package file, so packages 2 and 3 are made empty first.
    for (int package = 2; package <= kManyPackages; ++package) {
        const auto path = wf::PackageFilePath(folder, package);
        if (!std::filesystem::exists(path) && !wf::WriteWholeFile(path, {}).ok()) {
            std::fprintf(stderr, "make-sample-game: could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::mt19937 random(14);
    // The game's scripts, copied to new numbers so the script list is long too.
    std::vector<wf::ResourceBlob> scripts;
    bool ok = map.List(wf::TypeMaskBit(wf::ResourceType::Script), scripts).ok();
    map.BeginBatch();
    for (int i = 0; i < count && ok; ++i) {
        const int number = 100 + i;
        const int package = 1 + i % kManyPackages;
        auto save = [&](wf::ResourceType type, std::vector<std::uint8_t> bytes) {
            ok =
                ok &&
                map.Save(wf::ResourceBlob::FromBytes(type, number, std::move(bytes), package)).ok();
        };
        save(kView, ManyView(random));
        save(kPic, ManyPic(random));
        if (i % 4 == 0) save(kFont, RasterBytes(wf::FontResource::New()));
        save(kCursor, RasterBytes(wf::CursorResource::New()));
        save(kText, TextResource({"A line of the story.", "Another line.", "The end."}));
        save(wf::ResourceType::Sound, Noise(random, 64 + random() % 2000));
        if (i % 5 == 0) save(wf::ResourceType::Patch, Noise(random, 32 + random() % 200));
        if (i % 10 == 0) save(kVocab, NameList({"alpha", "beta", "gamma"}));
        if (!scripts.empty()) {
            auto copy = map.Load(wf::ResourceType::Script, scripts[i % scripts.size()].number);
            if (copy) save(wf::ResourceType::Script, copy->data);
        }
    }
    if (wf::Result r = map.EndBatch(); !r) {
        std::fprintf(stderr, "make-sample-game: %s\n", r.Text().c_str());
        ok = false;
    }
    for (wf::ResourceType type : {kView, kPic, kCursor, kText}) {
        for (int i = 0; i < count && ok; i += 2) {
            std::string name = std::string(kNamePieces[i % 12]) + " " + std::to_string(i);
            ok = map.Game().RenameResource(type, 100 + i, name).ok();
        }
    }
    if (!ok) {
        std::fprintf(stderr, "make-sample-game: could not add resources to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--many") return AddMany(argv[3], std::atoi(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: make-sample-game FOLDER\n       make-sample-game --many "
                     "COUNT FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder / "src");

    const std::string ini =
        "[Game]\nName=Wrenfield Sample\nLanguage=sc\n"
        "[View]\nn000=Ego\n[Pic]\nn001=Meadow\n[Font]\nn000=Small\n[Cursor]\nn000=Arrow\n"
        "[Text]\nn000=Intro\nn001=Inventory\n"
        "[Vocab]\nn000=Parser\nn997=Selectors\nn999=Kernel\n"
        "[Script]\nn000=Main\n";
    bool ok =
        wf::WriteWholeFile(folder / "game.ini",
                           std::span(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size()))
            .ok() &&
        wf::WriteWholeFile(wf::MapFilePath(folder), wf::EncodeMap({})).ok() &&
        wf::WriteWholeFile(wf::PackageFilePath(folder, 1), {}).ok();

    wf::ResourceMap map;
    ok = ok && map.SetFolder(folder).ok();
    auto save = [&](wf::ResourceType type, int number, std::vector<std::uint8_t> bytes) {
        ok = ok && map.Save(wf::ResourceBlob::FromBytes(type, number, std::move(bytes), 1)).ok();
    };
    save(kView, 0, RasterBytes(wf::ViewResource::New()));
    save(kPic, 1, RoomPic());
    save(kFont, 0, RasterBytes(wf::FontResource::New()));
    save(kCursor, 0, RasterBytes(wf::CursorResource::New()));
    save(kVocab, 0, Vocabulary());
    save(kText, 0, TextResource({"Welcome to the sample game.", "You see a small room."}));
    save(kText, 1, TextResource({"You have nothing.", "A brass key", "A lantern"}));
    save(kVocab, 999, NameList({"Load", "UnLoad", "ScriptID", "DisposeScript", "Clone"}));
    save(kVocab, 997, NameList({"species", "superClass", "-info-", "name", "x", "y", "init"}));
    if (!ok) {
        std::fprintf(stderr, "make-sample-game: could not write %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
