// Decoding speed of the resource decompressors, in bytes of output per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/resources/Comp3Decoder.h"
#include "core/resources/HuffmanDecoder.h"
#include "core/resources/LzwDecoder.h"
#include "support/TestEncoders.h"

namespace {

constexpr std::size_t kSize = 65535;

/// Resource-like data: a modest alphabet with many repeated runs.
const std::vector<std::uint8_t>& Data() {
    static const auto data = wf::test::MakeTestData(kSize, 42, 48, 35);
    return data;
}

void BM_Lzw(benchmark::State& state) {
    const auto packed = wf::test::EncodeLzw(Data());
    std::vector<std::uint8_t> out(kSize);
    auto decoder = std::make_unique<wf::LzwDecoder>();
    for (auto _ : state) {
        decoder->Decode(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_Lzw);

// Arg: the alphabet of the data. The test encoder's tree gives 3-bit codes to the 7 most
// frequent bytes, 6-bit codes to the next 7 and so on, so 12 is a compact case and 48 a
// deep one.
void BM_Huffman(benchmark::State& state) {
    const auto data = wf::test::MakeTestData(kSize, 42, static_cast<int>(state.range(0)), 35);
    const auto packed = wf::test::EncodeHuffman(data);
    std::vector<std::uint8_t> out(kSize);
    auto decoder = std::make_unique<wf::HuffmanDecoder>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder->Decode(packed, out));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_Huffman)->Arg(12)->Arg(48);

void BM_Comp3(benchmark::State& state) {
    const auto packed = wf::test::EncodeComp3(Data());
    std::vector<std::uint8_t> out(kSize);
    auto decoder = std::make_unique<wf::Comp3Decoder>();
    for (auto _ : state) {
        decoder->Reset(packed);
        benchmark::DoNotOptimize(decoder->Read(out));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_Comp3);

}  // namespace
