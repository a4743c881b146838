/*
 * Shows one compiled script of a game as either a summary or a disassembly, chosen by exactly one
 * of --summary and --disasm. The disassembly also needs the script-name table and the object file
 * names. It uses the parser vocabulary when that loads.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/script/read/CompiledScript.h"
#include "core/script/read/ObjectFileNames.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/ScriptSummary.h"
#include "core/script/read/TableScriptNames.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::cli {

int RunScript(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({"--summary", "--disasm"});
    // Comparing the two flags rejects both the case where both are given and the case where
    // neither is.
    if (!args.Ok() || args.Positional().size() != 2 ||
        args.Flag("--summary") == args.Flag("--disasm")) {
        return UsageError(ctx, "script", kScriptUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    std::optional<int> number = ParseNumberArg(ctx, args.Positional()[1]);
    if (!number) return kExitFailure;

    Valued<CompiledScript> script = LoadCompiledScript(game.map, *number);
    if (!script) {
        ctx.err << "Unable to load script.\n" << script.result.Text() << "\n";
        return kExitFailure;
    }
    // The summary path returns before the name table is read, so a game whose name table fails to
    // load can still be summarised.
    if (args.Flag("--summary")) {
        ctx.out << ScriptSummary(script.value);
        return kExitOk;
    }
    Valued<TableScriptNames> names = LoadScriptNames(game.map);
    if (!names) {
        ctx.err << names.result.Text() << "\n";
        return kExitFailure;
    }
    ObjectFileNames programs(game.map.Game());
    // Without a readable vocabulary the said strings are listed without their words.
    Valued<ParserVocab> vocab = LoadParserVocab(game.map);
    ctx.out << DisassembleScript(script.value, names.value, &programs, vocab ? &*vocab : nullptr);
    return kExitOk;
}

}  // namespace wf::cli
