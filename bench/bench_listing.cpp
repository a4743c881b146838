// Listing every type of a game of 2,000 resources averaging 2 KB, as the resource lists do:
// one walk of the map per type, every resource read from its package. Set
// WRENFIELD_BENCH_KEEP=1 to keep the game folder (its path is printed) for timing the
// command-line tool's "list" on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FileIo.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace {

constexpr int kResourceCount = 2000;

// A game that cannot be written would give timings of nothing: the program stops, saying why.
void RequireOk(const wf::Result& step) {
    if (step) return;
    std::fprintf(stderr, "the benchmark's game cannot be made: %s\n", step.Text().c_str());
    std::exit(EXIT_FAILURE);
}

// Writes the game directly: one package, a map with the newest entries first.
std::filesystem::path MakeGame() {
    auto folder = std::filesystem::temp_directory_path() / "wrenfield-bench-listing";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> package;
    std::vector<wf::ResourceMapEntry> entries;
    std::string ini = "[View]\n";
    std::uint32_t seed = 12345;
    for (int i = 0; i < kResourceCount; ++i) {
        wf::ResourceType type = wf::TypeOfIndex(i % wf::kNamedTypeCount);
        int number = i / wf::kNamedTypeCount;
        seed = seed * 1103515245 + 12345;
        std::size_t size = 1024 + (seed >> 8) % 2049;  // 1..3 KB, 2 KB on average
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t b = 0; b < size; ++b) bytes[b] = static_cast<std::uint8_t>(b * 7 + i);
        auto blob = wf::ResourceBlob::FromBytes(type, number, std::move(bytes), 1);
        entries.insert(entries.begin(),
                       wf::ResourceMapEntry::Make(type, number, 1,
                                                  static_cast<std::uint32_t>(package.size())));
        auto record = wf::PackageRecord(blob);
        package.insert(package.end(), record.begin(), record.end());
        if (type == wf::ResourceType::View)
            ini += "n" + std::to_string(1000 + number).substr(1) + "=View " +
                   std::to_string(number) + "\n";
    }
    RequireOk(wf::WriteWholeFile(folder / "resource.001", package));
    RequireOk(wf::WriteWholeFile(folder / "resource.map", wf::EncodeMap(entries)));
    RequireOk(wf::WriteWholeFile(
        folder / "game.ini",
        std::span(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size())));
    return folder;
}

const std::filesystem::path& Game() {
    static const std::filesystem::path folder = [] {
        auto f = MakeGame();
        if (std::getenv("WRENFIELD_BENCH_KEEP")) {
            std::fprintf(stderr, "game kept in %s\n", f.c_str());
        } else {
            std::atexit([] { std::filesystem::remove_all(Game()); });
        }
        return f;
    }();
    return folder;
}

// Argument 1 keeps every resource's bytes (the lists' blobs); 0 keeps sizes and checksums
// only, as the command-line listing does.
void BM_ListEveryType(benchmark::State& state) {
    wf::ResourceMap map;
    if (const wf::Result opened = map.SetFolder(Game()); !opened) {
        state.SkipWithError(opened.Text().c_str());
        return;
    }
    const bool keepData = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<wf::ResourceBlob> blobs;
        wf::RecencyTracker tracker;
        if (!map.List(wf::kAllTypesMask, blobs, &tracker, keepData) ||
            blobs.size() != kResourceCount)
            state.SkipWithError("the game did not list whole");
        bytes = 0;
        for (const auto& b : blobs) bytes += b.unpackedSize;
        benchmark::DoNotOptimize(blobs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_ListEveryType)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoadOneResource(benchmark::State& state) {
    wf::ResourceMap map;
    if (const wf::Result opened = map.SetFolder(Game()); !opened) {
        state.SkipWithError(opened.Text().c_str());
        return;
    }
    for (auto _ : state) {
        auto blob = map.Load(wf::ResourceType::Text, 150);
        benchmark::DoNotOptimize(blob);
    }
}
BENCHMARK(BM_LoadOneResource)->Unit(benchmark::kMicrosecond);

}  // namespace
