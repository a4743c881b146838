#include <filesystem>
#include <ostream>

#include "ArgList.h"
#include "commands/Commands.h"
#include "commands/ResourceFileOutput.h"
#include "resources/ResourceMap.h"
#include "vocab/VocabResourceIo.h"

namespace wf::cli {
namespace {

void PrintWord(std::ostream& out, const VocabWord& w) {
    out << w.text << "\t" << w.group << "\t" << WordClassText(w.wordClass) << "\n";
}

}  // namespace

int RunVocab(CliContext& ctx) {
    ArgList args(ctx.args, {"--serialize", "--lookup"});
    args.Allow({"--serialize", "--lookup"});
    if (!args.Ok() || args.Positional().size() != 1) {
        ctx.err << "wrenfield-cli vocab: " << (args.Ok() ? "expected GAME" : args.Error()) << "\n";
        return kExitUsage;
    }
    const std::string& game = args.Positional()[0];
    if (!std::filesystem::is_directory(game)) {
        ctx.err << "wrenfield-cli: " << game << " is not a folder\n";
        return kExitFailure;
    }
    ResourceMap map;
    map.SetSci01Compat(ctx.global.sci01);
    map.SetFolder(game);
    std::optional<ParserVocab> vocab = LoadParserVocab(map);
    if (!vocab) {
        ctx.err << "wrenfield-cli: vocab.000 not found in " << game << "\n";
        return kExitFailure;
    }
    if (auto word = args.Value("--lookup")) {
        std::optional<VocabWord> found = vocab->Lookup(*word);
        if (!found) {
            ctx.err << "\"" << *word << "\" not found!\n";
            return kExitFailure;
        }
        PrintWord(ctx.out, *found);
        ctx.out << "group " << found->group << ": " << vocab->WordsOf(found->group) << "\n";
    } else {
        for (const VocabWord& w : vocab->Words()) PrintWord(ctx.out, w);
    }
    if (auto file = args.Value("--serialize")) {
        ResourceBlob blob;
        if (ResultCode rc = MakeVocabBlob(*vocab, blob); Failed(rc)) {
            ctx.err << "wrenfield-cli: couldn't serialise vocab.000: " << ResultMessage(rc) << "\n";
            return kExitFailure;
        }
        return SerializeTo(*file, blob, ctx.err);
    }
    return kExitOk;
}

}  // namespace wf::cli
