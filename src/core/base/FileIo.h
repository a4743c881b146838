#pragma once
// File access shared by the readers and writers of game files: a buffered input file that
// tracks its own position (so a walk that seeks forward through a package rarely touches the
// disk), whole-file reads, atomic whole-file writes (temp file + rename), and file-name
// lookup that ignores case, so a game copied from a case-insensitive disk still opens.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/CaseFold.h"
#include "core/base/ResultCode.h"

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

    /// Opens a file for reading; fails with the system's code.
    ResultCode Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    /// Moves to an absolute position; positions past the end make the next read short.
    ResultCode Seek(std::uint64_t pos);
    std::uint64_t Position() const { return pos_; }
    /// The file's length in bytes.
    std::uint64_t Size() const { return size_; }

    /// Reads up to `n` bytes into `dst`; `got` is how many were read. A read error gives the
    /// system's code; reaching the end early is not an error here.
    ResultCode Read(std::uint8_t* dst, std::size_t n, std::size_t& got);
    /// Reads exactly `n` bytes or fails with kEndOfFile (or the system's read error).
    ResultCode ReadExact(std::uint8_t* dst, std::size_t n);

  private:
    ResultCode Fill(std::size_t wanted);
    ResultCode ReadAt(std::uint64_t at, std::uint8_t* dst, std::size_t n, std::size_t& got);

    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t pos_ = 0;       // logical position
    std::uint64_t bufStart_ = 0;  // file position of buf_[0]
    std::size_t bufLen_ = 0;      // valid bytes in buf_
    std::vector<std::uint8_t> buf_;
};

/// Reads a whole file into `out`; fails with the system's code.
ResultCode ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

/// Writes bytes to a new file beside `path` and renames it over `path`, so readers and a
/// crash see the old or the new file.
ResultCode WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Creates or truncates a file with the given bytes (no atomic replacement).
ResultCode WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Appends bytes to the end of an existing file, unless the file is already longer than
/// `maxSizeBefore` (then kFail). `sizeBefore` is the file's length before the append.
ResultCode AppendToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::uint64_t maxSizeBefore, std::uint64_t& sizeBefore);

/// Copies a file over another, replacing its contents.
ResultCode CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

/// Renames `from` over `to` in one step; fails with the system's code.
ResultCode ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// kOk when the file exists and may be written, kReadOnly when its owner-write permission
/// is off, the system's not-found code when it is missing.
ResultCode CheckWritable(const std::filesystem::path& path);

/// The entry of `folder` named `name` without regard to case: the exact name when it
/// exists, else the first case-insensitive match, else folder / name as given.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace wf
