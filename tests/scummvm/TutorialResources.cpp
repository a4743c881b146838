// tutorial-resources: makes in a game the resource edits the guide's first-room tutorial makes
// in the text and vocabulary editors, for the tests that build and play the tutorial's game.
// Text 1 gets the door's and the pebble's messages as entries 4 and 5, and the parser
// vocabulary the words "pebble" (a noun), "door" (a noun) and "open" (an imperative verb) when
// it lacks them. Usage: tutorial-resources GAME
#include <iostream>

#include "core/resources/ResourceMap.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/VocabResourceIo.h"
#include "core/vocab/WordClass.h"

namespace {

int Fail(const wf::Result& r) {
    std::cerr << "tutorial-resources: " << r.Text() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tutorial-resources GAME\n";
        return 2;
    }
    wf::ResourceMap map;
    if (wf::Result r = map.SetFolder(argv[1]); !r) return Fail(r);

    wf::Valued<wf::TextResource> text = wf::LoadTextResource(map, 1);
    if (!text) return Fail(text.result);
    const char* added[] = {"The door swings open.",
                           "You pick up the pebble. It is smooth and white."};
    while (text->strings.size() < 6) text->strings.emplace_back();
    for (int i = 0; i < 2; ++i) {
        if (wf::Result r = text->SetString(4 + i, added[i]); !r) return Fail(r);
    }
    if (wf::Result r = wf::SaveTextResource(map, *text); !r) return Fail(r);

    wf::Valued<wf::ParserVocab> vocab = wf::LoadParserVocab(map);
    if (!vocab) return Fail(vocab.result);
    const std::pair<const char*, wf::WordClass> words[] = {
        {"pebble", wf::kClassNoun}, {"door", wf::kClassNoun}, {"open", wf::kClassImperativeVerb}};
    for (const auto& [word, wordClass] : words) {
        if (vocab->Lookup(word)) continue;
        if (wf::Result r = vocab->AddWord(word, wordClass); !r) return Fail(r);
    }
    wf::ResourceBlob blob;
    if (wf::Result r = wf::MakeVocabBlob(*vocab, blob); !r) return Fail(r);
    if (wf::Result r = map.Save(blob); !r) return Fail(r);
    return 0;
}
