// Said strings: any text encodes to bytes that end with 0xFF and hold only operator bytes and
// whole word groups, and the grammar check gives an answer; neither crashes nor hangs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/script/compile/SaidString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const wf::ParserVocab vocab = [] {
        wf::ParserVocab v;
        if (!v.AddWordToGroup("look", 0x001, wf::kClassNoun) ||
            !v.AddWordToGroup("tree", 0xFFF, wf::kClassNoun)) {
            std::abort();
        }
        return v;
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
