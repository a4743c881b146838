// Writes the bundled sample game into the folder named on the command line, through core's
// own resource writer and model writers: a game.ini, a room pic, a view, a font, a cursor, a
// parser vocabulary, a few texts and the kernel and selector name lists.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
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
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceMap.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/WordClass.h"

namespace {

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
    pic.Serialize(out);
    return out.Take();
}

template <typename Raster>
std::vector<std::uint8_t> RasterBytes(const Raster& raster) {
    wf::ByteStream out;
    raster.Write(out);
    return out.Take();
}

std::vector<std::uint8_t> Vocabulary() {
    wf::ParserVocab vocab;
    for (const char* verb : {"look", "get", "open", "close", "talk"}) {
        vocab.AddWord(verb, wf::kClassImperativeVerb);
    }
    for (const char* noun : {"door", "house", "key", "lantern", "sun"}) {
        vocab.AddWord(noun, wf::kClassNoun);
    }
    vocab.AddSynonym("examine", "look");
    wf::ByteStream out;
    vocab.Write(out);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-game FOLDER\n");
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
    map.SetFolder(folder);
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
