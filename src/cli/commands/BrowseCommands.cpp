/*
 * Implements the classes and symbol commands, which both build a browse snapshot of a game's
 * scripts and print from it. classes prints each class as a tab-separated line or, with --tree,
 * the tree under each root. symbol reads one source file and builds the snapshot from its game
 * plus that file. It then reports what the word at a line and column resolves to. Errors met while
 * building the snapshot are printed on stderr but leave the exit status unchanged.
 */
#include <ostream>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/base/FileIo.h"
#include "core/browse/ClassBrowser.h"
#include "core/browse/SymbolResolver.h"
#include "core/script/compile/CompileResult.h"

namespace wf::cli {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    // Names are joined with single spaces and no leading one; an empty list gives an empty string.
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

std::vector<std::string> OwnProperties(const ClassDefinition& c) {
    std::vector<std::string> out;
    for (const auto& p : c.properties) out.push_back(p->name);
    return out;
}

std::vector<std::string> OwnMethods(const ClassDefinition& c) {
    std::vector<std::string> out;
    for (const auto& m : c.methods) out.push_back(m->name);
    return out;
}

void PrintErrors(CliContext& ctx, const BrowseSnapshot& s) {
    for (const CompileResult& e : s.Errors()) {
        ctx.err << e.file << ": " << FormatCompileResult(e) << "\n";
    }
}

// One class of the tree and, indented below it, its subclasses (instances left out).
void PrintTree(CliContext& ctx, const ClassNode& node, int depth) {
    ctx.out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.name;
    // A node with no definition is still printed, marked as such, and its subclasses still follow
    // below it.
    if (node.definition) {
        ctx.out << "  (script " << node.script->number << ")";
        const auto properties = OwnProperties(*node.definition);
        const auto methods = OwnMethods(*node.definition);
        if (!properties.empty()) ctx.out << "  properties: " << Joined(properties);
        if (!methods.empty()) ctx.out << "  methods: " << Joined(methods);
    } else {
        ctx.out << "  (not defined)";
    }
    ctx.out << "\n";
    for (const ClassNode* child : node.children) {
        // An instance is skipped together with everything below it.
        if (!child->IsInstance()) PrintTree(ctx, *child, depth + 1);
    }
}

}  // namespace

int RunClasses(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({"--tree", "--braces"});
    if (!args.Ok() || args.Positional().size() != 1) {
        return UsageError(ctx, "classes", kClassesUsage, args.Error());
    }
    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    // --braces reaches the snapshot through the game's browse inputs.
    auto s = BuildSnapshot(GameBrowseInputs(game.map, args.Flag("--braces")));
    PrintErrors(ctx, *s);
    if (args.Flag("--tree")) {
        for (std::size_t i = 0; i < s->RootCount(); ++i) {
            // A root that comes back null is skipped.
            if (const ClassNode* root = s->Root(i)) PrintTree(ctx, *root, 0);
        }
        return kExitOk;
    }
    for (const ClassDefinition* c : s->AllClasses()) {
        // The script column is -1 for a class with no script.
        ctx.out << c->name << "\t" << c->superclass << "\t" << (c->script ? c->script->number : -1)
                << "\t" << Joined(OwnProperties(*c)) << "\t" << Joined(OwnMethods(*c)) << "\n";
    }
    return kExitOk;
}

int RunSymbol(CliContext& ctx) {
    ArgList args(ctx.args, {"--game"});
    args.Allow({"--game", "--braces"});
    if (!args.Ok() || args.Positional().size() != 3) {
        return UsageError(ctx, "symbol", kSymbolUsage, args.Error());
    }
    const std::filesystem::path file = args.Positional()[0];
    const auto line = ParseNumber(args.Positional()[1]);
    const auto column = ParseNumber(args.Positional()[2]);
    // LINE must be 1 or more and is turned into a 0-based index below; COLUMN is passed on
    // unchanged.
    if (!line || *line < 1 || !column) {
        return UsageError(ctx, "symbol", kSymbolUsage, "LINE counts from 1, COLUMN from 0");
    }
    std::vector<std::uint8_t> bytes;
    // The source is read before the game is opened, so an unreadable file ends the command with
    // its read error.
    if (Result r = ReadWholeFile(file, bytes); !r) return ExitWith(ctx, r);
    const bool braces = args.Flag("--braces");

    // The game the file belongs to: --game, or the folder above the file's src folder.
    const std::filesystem::path gameFolder =
        args.Value("--game") ? std::filesystem::path(*args.Value("--game"))
                             : std::filesystem::absolute(file).parent_path().parent_path();
    CliGame game;
    BrowseInputs inputs;
    std::error_code ec;
    // A guessed folder is opened only when it holds a resource.map, while a --game folder is
    // always opened and ends the command when it cannot be.
    const bool inGame = std::filesystem::exists(FindNoCase(gameFolder, "resource.map"), ec);
    if (args.Value("--game") || inGame) {
        if (!OpenGameArg(ctx, gameFolder.string(), game)) return kExitFailure;
        inputs = GameBrowseInputs(game.map, braces);
    }
    // The file itself is always browsed, listed in the game or not.
    bool listed = false;
    for (const auto& script : inputs.scripts) {
        // Paths are compared by file identity, so a relative and an absolute path to the same file
        // match and the file is not added twice; a comparison error counts as no match.
        listed = listed || std::filesystem::equivalent(script, file, ec);
    }
    if (!listed) inputs.scripts.push_back(file);
    // With no game opened, the file's own folder serves as the source folder.
    if (inputs.sourceFolder.empty()) inputs.sourceFolder = file.parent_path();
    inputs.allowBraces = braces;
    auto s = BuildSnapshot(inputs);

    // The view borrows the bytes read above, so they must outlive the source and the lookup.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SourceText source{text, file, LanguageOfFile(file.filename().string()), braces};
    const int lineIndex = static_cast<int>(*line - 1);
    // The lookup is made at the end of the word that contains COLUMN on that line.
    const int end = WordEnd(LineOf(text, lineIndex), static_cast<int>(*column));
    const SymbolInfo info = ResolveSymbolAt(*s, source, lineIndex, end);
    if (!info.Found()) {
        ctx.err << "Nothing is known about the word there.\n";
        return kExitFailure;
    }
    ctx.out << info.tipText << "\n";
    if (info.HasDefinition()) {
        // The definition line is stored 0-based and printed 1-based.
        ctx.out << "Definition: " << info.definitionName << "  " << info.definitionFile.string()
                << ":" << info.definitionLine + 1 << "\n";
    }
    return kExitOk;
}

}  // namespace wf::cli
