#include <filesystem>
#include <ostream>

#include "ArgList.h"
#include "commands/Commands.h"
#include "commands/ResourceFileOutput.h"
#include "resources/ResourceMap.h"
#include "vocab/VocabResourceIo.h"

namespace wf::cli {

int RunText(CliContext& ctx) {
    ArgList args(ctx.args, {"--serialize"});
    args.Allow({"--serialize"});
    if (!args.Ok() || args.Positional().size() != 2) {
        ctx.err << "wrenfield-cli text: " << (args.Ok() ? "expected GAME NUMBER" : args.Error())
                << "\n";
        return kExitUsage;
    }
    const std::string& game = args.Positional()[0];
    std::optional<long> number = ParseNumber(args.Positional()[1]);
    if (!number || *number > kMaxResourceNumber) {
        ctx.err << "wrenfield-cli text: NUMBER must be 0.." << kMaxResourceNumber << "\n";
        return kExitUsage;
    }
    if (!std::filesystem::is_directory(game)) {
        ctx.err << "wrenfield-cli: " << game << " is not a folder\n";
        return kExitFailure;
    }
    ResourceMap map;
    map.SetSci01Compat(ctx.global.sci01);
    map.SetFolder(game);
    std::optional<TextResource> text = LoadTextResource(map, static_cast<int>(*number));
    if (!text) {
        ctx.err << "wrenfield-cli: text." << *number << " not found in " << game << "\n";
        return kExitFailure;
    }
    for (std::size_t i = 0; i < text->strings.size(); ++i) {
        ctx.out << i << ": " << EscapeForDisplay(text->strings[i]) << "\n";
    }
    if (auto file = args.Value("--serialize")) {
        ResourceBlob blob;
        if (ResultCode rc = MakeTextBlob(*text, blob); Failed(rc)) {
            ctx.err << "wrenfield-cli: couldn't serialise text." << *number << ": "
                    << ResultMessage(rc) << "\n";
            return kExitFailure;
        }
        return SerializeTo(*file, blob, ctx.err);
    }
    return kExitOk;
}

}  // namespace wf::cli
