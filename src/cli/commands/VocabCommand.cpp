/*
 * Lists the words of a game's parser vocabulary as text, group and word class separated by tabs.
 * With --lookup it prints one word and the words of its group instead. With --serialize it also
 * writes the vocabulary out as a resource file.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceType.h"
#include "core/vocab/VocabResourceIo.h"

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
        return UsageError(ctx, "vocab", kVocabUsage, args.Error());
    }

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    constexpr ResourceType kType = ResourceType::Vocab;
    // The vocabulary always comes from resource number kParserVocabNumber, so the command takes no
    // number argument.
    auto blob = FindCurrent(ctx, game, kType, kParserVocabNumber);
    if (!blob) return kExitFailure;
    ParserVocab vocab;
    if (Result r = vocab.Load(*blob); !r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }

    if (auto word = args.Value("--lookup")) {
        std::optional<VocabWord> found = vocab.Lookup(*word);
        // A word that is not found fails the command, and --serialize is then not carried out.
        if (!found) {
            ctx.err << "\"" << *word << "\" not found!\n";
            return kExitFailure;
        }
        PrintWord(ctx.out, *found);
        ctx.out << "group " << found->group << ": " << vocab.WordsOf(found->group) << "\n";
    } else {
        for (const VocabWord& w : vocab.Words()) PrintWord(ctx.out, w);
    }

    if (auto file = args.Value("--serialize")) {
        ResourceBlob out;
        // The file is re-encoded from the loaded vocabulary and written after the listing; a
        // failure of either step gives one message naming the resource file and the target.
        Result r = MakeVocabBlob(vocab, out);
        if (r) r = WriteResourceFile(out, *file);
        if (!r) {
            ctx.err << "There was an error writing the resource "
                    << ResourceFileName(kType, kParserVocabNumber) << " to " << *file << "\n"
                    << r.Text() << "\n";
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace wf::cli
