// Fuzzes the walk of resource.map and the package reader, and the writers that read them
// first (delete, rebuild): the input is split into a map and the bytes of package 1.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FileIo.h"
#include "core/resources/ResourceMap.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("wrenfield-fuzz-map-" + std::to_string(getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses how much of the rest is the map (in 6-byte records).
    std::size_t mapSize = std::min<std::size_t>(size - 1, data[0] * 6u + (data[0] & 1));
    std::span<const std::uint8_t> map(data + 1, mapSize);
    std::span<const std::uint8_t> package(data + 1 + mapSize, size - 1 - mapSize);
    const auto& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    wf::WriteWholeFile(folder / "resource.map", map);
    wf::WriteWholeFile(folder / "resource.001", package);

    for (bool sci01 : {false, true}) {
        wf::ResourceMap resources;
        resources.SetFolder(folder);
        resources.SetSci01Compat(sci01);
        std::vector<wf::ResourceBlob> blobs;
        wf::RecencyTracker tracker;
        resources.List(wf::kAllTypesMask, blobs, &tracker);
        resources.FirstUnusedNumber(0);
        std::unique_ptr<wf::ResourceEnumerator> walk;
        if (wf::Succeeded(resources.Enumerate(walk, nullptr, 0xFFFFFFFFu, true))) {
            wf::ResourceBlob blob;
            while (wf::Succeeded(walk->Next(blob))) {
                resources.Load(blob.type, blob.number);
            }
        }
        if (!sci01 && !blobs.empty()) {
            resources.Delete(blobs.front());
            resources.Rebuild(false);
            resources.List(wf::kAllTypesMask, blobs, &tracker);
        }
    }
    return 0;
}
