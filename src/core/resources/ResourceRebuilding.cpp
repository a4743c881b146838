// Rebuilding: the newest copy of every resource (types 0..11, numbers 0..999) is copied, with
// its stored bytes unchanged, into a fresh package 1 and a fresh map in the old map's order;
// both files are replaced together. Other packages stay on disk but nothing refers to them
// any more. A rebuild drops older copies on purpose, so before it writes it makes sure that
// the map lists every resource its packages hold: a damaged map must not cost the resources
// it lost.
#include <array>
#include <bitset>
#include <cstdio>
#include <set>

#include "core/base/ByteReader.h"
#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameCheck.h"
#include "core/resources/GameFiles.h"
#include "core/resources/MapEntry.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMapState.h"
#include "core/resources/ResourceWriteSteps.h"
#include "core/resources/WriteJournal.h"

namespace wf {
namespace {

constexpr int kRebuildPackage = 1;

using Seen = std::array<std::bitset<kMaxResourceNumber + 1>, kTrackedTypeCount>;

// Fails when a package holds a resource that no map entry lists.
Result CheckEveryResourceListed(const std::filesystem::path& folder,
                                const std::vector<ResourceMapEntry>& entries) {
    // Marks each tracked type and number that any entry names, in whatever package. Entries beyond
    // type 11 or number 999 are not marked, since they are neither checked nor rebuilt.
    Seen listed;
    // Package 1 is always scanned because the rebuild overwrites it even when no entry names it;
    // an unlisted resource there would be lost.
    std::set<int> packages = {kRebuildPackage};
    for (const auto& e : entries) {
        if (TypeIndex(e.Type()) < kTrackedTypeCount && e.Number() <= kMaxResourceNumber) {
            listed[TypeIndex(e.Type())][e.Number()] = true;
        }
        packages.insert(e.Package());
    }
    for (int p : packages) {
        std::vector<std::uint8_t> bytes;
        const auto path = PackageFilePath(folder, p);
        std::error_code ec;
        // A package file that does not exist holds nothing to lose, so it is skipped rather than
        // failing.
        if (!std::filesystem::exists(path, ec)) continue;
        if (Result r = ReadWholeFile(path, bytes); !r) return r;
        // Records follow one another; the walk stops at anything that is not a whole record.
        std::size_t at = 0;
        while (at + kResourceHeaderSize <= bytes.size()) {
            ByteReader header(
                std::span<const std::uint8_t>(bytes).subspan(at, kResourceHeaderSize));
            const std::uint16_t id = header.Word();
            const std::uint16_t storedPlus4 = header.Word();
            // A record takes 4 + storedPlus4 bytes from `at`: with storedPlus4 = 10 at offset 0,
            // the next record starts at 14.
            if (storedPlus4 < 4 || at + 4 + storedPlus4 > bytes.size()) break;
            // The id word keeps the type above the low 11 bits: id 0x0805 gives type 1, number 5.
            const int type = id >> kResourceNumberBits, number = id & kMaxStoredNumber;
            if (type < kTrackedTypeCount && number <= kMaxResourceNumber && !listed[type][number]) {
                char text[240];
                std::snprintf(text, sizeof text,
                              "%s holds %s at offset $%zx, which resource.map does not list; "
                              "the map may be damaged. Nothing was rebuilt.",
                              PackageFileName(p).c_str(),
                              ResourceLabel(TypeOfIndex(type), number).c_str(), at);
                return Result::Fail(kInvalidData, text);
            }
            at += 4 + storedPlus4;
        }
    }
    return Result::Success();
}

// Reads the game and builds the new package and map in memory.
Result BuildRebuild(const std::filesystem::path& folder, bool sci01,
                    std::vector<std::uint8_t>& newPackage, std::vector<std::uint8_t>& newMapBytes,
                    RebuildPlan& plan) {
    if (folder.empty()) return Result::Fail(kPathNotFound, "No game is open.");
    // Finishing an earlier write first makes the map and packages read here the ones that write
    // meant.
    if (Result r = FinishInterruptedWrite(folder); !r) return r;
    std::vector<std::uint8_t> mapBytes;
    std::vector<ResourceMapEntry> entries;
    Result r = ReadWholeFile(MapFilePath(folder), mapBytes);
    if (r) r = ReadIntactMap(folder, mapBytes, entries);
    // The whole check runs before anything is built, so a damaged map fails with nothing written.
    if (r) r = CheckEveryResourceListed(folder, entries);
    if (!r) return r;

    // Only the first entry of a type and number is copied; saving puts new entries in front, so
    // that entry is the current copy.
    Seen seen;
    std::vector<ResourceMapEntry> newMap;
    newPackage.clear();
    InFile package;
    int openPackage = -1;
    for (const auto& e : entries) {
        if (TypeIndex(e.Type()) >= kTrackedTypeCount || e.Number() > kMaxResourceNumber) continue;
        if (seen[TypeIndex(e.Type())][e.Number()]) continue;
        seen[TypeIndex(e.Type())][e.Number()] = true;

        Result r;
        // Consecutive entries in one package reuse the open file.
        if (e.Package() != openPackage) {
            // Cleared before opening so that a failed open is never taken for the old package
            // still being open.
            openPackage = -1;
            r = package.Open(PackageFilePath(folder, e.Package()));
            if (r) openPackage = e.Package();
        }
        ResourceBlob blob;
        if (r) r = package.Seek(e.Offset());
        if (r) r = ReadFromPackage(package, e.Package(), sci01, nullptr, blob);
        if (!r) {
            LogMessage("Failed to create resource while rebuilding resources: %s",
                       r.Text().c_str());
            return Result::Fail(r.code, "Unable to read " + ResourceLabel(e.Type(), e.Number()) +
                                            " from " + PackageFileName(e.Package()) + ": " +
                                            r.Text());
        }
        // Checked before appending, so every recorded offset is at most kMaxPackageOffset.
        if (newPackage.size() > kMaxPackageOffset) {
            return Result::Fail(kFail, "The resources do not fit in one package of 64 MB.");
        }
        ResourceMapEntry moved;
        moved.id = e.id;
        // Make is given a placeholder type and number; only its location is kept, while the type
        // and number come from the copied id.
        moved.location = ResourceMapEntry::Make(ResourceType::View, 0, kRebuildPackage,
                                                static_cast<std::uint32_t>(newPackage.size()))
                             .location;
        // The new map keeps the old map's order, with each resource at the place of its first
        // entry.
        newMap.push_back(moved);
        auto record = PackageRecord(blob);
        newPackage.insert(newPackage.end(), record.begin(), record.end());
    }
    newMapBytes = EncodeMap(newMap);
    plan.resources = static_cast<int>(newMap.size());
    plan.package = kRebuildPackage;
    plan.packageBytes = newPackage.size();
    return Result::Success();
}

// Puts a comma before every third digit from the right: 1234567 gives "1,234,567".
std::string Grouped(std::uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Resources(int n) {
    // 1 gives "1 resource"; 0 and 2 give "0 resources" and "2 resources".
    return Grouped(static_cast<std::uint64_t>(n)) + (n == 1 ? " resource" : " resources");
}

}  // namespace

std::string RebuildQuestion(const RebuildPlan& plan) {
    return "Rebuild resources: copy the newest copy of each of the " + Resources(plan.resources) +
           " into a new " + PackageFileName(plan.package) +
           " and a new resource.map? Older copies are dropped, and other packages are no longer "
           "used.";
}

std::string RebuildSummary(const RebuildPlan& plan) {
    return "Rebuilt resources: " + Resources(plan.resources) + " in " +
           PackageFileName(plan.package) + " (" + Grouped(plan.packageBytes) + " bytes).";
}

std::string RebuildFailureMessage(const Result& result) {
    char head[80];
    // The code is printed in hex with no prefix.
    std::snprintf(head, sizeof head, "An error occured while rebuilding resources: %x\n",
                  static_cast<unsigned>(result.code));
    return head + result.Text();
}

// Runs the whole build to count what a rebuild would copy, then discards the bytes; it writes
// nothing.
Valued<RebuildPlan> ResourceMap::PlanRebuild() {
    Valued<RebuildPlan> out;
    std::vector<std::uint8_t> package, map;
    out.result = BuildRebuild(impl_->folder, impl_->sci01, package, map, out.value);
    return out;
}

Result ResourceMap::Rebuild(RebuildPlan* done) {
    const auto& folder = impl_->folder;
    std::vector<std::uint8_t> newPackage, newMap;
    RebuildPlan plan;
    // Builds again from disk rather than reusing a plan, so what is written matches the files as
    // they are now.
    Result r = BuildRebuild(folder, impl_->sci01, newPackage, newMap, plan);
    std::filesystem::path mapPath, packagePath;
    if (r) {
        mapPath = MapFilePath(folder);
        packagePath = PackageFilePath(folder, kRebuildPackage);
        // Replacing a read-only file would go around its protection.
        r = CheckWritable(mapPath);
        std::error_code ec;
        // A missing package 1 is created by the replacement, so only an existing one needs
        // checking.
        if (r && std::filesystem::exists(packagePath, ec)) r = CheckWritable(packagePath);
    }
    if (r) {
        FileReplacement replacement(folder);
        // The package is staged before the map. If either staging fails, nothing is committed and
        // the replacement removes what it staged.
        r = replacement.Stage(packagePath, newPackage);
        if (r) r = replacement.Stage(mapPath, newMap);
        if (r) r = replacement.Commit();
    }
    if (!r) return Result::Fail(r.code, RebuildFailureMessage(r));
    LogMessage("%s", RebuildSummary(plan).c_str());
    if (done) *done = plan;
    // Listeners reload the whole map, because every entry's package and offset has changed.
    impl_->Notify([](ResourceListener& l) { l.OnMapReloaded(); });
    return Result::Success();
}

}  // namespace wf
