/*
 * Turns a game command's words into an opened resource map, a resource type, number or package,
 * and a found resource blob. Each problem is printed on the context's error stream, and the caller
 * gets false or an empty optional so it can stop. OpenGameArg must fill the CliGame before
 * FindCurrent or any other map call uses it. ExitWith and UsageError turn a Result or a bad
 * argument list into the process exit status.
 */
#include "cli/GameArgs.h"

#include <filesystem>

#include "cli/ArgList.h"
#include "core/base/FileIo.h"
#include "core/resources/ResourceType.h"
#include "core/resources/SaveChecks.h"

namespace wf::cli {

bool OpenGameArg(CliContext& ctx, const std::string& arg, CliGame& game) {
    std::filesystem::path path = arg;
    std::error_code ec;
    // Both tests take the error code, so a path that cannot be examined counts as neither file nor
    // folder and reaches the "no game folder" message.
    if (std::filesystem::is_regular_file(path, ec)) {
        // Only the map file itself may be named; for example "demo/RESOURCE.MAP" opens the folder
        // "demo", while "demo/game.ini" is refused.
        if (!EqualsNoCase(path.filename().string(), "resource.map")) {
            ctx.err << "SCI game resources must be called resource.map\n";
            return false;
        }
        path = path.parent_path();
        // A bare "resource.map" has an empty parent path, so the current folder is used instead.
        if (path.empty()) path = ".";
    } else if (!std::filesystem::is_directory(path, ec)) {
        ctx.err << "wrenfield-cli: no game folder at " << arg << "\n";
        return false;
    }
    // A write a crash interrupted is finished before anything is read; when it can be neither
    // finished nor undone the commands still read, and every write refuses.
    if (Result r = game.map.SetFolder(path); !r) ctx.err << r.Text() << "\n";
    game.map.SetSci01Compat(ctx.global.sci01);
    return true;
}

std::optional<ResourceType> ParseTypeArg(CliContext& ctx, const std::string& arg) {
    // A type name is tried before a number, so "3" is read through TypeOfIndex and a negative
    // number or one above kMaxStoredType is refused.
    if (auto type = TypeFromLowerName(arg)) return type;
    auto n = ParseNumber(arg);
    if (n && *n >= 0 && *n <= kMaxStoredType) return TypeOfIndex(static_cast<int>(*n));
    ctx.err << "wrenfield-cli: unknown resource type '" << arg << "'\n";
    return std::nullopt;
}

std::optional<int> ParseNumberArg(CliContext& ctx, const std::string& arg) {
    auto n = ParseNumber(arg);
    if (n && *n >= 0 && *n <= kMaxResourceNumber) return static_cast<int>(*n);
    ctx.err << kBadResourceNumberMessage << "\n";
    return std::nullopt;
}

int ExitWith(CliContext& ctx, const Result& result) {
    if (result) return kExitOk;
    ctx.err << result.Text() << "\n";
    return kExitFailure;
}

int UsageError(CliContext& ctx, const char* name, const char* usage, const std::string& problem) {
    if (!problem.empty()) ctx.err << "wrenfield-cli " << name << ": " << problem << "\n";
    ctx.err << "usage: wrenfield-cli " << name << " " << usage << "\n";
    return kExitUsage;
}

}  // namespace wf::cli

namespace wf::cli {

std::optional<ResourceBlob> FindCurrent(CliContext& ctx, CliGame& game, ResourceType type,
                                        int number, std::optional<int> package) {
    // The result starts as kNotFound, so a package search that matches no entry ends in "Resource
    // not found." rather than an error text.
    Valued<ResourceBlob> found = Result::Fail(kNotFound);
    if (!package) {
        found = game.map.Load(type, number);
    } else {
        std::unique_ptr<ResourceEnumerator> walk;
        // The walk is limited to entries of this one type by the type mask.
        if (Result r = game.map.Enumerate(walk, nullptr, TypeMaskBit(type)); !r) {
            found = r;
        } else {
            ResourceBlob blob;
            while (walk->Next(blob, number)) {
                // The first entry in the asked package is taken and any later one is ignored.
                if (blob.package == *package) {
                    found = std::move(blob);
                    break;
                }
            }
        }
    }
    if (found) return std::move(found.value);
    // Only kNotFound gets the short message; every other failure prints the result's own text.
    if (found.result.code == kNotFound) {
        ctx.err << "Resource not found.\n";
    } else {
        ctx.err << found.result.Text() << "\n";
    }
    return std::nullopt;
}

std::optional<int> ParsePackageArg(CliContext& ctx, const std::string& arg) {
    auto n = ParseNumber(arg);
    // CheckSaveChoice alone decides which package numbers pass.
    if (n && CheckSaveChoice(0, *n)) return static_cast<int>(*n);
    ctx.err << kBadPackageNumberMessage << "\n";
    return std::nullopt;
}

}  // namespace wf::cli
