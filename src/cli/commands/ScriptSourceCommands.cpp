/*
 * Holds two commands on script source files: parse reads a file and writes it out in Lisp or C++
 * syntax, and convert turns a file into a new file. Both take --braces for the brace grammar
 * variant. Both report a located parse error (line above 0) as its output-pane line and any other
 * failure as its result text.
 */
#include <optional>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/script/read/SourceConversion.h"

namespace wf::cli {

int RunParse(CliContext& ctx) {
    ArgList args(ctx.args, {"--as"});
    args.Allow({"--as", "--braces"});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "parse", kParseUsage, args.Error());
    }
    std::optional<SourceSyntax> as;
    // --as is optional; without it the output keeps the syntax of the language the file was read
    // in, and any value other than lisp or cpp is a usage error.
    if (auto value = args.Value("--as")) {
        if (*value == "lisp") {
            as = SourceSyntax::Lisp;
        } else if (*value == "cpp") {
            as = SourceSyntax::Cpp;
        } else {
            return UsageError(ctx, "parse", kParseUsage, "--as takes lisp or cpp");
        }
    }
    const std::string& file = args.Positional()[0];
    ParsedSourceFile parsed = ParseSourceFile(file, args.Flag("--braces"));
    if (!parsed.result.ok()) {
        // A parse failure is the output pane's line; any other failure is told in words.
        ctx.err << (parsed.error.line > 0 ? parsed.error.OutputLine() : parsed.result.Text())
                << "\n";
        return kExitFailure;
    }
    const SourceSyntax syntax = as.value_or(SyntaxOf(parsed.script->language));
    ctx.out << WriteSource(*parsed.script, syntax);
    return kExitOk;
}

int RunConvert(CliContext& ctx) {
    ArgList args(ctx.args, {"-o"});
    args.Allow({"-o", "--braces"});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "convert", kConvertUsage, args.Error());
    }
    const std::filesystem::path in = args.Positional()[0];
    // Without -o the output path is derived from the input path, so the converted file lands next
    // to the source under the name ConvertedScriptPath gives it.
    const std::filesystem::path out =
        args.Value("-o") ? std::filesystem::path(*args.Value("-o")) : ConvertedScriptPath(in);
    ParseError error;
    Result r = ConvertScriptFile(in, out, args.Flag("--braces"), &error);
    if (!r.ok()) {
        ctx.err << (error.line > 0 ? error.OutputLine() : r.Text()) << "\n";
        return kExitFailure;
    }
    ctx.out << "Converted " << in.string() << " to " << out.string() << "\n";
    return kExitOk;
}

}  // namespace wf::cli
