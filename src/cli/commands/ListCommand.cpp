/*
 * Prints one tab-separated row per resource copy of the chosen types, or of all types when none
 * are named. Each row holds type, number, name, unpacked size, package, compression and "Unused"
 * for copies that are not current. The rows are built into one string and written at once. They
 * are printed even when listing stopped partway, and the error follows.
 */
#include <cstdio>
#include <ostream>
#include <set>
#include <tuple>

#include "cli/ArgList.h"
#include "cli/GameArgs.h"
#include "cli/commands/Commands.h"
#include "core/resources/ResourceSize.h"

namespace wf::cli {
namespace {

std::string TypeColumn(ResourceType type) {
    const char* name = TypeLowerName(type);
    // An empty type name falls back to the numeric type index.
    return name[0] ? name : std::to_string(TypeIndex(type));
}

}  // namespace

int RunList(CliContext& ctx) {
    ArgList args(ctx.args, {});
    args.Allow({});
    if (!args.Ok() || args.Positional().empty()) {
        return UsageError(ctx, "list", kListUsage, args.Error());
    }
    std::uint32_t mask = 0;
    // Positional 0 is the game. Every later positional is a type whose bit is added to the mask.
    for (std::size_t i = 1; i < args.Positional().size(); ++i) {
        auto type = ParseTypeArg(ctx, args.Positional()[i]);
        if (!type) return UsageError(ctx, "list", kListUsage);
        mask |= TypeMaskBit(*type);
    }
    if (mask == 0) mask = kAllTypesMask;

    CliGame game;
    if (!OpenGameArg(ctx, args.Positional()[0], game)) return kExitFailure;
    std::unique_ptr<ResourceEnumerator> check;
    // A first enumeration is opened and dropped before listing. If it fails, the command ends with
    // that result.
    if (Result r = game.map.Enumerate(check, nullptr, 0, true); !r) return ExitWith(ctx, r);
    check.reset();

    std::vector<ResourceBlob> blobs;
    RecencyTracker tracker;
    const Result listed = game.map.List(mask, blobs, &tracker, false);
    std::string out;
    // Reserves about 48 characters per row to cut down on regrowth while rows are appended.
    out.reserve(blobs.size() * 48);
    char number[16], package[16];
    // Copies come in map order; of several copies with the current bytes only the first is
    // the current one.
    std::set<std::tuple<int, int, int>> shownCurrent;
    for (const auto& b : blobs) {
        // The short-circuit means only copies the tracker calls current reach insert(). A later
        // copy with the same type, number and package finds its key taken and is marked Unused.
        const bool current = tracker.IsCurrent(b) &&
                             shownCurrent.insert({TypeIndex(b.type), b.number, b.package}).second;
        // The numbers are zero-padded to three digits, so 5 prints as "005".
        std::snprintf(number, sizeof number, "%03d", b.number);
        std::snprintf(package, sizeof package, "%03d", b.package);
        out += TypeColumn(b.type) + "\t" + number + "\t" + b.name + "\t" +
               FormatResourceSize(b.unpackedSize) + "\t" + package + "\t" +
               game.map.CompressionNameOf(b) + "\t" + (current ? "" : "Unused") + "\n";
    }
    ctx.out << out;
    // Rows read before a failure have already been printed above the error.
    if (!listed) {
        ctx.err << "Failed to read resource entry: " << ResultHex(listed.code) << "\n"
                << listed.Text() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace wf::cli
