#include "core/resources/WriteJournal.h"

#include <cstdio>
#include <sstream>

#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameFiles.h"

namespace wf {
namespace {

constexpr const char* kJournalHeader = "wrenfield-journal 1";
constexpr const char* kJournalEnd = "end";

// FNV-1a over the bytes: tells a complete staged file from a partly written one.
std::uint64_t Hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// True when the file exists and holds exactly the bytes of the given size and hash.
bool Holds(const std::filesystem::path& path, std::uint64_t size, std::uint64_t hash) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != size)
        return false;
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(path, bytes).ok() && bytes.size() == size && Hash(bytes) == hash;
}

// Only the game's own resource files may be named by a journal, so a damaged or planted
// journal cannot rename anything else.
bool IsResourceFileName(const std::string& name) {
    if (EqualsNoCase(name, "resource.map")) return true;
    if (name.size() != 12 || !EqualsNoCase(name.substr(0, 9), "resource.")) return false;
    for (std::size_t i = 9; i < 12; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

struct JournalLine {
    std::string live;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
};

// Parses a journal's text; false when it is incomplete or names anything but resource files.
bool ParseJournal(const std::string& text, std::vector<JournalLine>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeader) return false;
    while (std::getline(in, line)) {
        if (line == kJournalEnd) return !out.empty();
        std::istringstream fields(line);
        std::string staging;
        JournalLine entry;
        if (!(fields >> staging >> entry.live >> entry.size >> std::hex >> entry.hash))
            return false;
        if (!IsResourceFileName(entry.live) || staging != entry.live + ".bak") return false;
        out.push_back(entry);
    }
    return false;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

FileReplacement::FileReplacement(std::filesystem::path folder) : folder_(std::move(folder)) {}

FileReplacement::~FileReplacement() {
    if (committed_) return;
    for (const auto& s : staged_)
        (void)RemoveFile(s.staging);  // left-overs; the next open removes them
}

Result FileReplacement::Stage(const std::filesystem::path& live,
                              std::span<const std::uint8_t> bytes) {
    Staged s{live, StagingPath(live), bytes.size(), Hash(bytes)};
    Result r = WriteSyncedFile(s.staging, bytes, live);
    if (!r) {
        (void)RemoveFile(s.staging);  // the failure to stage is the one to report
        return r;
    }
    staged_.push_back(std::move(s));
    return Result::Success();
}

Result FileReplacement::Commit() {
    if (staged_.empty()) return Result::Success();
    std::string text = std::string(kJournalHeader) + "\n";
    for (const auto& s : staged_) {
        char line[64];
        std::snprintf(line, sizeof line, " %llu %llx\n", static_cast<unsigned long long>(s.size),
                      static_cast<unsigned long long>(s.hash));
        text += s.staging.filename().string() + " " + s.live.filename().string() + line;
    }
    text += std::string(kJournalEnd) + "\n";
    const auto journal = folder_ / kJournalFileName;
    Result r = WriteSyncedFile(
        journal, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (r) r = SyncFolder(folder_);
    if (!r) {
        // Nothing was renamed yet: the live files are the good copies.
        (void)RemoveFile(journal);
        return r;
    }
    committed_ = true;
    for (const auto& s : staged_) {
        r = ReplaceFile(s.staging, s.live);
        if (!r) break;
    }
    if (r) r = SyncFolder(folder_);
    if (r) {
        // The renames are done; a journal left behind is removed by the next open.
        if (RemoveFile(journal)) (void)SyncFolder(folder_);
        return Result::Success();
    }
    // A rename failed part-way: try once more to finish from the journal.
    std::string done;
    if (RecoverInterruptedWrite(folder_, done)) return Result::Success();
    return Result::Fail(r.code, r.Text() +
                                    "\nThe game's files were left part-way through the write; "
                                    "it will be finished the next time the game is opened.");
}

bool HasInterruptedWrite(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::exists(folder / kJournalFileName, ec);
}

Result RecoverInterruptedWrite(const std::filesystem::path& folder, std::string& done) {
    done.clear();
    if (!HasInterruptedWrite(folder)) return Result::Success();
    const auto journal = folder / kJournalFileName;
    std::vector<std::uint8_t> bytes;
    Result r = ReadWholeFile(journal, bytes);
    if (!r) return r;
    std::vector<JournalLine> lines;
    if (!ParseJournal(std::string(bytes.begin(), bytes.end()), lines)) {
        // The journal is written and synced before the first rename, so an incomplete one
        // means no live file was touched.
        r = RemoveFile(journal);
        if (!r) return r;
        done = "Removed the journal of a write that did not start; the game is as it was.";
        LogMessage("%s", done.c_str());
        return Result::Success();
    }

    bool allReady = true, anyReplaced = false;
    std::vector<bool> staged(lines.size());
    std::vector<std::string> incomplete, replaced;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto live = folder / lines[i].live;
        staged[i] = Holds(StagingPath(live), lines[i].size, lines[i].hash);
        const bool liveDone = Holds(live, lines[i].size, lines[i].hash);
        if (!staged[i] && !liveDone) {
            allReady = false;
            incomplete.push_back(lines[i].live + ".bak");
        }
        if (liveDone && !staged[i]) {
            anyReplaced = true;
            replaced.push_back(lines[i].live);
        }
    }

    std::vector<std::string> names;
    if (allReady) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto live = folder / lines[i].live;
            if (staged[i]) {
                if (r = ReplaceFile(StagingPath(live), live); !r) return r;
            }
            names.push_back(lines[i].live);
        }
        done = "Finished an interrupted write: replaced " + JoinNames(names) + ".";
    } else if (!anyReplaced) {
        for (const auto& l : lines) {
            if (r = RemoveFile(StagingPath(folder / l.live)); !r) return r;
        }
        done = "Undid an interrupted write (" + JoinNames(incomplete) +
               " was incomplete); the game is as it was before it.";
    } else {
        return Result::Fail(kFail, "An interrupted write can be neither finished nor undone: " +
                                       JoinNames(incomplete) + " is incomplete and " +
                                       JoinNames(replaced) +
                                       " was already replaced. Its files and " + kJournalFileName +
                                       " are left in the game folder.");
    }
    if (r = SyncFolder(folder); !r) return r;
    if (r = RemoveFile(journal); !r) return r;
    (void)SyncFolder(folder);  // the journal is gone; a later open finds nothing to do either way
    LogMessage("%s", done.c_str());
    return Result::Success();
}

}  // namespace wf
