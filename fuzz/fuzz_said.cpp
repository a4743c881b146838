// Said strings: any text encodes, against the template game's vocabulary, to bytes that end
// with 0xFF and hold only operator bytes and whole word groups, and the grammar check gives an
// answer; neither crashes nor hangs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/resources/ProgramFolders.h"
#include "core/resources/ResourceMap.h"
#include "core/script/compile/SaidString.h"
#include "core/vocab/VocabResourceIo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wf::ParserVocab vocab = [] {
        wf::ResourceMap map;
        wf::Valued<wf::ParserVocab> v = wf::ParserVocab{};
        if (map.SetFolder(wf::ProgramDataFolder() / wf::kTemplateFolderName)) {
            v = wf::LoadParserVocab(map);
        }
        // The highest group a word can have, beside the template's words.
        if (!v || !v.value.AddWordToGroup("zenith", 0xFFF, wf::kClassNoun)) {
            std::fprintf(stderr, "fuzz_said: the template's vocabulary does not load\n");
            std::abort();
        }
        return v.value;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wf::SaidEncoding said = wf::EncodeSaid(text, vocab);
    if (said.bytes.empty() || said.bytes.back() != 0xFF) std::abort();
    for (std::size_t i = 0; i + 1 < said.bytes.size(); ++i) {
        const std::uint8_t b = said.bytes[i];
        if (b >= 0xF0) continue;                                     // an operator
        if (b > 0x0F || ++i + 1 >= said.bytes.size()) std::abort();  // a group's high byte
    }
    // A string the grammar refuses is always refused with a reason.
    const wf::Result grammar = wf::CheckSaidGrammar(text);
    if (!grammar && grammar.message.empty()) std::abort();
    return 0;
}
