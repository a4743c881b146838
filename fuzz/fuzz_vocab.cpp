// Vocab 000 reader: any bytes load; the written form reloads to the same word list, and the
// lookups and edits work on whatever was read.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/vocab/ParserVocab.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::ParserVocab vocab;
    vocab.LoadBytes(std::span(data, size));
    wf::ByteStream out;
    if (vocab.Write(out).ok()) {
        wf::ParserVocab again;
        again.LoadBytes(out.Bytes());
        if (again.Words() != vocab.Words()) std::abort();
    }
    for (std::uint16_t g : vocab.UsedGroups()) (void)vocab.WordsOf(g);
    if (!vocab.Words().empty()) {
        std::string word = vocab.Words().front().text;
        (void)vocab.NearestGroup(word.substr(0, word.size() / 2));
        (void)vocab.Suggestions(word.substr(0, 1), 8);
        (void)vocab.AddSynonym("fuzzword", word);
        (void)vocab.SetClass(vocab.Words().front().group, wf::kClassNoun);
        (void)vocab.DeleteWord(word);
        (void)vocab.AddWord(word, wf::kClassNoun);
    }
    return 0;
}
