// Parser vocabulary speed: lookups among 5,000 words (the vocab editor looks up as the user
// types) and loading such a vocabulary (done off the user-interface thread).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/vocab/ParserVocab.h"

namespace {

constexpr int kWordCount = 5000;

// Distinct lower-case words of 3..9 letters, spread over the alphabet like a real dictionary.
std::vector<std::string> MakeWords() {
    std::vector<std::string> words;
    std::uint32_t seed = 12345;
    // The letters come from the step seed * 1103515245 + 12345, which wraps modulo 2^32. The bits
    // from 16 up choose the length and each letter, so every run yields the same words.
    while (static_cast<int>(words.size()) < kWordCount) {
        seed = seed * 1103515245u + 12345u;
        std::string w;
        // (seed >> 16) % 7 is 0..6, so a word has 3 to 9 letters before its number.
        std::size_t length = 3 + (seed >> 16) % 7;
        for (std::size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            w.push_back(static_cast<char>('a' + (seed >> 16) % 26));
        }
        // Appending the index (0..4999) keeps every word distinct even when two letter runs match,
        // so a full word is 4 to 13 characters long.
        words.push_back(w + std::to_string(words.size()));
    }
    return words;
}

// The list is built once on first use and shared by every benchmark here.
const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = MakeWords();
    return words;
}

std::vector<std::uint8_t> VocabBytes() {
    wf::ParserVocab vocab;
    int i = 0;
    for (const std::string& w : Words()) {
        // Words 0..3999 get groups 1..4000, and words 4000..4999 wrap round to groups 1..1000, so
        // those first 1000 groups hold two words each.
        auto group = static_cast<std::uint16_t>(1 + (i++ % 4000));
        (void)vocab.AddWordToGroup(w, group, wf::kClassNoun);
    }
    wf::ByteStream out;
    // Aborting stops the benchmarks from running on bytes that were never written.
    if (!vocab.Write(out)) std::abort();
    return out.Take();
}

// The shared vocabulary is read back from its written bytes, so lookups run on one laid out as a
// load lays it out; it is made once.
const wf::ParserVocab& Vocab() {
    static const wf::ParserVocab vocab = [] {
        wf::ParserVocab v;
        v.LoadBytes(VocabBytes());
        return v;
    }();
    return vocab;
}

void BM_GroupOf(benchmark::State& state) {
    const wf::ParserVocab& vocab = Vocab();
    std::size_t i = 0;
    for (auto _ : state) {
        // Stepping through the whole list makes every lookup a word that is present.
        benchmark::DoNotOptimize(vocab.GroupOf(Words()[i++ % Words().size()]));
    }
}
BENCHMARK(BM_GroupOf);

void BM_NearestGroup(benchmark::State& state) {
    const wf::ParserVocab& vocab = Vocab();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& w = Words()[i++ % Words().size()];
        // Every word is at least 4 characters long, so this is always a 3-letter prefix and never
        // the whole word.
        benchmark::DoNotOptimize(vocab.NearestGroup(std::string_view(w).substr(0, 3)));
    }
}
BENCHMARK(BM_NearestGroup);

void BM_Suggestions(benchmark::State& state) {
    const wf::ParserVocab& vocab = Vocab();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& w = Words()[i++ % Words().size()];
        benchmark::DoNotOptimize(vocab.Suggestions(std::string_view(w).substr(0, 2), 20));
    }
}
BENCHMARK(BM_Suggestions);

void BM_Load5000(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = VocabBytes();
    for (auto _ : state) {
        wf::ParserVocab vocab;
        vocab.LoadBytes(bytes);
        benchmark::DoNotOptimize(vocab.Words().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Load5000)->Unit(benchmark::kMicrosecond);

void BM_AddAndDeleteWord(benchmark::State& state) {
    // The shared vocabulary is copied so that adding and deleting never changes the one the other
    // benchmarks read.
    wf::ParserVocab vocab = Vocab();
    for (auto _ : state) {
        // "newword" has no digits, so it never matches a generated word. Deleting it in the same
        // iteration keeps the vocabulary at 5,000 words on every pass.
        benchmark::DoNotOptimize(vocab.AddWord("newword", wf::kClassNoun));
        benchmark::DoNotOptimize(vocab.DeleteWord("newword"));
    }
}
BENCHMARK(BM_AddAndDeleteWord)->Unit(benchmark::kMicrosecond);

void BM_Write5000(benchmark::State& state) {
    const wf::ParserVocab& vocab = Vocab();
    for (auto _ : state) {
        wf::ByteStream out;
        benchmark::DoNotOptimize(vocab.Write(out));
        benchmark::DoNotOptimize(out.Bytes().data());
    }
}
BENCHMARK(BM_Write5000)->Unit(benchmark::kMicrosecond);

}  // namespace
