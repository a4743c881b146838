#pragma once
// File access shared by the readers and writers of game files: a buffered input file that
// tracks its own position (so a walk that seeks forward through a package rarely touches the
// disk), whole-file reads, synced and atomic whole-file writes (temp file, sync, rename), and
// file-name lookup that ignores case, so a game copied from a case-insensitive disk still
// opens.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/CaseFold.h"
#include "core/base/Result.h"

namespace wf {

/// A read-only file with its own read window. Reads never go past the end of the file. A miss
/// reads one window around the position: forward from it, or, when the reads are walking
/// backwards through the file (as a map whose newest entries come first does), mostly behind
/// it, so a walk in either direction reads each part of the file about once. Reads larger
/// than the window go straight to the destination.
class InFile {
  public:
    /// Size of the read window.
    static constexpr std::size_t kWindow = 64 * 1024;

    InFile() = default;
    ~InFile();
    InFile(const InFile&) = delete;
    InFile& operator=(const InFile&) = delete;

    /// Opens a file for reading; fails with the system's code and text and the file's name.
    Result Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    /// Moves to an absolute position; positions past the end make the next read short.
    Result Seek(std::uint64_t pos);
    std::uint64_t Position() const { return pos_; }
    /// The file's length in bytes.
    std::uint64_t Size() const { return size_; }

    /// Reads up to `n` bytes into `dst`; `got` is how many were read. A read error gives the
    /// system's code and text; reaching the end early is not an error here.
    Result Read(std::uint8_t* dst, std::size_t n, std::size_t& got);
    /// Reads exactly `n` bytes or fails with kEndOfFile (or the system's read error).
    Result ReadExact(std::uint8_t* dst, std::size_t n);

  private:
    ResultCode Fill(std::size_t wanted);
    ResultCode ReadAt(std::uint64_t at, std::uint8_t* dst, std::size_t n, std::size_t& got);

    // Words a failed read of this file.
    Result ReadFailure(ResultCode rc) const;

    std::FILE* file_ = nullptr;
    std::string name_;  // the file's name, for messages
    std::uint64_t size_ = 0;
    std::uint64_t pos_ = 0;       // logical position
    std::uint64_t bufStart_ = 0;  // file position of buf_[0]
    std::size_t bufLen_ = 0;      // valid bytes in buf_
    std::vector<std::uint8_t> buf_;
};

/// Reads a whole file into `out`; fails with the system's code and the file's name.
Result ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

/// Writes bytes to a new file beside `path`, syncs it, gives it the permission bits of the
/// file it replaces and renames it over `path`, so readers and a crash see the old or the new
/// file, never a part of one.
Result WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Creates or truncates a file with the given bytes (no sync, no atomic replacement).
Result WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Creates or truncates a file with the given bytes, gives it the permission bits of
/// `permissionsFrom` when that file exists, and syncs it to the disk: a staged file that is
/// complete before anything is renamed over a live file.
Result WriteSyncedFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path& permissionsFrom = {});

/// Renames `from` over `to` in one step; fails with the system's code.
Result ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Removes a file; a file that is already gone is not a failure.
Result RemoveFile(const std::filesystem::path& path);

/// Syncs a folder, so the renames and removals made in it survive a power cut.
Result SyncFolder(const std::filesystem::path& folder);

/// Succeeds when the file exists and may be written; kReadOnly when its owner-write
/// permission is off, the system's not-found code when it is missing (each with the name).
Result CheckWritable(const std::filesystem::path& path);

/// A test seam in front of every step that changes a file (write, sync, permissions, rename,
/// remove): the hook sees the step's name and file and may fail it, so tests can make each
/// step of an operation fail, or stop there as a crash would. Unset outside tests.
using WriteStepHook =
    std::function<Result(std::string_view step, const std::filesystem::path& path)>;
/// Installs (or, with an empty function, removes) the write-step hook.
void SetWriteStepHook(WriteStepHook hook);

/// The entry of `folder` named `name` without regard to case: the exact name when it
/// exists, else the first case-insensitive match, else folder / name as given.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace wf
