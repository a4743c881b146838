/*
 * Checks a game's resource.map against its package files before anything is written, and surveys a
 * folder for a report on what it holds. Both functions decode the map into entries, open each
 * package once through a map of open files keyed by package number, and hand every entry to
 * EntryIsWhole, which reads the entry's resource header and works out how far the package must
 * reach. ReadIntactMap stops at the first fault with a message. SurveyGame goes on past faults and
 * counts them per package.
 */
#include "core/resources/GameCheck.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/base/ByteReader.h"
#include "core/base/FileIo.h"
#include "core/resources/GameFiles.h"
#include "core/resources/PackageFile.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

// Every failure of ReadIntactMap goes through here, so each message ends by saying no file was
// changed, and its code is always kInvalidData.
Result Damaged(std::string text) {
    return Result::Fail(kInvalidData, std::move(text) + " Nothing was written.");
}

// Whether an open package holds an entry's header and stored bytes whole; `end` receives the
// byte the entry needs the file to reach, `id` the header's id word.
bool EntryIsWhole(InFile& package, const ResourceMapEntry& e, std::uint64_t& end,
                  std::uint16_t* id = nullptr) {
    std::uint8_t header[kResourceHeaderSize];
    // Until the header has been read, `end` is the offset just past the header, so a package too
    // short for the header reports that length.
    end = std::uint64_t{e.Offset()} + kResourceHeaderSize;
    if (end > package.Size() || !package.Seek(e.Offset()) ||
        !package.ReadExact(header, sizeof header))
        return false;
    // The header is read as four words in order: the id, the stored size plus 4, the unpacked size
    // and the method.
    ByteReader r(header);
    const std::uint16_t headerId = r.Word();
    if (id != nullptr) *id = headerId;
    const std::uint16_t storedPlus4 = r.Word();
    const std::uint16_t unpacked = r.Word();
    const std::uint16_t method = r.Word();
    // For example, offset 100 with a stored word of 20 needs the file to reach byte 124; with
    // method 0 and an unpacked size of 30, the max below raises that to 138.
    end = std::uint64_t{e.Offset()} + 4 + storedPlus4;
    if (method == 0) end = std::max(end, std::uint64_t{e.Offset()} + 8 + unpacked);
    // A stored word below 4 cannot cover its own fields, so the entry counts as not whole even
    // when the file is long enough.
    return storedPlus4 >= 4 && end <= package.Size();
}

}  // namespace

Result ReadIntactMap(const std::filesystem::path& folder, std::span<const std::uint8_t> mapBytes,
                     std::vector<ResourceMapEntry>& entries) {
    // Cleared first, so the result never carries entries of an earlier call.
    entries.clear();
    bool terminated = false;
    std::size_t at = 0;
    // The loop stops at the first terminator, so bytes after it are neither decoded nor checked.
    for (; at + kMapEntrySize <= mapBytes.size(); at += kMapEntrySize) {
        const auto e = ResourceMapEntry::Decode(&mapBytes[at]);
        if (e.IsTerminator()) {
            terminated = true;
            break;
        }
        entries.push_back(e);
    }
    // A map with no terminator passes only when its length is a whole number of entries. An empty
    // map passes with no entries.
    if (!terminated && at != mapBytes.size()) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "resource.map is damaged: it ends part-way through an entry (%zu bytes is "
                      "not a whole number of %zu-byte entries).",
                      mapBytes.size(), kMapEntrySize);
        return Damaged(text);
    }

    // One open file per package number is kept for the whole loop, so each package file is opened
    // once however many entries name it.
    std::map<int, std::unique_ptr<InFile>> packages;
    for (const auto& e : entries) {
        auto& package = packages[e.Package()];
        if (!package) {
            package = std::make_unique<InFile>();
            // The first entry that names a missing package ends the check.
            if (!package->Open(PackageFilePath(folder, e.Package()))) {
                return Damaged(PackageFileName(e.Package()) +
                               " is missing, but resource.map lists " +
                               ResourceLabel(e.Type(), e.Number()) + " in it.");
            }
        }
        std::uint64_t end = 0;
        // The first entry whose header or stored bytes run past the end of its package fails, and
        // the message gives the byte it needs and the file's size.
        const bool whole = EntryIsWhole(*package, e, end);
        if (!whole) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "%s is shorter than resource.map says: %s at offset $%x needs %llu "
                          "bytes, the file has %llu.",
                          PackageFileName(e.Package()).c_str(),
                          ResourceLabel(e.Type(), e.Number()).c_str(), e.Offset(),
                          static_cast<unsigned long long>(end),
                          static_cast<unsigned long long>(package->Size()));
            return Damaged(text);
        }
    }
    return Result::Success();
}

GameSurvey SurveyGame(const std::filesystem::path& folder) {
    GameSurvey survey;
    const std::filesystem::path mapPath = MapFilePath(folder);
    std::error_code ec;
    survey.mapFound = std::filesystem::is_regular_file(mapPath, ec);
    // Without a map nothing else is filled in, so the counts stay 0 and `notAGame` stays empty.
    if (!survey.mapFound) return survey;
    std::vector<ResourceMapEntry> entries;
    // If the entries cannot be read, the survey returns with `mapFound` set and every count still
    // 0.
    if (!ReadMapEntries(mapPath, false, entries)) return survey;
    survey.entries = static_cast<int>(entries.size());
    // A map shorter than one entry is not a game's map: a size of 0 gets the "empty" message and
    // any other short size gets its byte count.
    if (const auto size = std::filesystem::file_size(mapPath, ec); !ec && size < kMapEntrySize) {
        survey.notAGame = size == 0 ? "resource.map is empty, so this folder holds no SCI0 game."
                                    : "resource.map is too short to be an SCI0 resource map (" +
                                          std::to_string(size) + " bytes).";
        return survey;
    }

    // A package whose open fails stays in this map as an unopened file. Later entries of that
    // package then do not retry the open, and each of them fails the IsOpen test below.
    std::map<int, std::unique_ptr<InFile>> packages;
    std::map<int, PackageDamage> damage;
    // Distinct (type, number, package) triples, so an entry listed twice in the same package adds
    // one to `resources` but two to `entries`.
    std::set<std::tuple<int, int, int>> keys;
    bool anyFound = false;  // an entry whose package holds its own resource header
    for (const auto& e : entries) {
        keys.insert({TypeIndex(e.Type()), e.Number(), e.Package()});
        auto& package = packages[e.Package()];
        if (!package) {
            package = std::make_unique<InFile>();
            if (!package->Open(PackageFilePath(folder, e.Package())))
                damage[e.Package()] = {e.Package(), true, 0};
        }
        std::uint64_t end = 0;
        std::uint16_t id = 0;
        const bool readable = package->IsOpen() && EntryIsWhole(*package, e, end, &id);
        // An entry counts as found only when its package is whole at the offset and the header's
        // id word equals the entry's id. Being whole alone is not enough.
        if (readable && id == e.id) anyFound = true;
        if (!readable) {
            PackageDamage& d = damage[e.Package()];
            d.package = e.Package();
            ++d.unreadable;
        }
        if (!readable) ++survey.unlisted;  // the lists skip it and show the rest
    }
    // The damage map is ordered by key, so `survey.damage` lists packages by ascending number.
    for (const auto& [number, d] : damage) survey.damage.push_back(d);
    survey.resources = static_cast<int>(keys.size());
    // A map of terminators alone has no entries, so it is never marked as not a game here.
    if (!entries.empty() && !anyFound) {
        survey.notAGame = "resource.map is not an SCI0 resource map: none of its " +
                          std::to_string(entries.size()) +
                          (entries.size() == 1 ? " entry" : " entries") +
                          " leads to a resource in the game's packages.";
    }
    return survey;
}

}  // namespace wf
