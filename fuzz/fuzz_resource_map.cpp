// Fuzzes the walk of resource.map and the package reader, the writers that read them first
// (save, delete, rebuild) and the recovery of an interrupted write on open. The input lays out
// a whole game, so a real game's shape (over 1,000 entries in five packages, a game.ini, an
// SCI1 map) can be expressed:
//   byte 0: number of packages - 1 (low 3 bits, up to 8) and, in bit 3, a journal file
//   bytes 1..3: map length (little-endian, cut to what is left)
//   per package: its number (byte, taken to 0..63) and its length (3 bytes, cut likewise)
//   then the map, each package and, with bit 3, the journal; the rest is game.ini.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/WriteJournal.h"
#include "fuzz/ScratchFolder.h"

namespace {

const std::filesystem::path& Folder() {
    static const wf::fuzz::ScratchFolder folder("map");
    return folder.Path();
}

// Reads input fields front to back; past the end every field is empty.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint32_t Number(int bytes) {
        std::uint32_t n = 0;
        for (int i = 0; i < bytes && at < size; ++i) n |= std::uint32_t{data[at++]} << (8 * i);
        return n;
    }
    std::span<const std::uint8_t> Take(std::size_t n) {
        n = std::min(n, size - at);
        std::span<const std::uint8_t> out(data + at, n);
        at += n;
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Input in{data, size};
    const std::uint32_t head = in.Number(1);
    const int packageCount = static_cast<int>(head & 7) + 1;
    const bool journal = (head & 8) != 0;
    const std::uint32_t mapLength = in.Number(3);
    std::vector<std::pair<int, std::uint32_t>> packages;
    for (int i = 0; i < packageCount; ++i) {
        const int number = static_cast<int>(in.Number(1) & 63);
        packages.emplace_back(number, in.Number(3));
    }

    const auto& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Every outcome of every call is acceptable here, so the results are dropped; only a
    // crash, a hang or a read out of bounds is a finding.
    (void)wf::WriteWholeFile(folder / "resource.map", in.Take(mapLength));
    for (const auto& [number, length] : packages) {
        (void)wf::WriteWholeFile(wf::PackageFilePath(folder, number), in.Take(length));
    }
    if (journal) (void)wf::WriteWholeFile(folder / wf::kJournalFileName, in.Take(in.Number(2)));
    (void)wf::WriteWholeFile(folder / "game.ini", in.Take(size));

    for (bool sci01 : {false, true}) {
        wf::ResourceMap resources;
        (void)resources.SetFolder(folder);
        resources.SetSci01Compat(sci01);
        std::vector<wf::ResourceBlob> blobs;
        wf::RecencyTracker tracker;
        (void)resources.List(wf::kAllTypesMask, blobs, &tracker);
        resources.FirstUnusedNumber(wf::ResourceType::View);
        std::unique_ptr<wf::ResourceEnumerator> walk;
        if (resources.Enumerate(walk, nullptr, 0xFFFFFFFFu, true)) {
            wf::ResourceBlob blob;
            while (walk->Next(blob)) (void)resources.Load(blob.type, blob.number);
        }
        if (!sci01) {
            if (!blobs.empty()) (void)resources.Delete(blobs.front());
            (void)resources.Save(wf::ResourceBlob::FromBytes(wf::ResourceType::View, 7, {1, 2, 3},
                                                             packages.front().first));
            (void)resources.PlanRebuild();
            (void)resources.Rebuild();
            (void)resources.List(wf::kAllTypesMask, blobs, &tracker);
        }
    }
    return 0;
}
