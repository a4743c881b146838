/*
 * Wraps C stdio and std::filesystem for the game-file readers and writers. InFile keeps its own 64
 * KiB window and logical position, so Seek costs nothing and Read either copies from the window,
 * refills it, or reads large requests straight into the caller's buffer. Each step that changes a
 * file first goes through Step, which lets an installed WriteStepHook fail it before it happens.
 * WriteFileAtomic chains the pieces: WriteSyncedFile into a sibling .tmp file, ReplaceFile over
 * the target, then SyncFolder.
 */
#include "core/base/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/base/FileSync.h"

namespace wf {
namespace {

// Turns a std::error_code into a ResultCode by passing its value through the errno mapping; an
// empty code gives kOk.
ResultCode FromErrorCode(const std::error_code& ec) {
    return ec ? ResultFromErrno(ec.value()) : kOk;
}

std::string Name(const std::filesystem::path& path) {
    return path.filename().string();
}

// A function-local static, so SetWriteStepHook and Step share one object that exists from its
// first use.
WriteStepHook& StepHook() {
    static WriteStepHook hook;
    return hook;
}

// Asks the test seam whether a step that changes `path` may go ahead.
Result Step(std::string_view step, const std::filesystem::path& path) {
    const WriteStepHook& hook = StepHook();
    return hook ? hook(step, path) : Result::Success();
}

// Gives `to` the permission bits of `from`, so a replaced file keeps them.
Result CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    const auto st = std::filesystem::status(from, ec);
    if (ec || !std::filesystem::exists(st)) return Result::Success();  // a new file: the defaults
    if (Result r = Step("permissions", to); !r) return r;
    std::filesystem::permissions(to, st.permissions(), std::filesystem::perm_options::replace, ec);
    if (ec) return Result::FromErrno(ec.value(), "Unable to set the permissions of " + Name(to));
    return Result::Success();
}

}  // namespace

InFile::~InFile() {
    Close();
}

// Closes any file already open, so one InFile can be reopened; a failed Open leaves it closed.
Result InFile::Open(const std::filesystem::path& path) {
    Close();
    // A folder opens as a stream on this system, with a size that is no size at all.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return Result::FromErrno(EISDIR, "Unable to open " + Name(path));
    }
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Result::FromErrno(errno ? errno : ENOENT, "Unable to open " + Name(path));
    std::setvbuf(f, nullptr, _IONBF, 0);  // this class buffers itself
    // The size is measured once here by seeking to the end; Read never goes past it, even if the
    // file grows later.
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) != 0 || (end = std::ftell(f)) < 0) {
        int err = errno;
        std::fclose(f);
        return Result::FromErrno(err ? err : EIO, "Unable to read " + Name(path));
    }
    file_ = f;
    name_ = Name(path);
    size_ = static_cast<std::uint64_t>(end);
    return Result::Success();
}

Result InFile::ReadFailure(ResultCode rc) const {
    return Result::Fail(rc, "Unable to read " + name_ + ": " + ResultMessage(rc));
}

void InFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    name_.clear();
    size_ = pos_ = bufStart_ = 0;
    bufLen_ = 0;
}

// Only records the position; the disk is touched by the next Read, which clamps the read to the
// size.
Result InFile::Seek(std::uint64_t pos) {
    if (!file_) return Result::Fail(kFail, "No file is open.");
    pos_ = pos;
    return Result::Success();
}

ResultCode InFile::ReadAt(std::uint64_t at, std::uint8_t* dst, std::size_t n, std::size_t& got) {
    got = 0;
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) {
        return ResultFromErrno(errno ? errno : EIO);
    }
    got = std::fread(dst, 1, n, file_);
    if (got < n && std::ferror(file_)) {
        // The stdio error flag is sticky, so it is cleared to let later reads on this handle try
        // again.
        std::clearerr(file_);
        return ResultFromErrno(errno ? errno : EIO);
    }
    return kOk;
}

// Reloads the whole window around pos_ and discards what it held. Example of a backward walk: pos_
// 100000 is below a window starting at 120000, and wanted is 100, so ahead is 8192 and start is
// 100000 + 8192 - 65536 = 42656. The new window covers 42656 to 108192, most of it behind the
// position.
ResultCode InFile::Fill(std::size_t wanted) {
    if (buf_.size() < kWindow) buf_.resize(kWindow);
    // Walking backwards: keep a little ahead of the position and fill the rest behind it.
    constexpr std::size_t kAhead = kWindow / 8;
    std::uint64_t start = pos_;
    // A position below the current window marks a backward walk; otherwise, and on the first fill,
    // the window starts at the position.
    if (bufLen_ > 0 && pos_ < bufStart_) {
        std::uint64_t ahead = std::max<std::uint64_t>(wanted, kAhead);
        start = pos_ + ahead > kWindow ? pos_ + ahead - kWindow : 0;
    }
    bufLen_ = 0;
    bufStart_ = start;
    return ReadAt(start, buf_.data(), kWindow, bufLen_);
}

// Each pass does one of three things: copies what the window holds at pos_, reads a large
// remainder straight into dst, or refills the window and loops.
Result InFile::Read(std::uint8_t* dst, std::size_t n, std::size_t& got) {
    got = 0;
    if (!file_) return Result::Fail(kFail, "No file is open.");
    if (pos_ >= size_) return Result::Success();
    std::uint64_t left = size_ - pos_;
    if (n > left) n = static_cast<std::size_t>(left);
    while (got < n) {
        if (pos_ >= bufStart_ && pos_ < bufStart_ + bufLen_) {
            std::size_t offset = static_cast<std::size_t>(pos_ - bufStart_);
            std::size_t take = std::min(n - got, bufLen_ - offset);
            std::memcpy(dst + got, buf_.data() + offset, take);
            got += take;
            pos_ += take;
            continue;
        }
        std::size_t want = n - got;
        // Requests of half a window (32768 bytes) or more skip the window, so a big read is not
        // copied twice.
        if (want >= kWindow / 2) {
            std::size_t r = 0;
            ResultCode rc = ReadAt(pos_, dst + got, want, r);
            got += r;
            pos_ += r;
            if (Failed(rc)) return ReadFailure(rc);
            if (r < want) return Result::Success();  // a short read: the file shrank
            continue;
        }
        ResultCode rc = Fill(want);
        if (Failed(rc)) return ReadFailure(rc);
        if (!(pos_ >= bufStart_ && pos_ < bufStart_ + bufLen_)) break;  // nothing there
    }
    return Result::Success();
}

Result InFile::ReadExact(std::uint8_t* dst, std::size_t n) {
    std::size_t got = 0;
    if (Result r = Read(dst, n, got); !r) return r;
    if (got != n) return Result::Fail(kEndOfFile);
    return Result::Success();
}

// The buffer is sized from the length measured at open and cut to what was actually read, so a
// failed read keeps the bytes got so far.
Result ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    out.clear();
    InFile file;
    ResultCode rc = file.Open(path).code;
    if (Succeeded(rc)) {
        out.resize(static_cast<std::size_t>(file.Size()));
        std::size_t got = 0;
        rc = file.Read(out.data(), out.size(), got).code;
        out.resize(got);
    }
    if (Failed(rc))
        return Result::Fail(rc, "Unable to read " + Name(path) + ": " + ResultMessage(rc));
    return Result::Success();
}

Result WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (Result r = Step("write", path); !r) return r;
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Result::FromErrno(errno ? errno : EACCES, "Unable to create " + Name(path));
    // An empty span is not passed to fwrite; the file is just created empty.
    std::size_t wrote = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    int err = wrote == bytes.size() ? 0 : (errno ? errno : EIO);
    // Closing flushes the last buffer: a full disk often shows only here.
    if (std::fclose(f) != 0 && !err) err = errno ? errno : EIO;
    return err ? Result::FromErrno(err, "Unable to write " + Name(path)) : Result::Success();
}

// Order matters: bytes first, then permissions, then sync, so the synced file already has its
// final mode. An empty permissionsFrom skips the copy.
Result WriteSyncedFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path& permissionsFrom) {
    Result r = WriteWholeFile(path, bytes);
    if (r && !permissionsFrom.empty()) r = CopyPermissions(permissionsFrom, path);
    if (r) r = Step("sync", path);
    if (r) r = SyncPath(path);
    return r;
}

Result WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    // The target supplies the permission bits; CopyPermissions skips them when the target does not
    // exist yet.
    Result r = WriteSyncedFile(temp, bytes, path);
    if (r) r = ReplaceFile(temp, path);
    if (!r) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return r;
    }
    // The file is replaced whole by now; a folder that cannot be synced only loses durability
    // of the rename, not the file's contents, so the write still succeeded.
    (void)SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    return Result::Success();
}

Result ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Result r = Step("rename", to); !r) return r;
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) return Result::FromErrno(ec.value(), "Unable to replace " + Name(to));
    return Result::Success();
}

// For a path that does not exist, std::filesystem::remove returns false without setting ec, so
// removing a missing file succeeds.
Result RemoveFile(const std::filesystem::path& path) {
    if (Result r = Step("remove", path); !r) return r;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Result::FromErrno(ec.value(), "Unable to remove " + Name(path));
    return Result::Success();
}

Result SyncFolder(const std::filesystem::path& folder) {
    if (Result r = Step("sync", folder); !r) return r;
    return SyncPath(folder);
}

// Only the owner-write bit is checked, not whether the current user owns the file.
Result CheckWritable(const std::filesystem::path& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st)) {
        const ResultCode code = ec ? FromErrorCode(ec) : kFileNotFound;
        return Result::Fail(code, Name(path) + " is missing: " + ResultMessage(code));
    }
    using std::filesystem::perms;
    if ((st.permissions() & perms::owner_write) == perms::none) {
        return Result::Fail(kReadOnly, Name(path) + " is read-only.");
    }
    return Result::Success();
}

void SetWriteStepHook(WriteStepHook hook) {
    StepHook() = std::move(hook);
}

// The exact name wins without listing the folder. Otherwise the first case-insensitive match in
// directory order is returned, so with two names that differ only in case the choice is not fixed.
std::filesystem::path FindNoCase(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path exact = folder / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    std::filesystem::directory_iterator it(folder, ec);
    // An unreadable folder falls back to the name as given, so the caller's later open reports the
    // real error.
    if (ec) return exact;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name)) return it->path();
    }
    return exact;
}

}  // namespace wf
