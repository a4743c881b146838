#pragma once
// Writes that replace several files of a game at once (a package and resource.map) are atomic
// as a whole, the way a database commits: every new file is staged completely beside its live
// file (".bak") and synced, the renames are recorded in a journal file in the game folder and
// synced, the renames are made, and the journal is removed. A journal found when a game is
// opened means a write was interrupted: its renames are finished when every staged file is
// complete, or undone when no live file was replaced yet, before anything is read. Staged
// files are removed only once they are no longer the only good copy.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"

namespace wf {

/// The journal's file name in a game folder.
inline constexpr const char* kJournalFileName = "resource.journal";

/// New contents for several files of one game folder, replaced together.
class FileReplacement {
  public:
    explicit FileReplacement(std::filesystem::path folder);
    /// Removes the staged files of a replacement that was never committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Writes `bytes` as the staged copy of `live` (its name + ".bak"), with the live file's
    /// permission bits, and syncs it.
    Result Stage(const std::filesystem::path& live, std::span<const std::uint8_t> bytes);
    /// Records the renames in the journal, renames every staged file over its live file in
    /// the order staged, and removes the journal. A failure before the journal is complete
    /// leaves every live file as it was; one after it is finished by the next open.
    Result Commit();

  private:
    struct Staged {
        std::filesystem::path live;
        std::filesystem::path staging;
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };
    std::filesystem::path folder_;
    std::vector<Staged> staged_;
    bool committed_ = false;
};

/// True when the folder holds a journal of an interrupted write.
bool HasInterruptedWrite(const std::filesystem::path& folder);

/// Finishes, or undoes, a write that was interrupted; `done` tells what was done in words
/// (empty when there was nothing to do) and is also logged. Fails, leaving every file where it
/// is, when the write can be neither finished nor undone.
Result RecoverInterruptedWrite(const std::filesystem::path& folder, std::string& done);

}  // namespace wf
