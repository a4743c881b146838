// Writes the bundled sample game into the folder named on the command line, through core's
// own resource writer: a game.ini, a few texts and the kernel and selector name lists.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ByteStream.h"
#include "base/FileIo.h"
#include "resources/GameFiles.h"
#include "resources/MapEntry.h"
#include "resources/ResourceMap.h"

namespace {

constexpr int kText = 3;
constexpr int kVocab = 6;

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
        "[Text]\nn000=Intro\nn001=Inventory\n"
        "[Vocab]\nn997=Selectors\nn999=Kernel\n"
        "[Script]\nn000=Main\n";
    bool ok = wf::Succeeded(wf::WriteWholeFile(
                  folder / "game.ini",
                  std::span(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size()))) &&
              wf::Succeeded(wf::WriteWholeFile(wf::MapFilePath(folder), wf::EncodeMap({}))) &&
              wf::Succeeded(wf::WriteWholeFile(wf::PackageFilePath(folder, 1), {}));

    wf::ResourceMap map;
    map.SetFolder(folder);
    auto save = [&](int type, int number, std::vector<std::uint8_t> bytes) {
        ok = ok && wf::Succeeded(
                       map.Save(wf::ResourceBlob::FromBytes(type, number, std::move(bytes), 1)));
    };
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
