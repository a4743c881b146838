/*
 * Reads a resource file from disk and saves it into the game's resource map. The number comes from
 * --number or from the file's extension, and the package defaults to 1.
 */
#include <filesystem>
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/ResourceFile.h"

namespace wf::cli {

int RunImport(CliContext& ctx) {
    ArgList args(ctx.args, {"--number", "--package"});
    args.Allow({"--number", "--package"});
    if (!args.Ok() || args.Positional().size() != 2) {
        return UsageError(ctx, "import", kImportUsage, args.Error());
    }
    const std::filesystem::path file = args.Positional()[1];
    // The number comes from the file's extension (view.005) unless given.
    std::string numberText = args.Value("--number").value_or("");
    if (numberText.empty()) {
        std::string ext = file.extension().string();
        // For example, "view.005" has the extension ".005", so substr(1) gives "005". A file with
        // no extension hands "-1" to the number parser.
        numberText = ext.empty() ? "-1" : ext.substr(1);
    }
    // The number is checked before the package, as the save dialog does.
    auto number = ParseNumberArg(ctx, numberText);
    if (!number) return kExitFailure;
    // Without --package the text "1" is parsed, so the default goes through the same checks as a
    // given value.
    auto package = ParsePackageArg(ctx, args.Value("--package").value_or("1"));
    if (!package) return kExitFailure;

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    ResourceBlob blob;
    if (Result r = ReadResourceFile(file, *package, *number, blob); !r) {
        ctx.err << r.Text() << "\n";
        return kExitFailure;
    }
    return ExitWith(ctx, game.map.Save(blob));
}

}  // namespace wf::cli
