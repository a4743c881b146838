#include "core/base/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace wf {
namespace {

ResultCode FromErrorCode(const std::error_code& ec) {
    return ec ? ResultFromErrno(ec.value()) : kOk;
}

}  // namespace

InFile::~InFile() {
    Close();
}

ResultCode InFile::Open(const std::filesystem::path& path) {
    Close();
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ResultFromErrno(errno ? errno : ENOENT);
    std::setvbuf(f, nullptr, _IONBF, 0);  // this class buffers itself
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) != 0 || (end = std::ftell(f)) < 0) {
        int err = errno;
        std::fclose(f);
        return ResultFromErrno(err ? err : EIO);
    }
    file_ = f;
    size_ = static_cast<std::uint64_t>(end);
    return kOk;
}

void InFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = pos_ = bufStart_ = 0;
    bufLen_ = 0;
}

ResultCode InFile::Seek(std::uint64_t pos) {
    if (!file_) return kFail;
    pos_ = pos;
    return kOk;
}

ResultCode InFile::ReadAt(std::uint64_t at, std::uint8_t* dst, std::size_t n, std::size_t& got) {
    got = 0;
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) {
        return ResultFromErrno(errno ? errno : EIO);
    }
    got = std::fread(dst, 1, n, file_);
    if (got < n && std::ferror(file_)) {
        std::clearerr(file_);
        return ResultFromErrno(errno ? errno : EIO);
    }
    return kOk;
}

ResultCode InFile::Fill(std::size_t wanted) {
    if (buf_.size() < kWindow) buf_.resize(kWindow);
    // Walking backwards: keep a little ahead of the position and fill the rest behind it.
    constexpr std::size_t kAhead = kWindow / 8;
    std::uint64_t start = pos_;
    if (bufLen_ > 0 && pos_ < bufStart_) {
        std::uint64_t ahead = std::max<std::uint64_t>(wanted, kAhead);
        start = pos_ + ahead > kWindow ? pos_ + ahead - kWindow : 0;
    }
    bufLen_ = 0;
    bufStart_ = start;
    return ReadAt(start, buf_.data(), kWindow, bufLen_);
}

ResultCode InFile::Read(std::uint8_t* dst, std::size_t n, std::size_t& got) {
    got = 0;
    if (!file_) return kFail;
    if (pos_ >= size_) return kOk;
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
        if (want >= kWindow / 2) {
            std::size_t r = 0;
            ResultCode rc = ReadAt(pos_, dst + got, want, r);
            got += r;
            pos_ += r;
            if (Failed(rc) || r < want) return rc;  // a short read: the file shrank
            continue;
        }
        ResultCode rc = Fill(want);
        if (Failed(rc)) return rc;
        if (!(pos_ >= bufStart_ && pos_ < bufStart_ + bufLen_)) return kOk;  // nothing there
    }
    return kOk;
}

ResultCode InFile::ReadExact(std::uint8_t* dst, std::size_t n) {
    std::size_t got = 0;
    ResultCode rc = Read(dst, n, got);
    if (Failed(rc)) return rc;
    return got == n ? kOk : kEndOfFile;
}

ResultCode ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    out.clear();
    InFile file;
    ResultCode rc = file.Open(path);
    if (Failed(rc)) return rc;
    out.resize(static_cast<std::size_t>(file.Size()));
    std::size_t got = 0;
    rc = file.Read(out.data(), out.size(), got);
    out.resize(got);
    return rc;
}

ResultCode WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return ResultFromErrno(errno ? errno : EACCES);
    std::size_t wrote = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    int err = wrote == bytes.size() ? 0 : (errno ? errno : EIO);
    if (std::fclose(f) != 0 && !err) err = errno ? errno : EIO;
    return err ? ResultFromErrno(err) : kOk;
}

ResultCode WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    ResultCode rc = WriteWholeFile(temp, bytes);
    if (Succeeded(rc)) rc = ReplaceFile(temp, path);
    if (Failed(rc)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return rc;
}

ResultCode AppendToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::uint64_t maxSizeBefore, std::uint64_t& sizeBefore) {
    sizeBefore = 0;
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) return ResultFromErrno(errno ? errno : ENOENT);
    int err = 0;
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) != 0 || (end = std::ftell(f)) < 0) err = errno ? errno : EIO;
    if (!err && static_cast<std::uint64_t>(end) > maxSizeBefore) {
        std::fclose(f);
        return kFail;
    }
    if (!err) {
        sizeBefore = static_cast<std::uint64_t>(end);
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            err = errno ? errno : EIO;
        }
    }
    if (std::fclose(f) != 0 && !err) err = errno ? errno : EIO;
    return err ? ResultFromErrno(err) : kOk;
}

ResultCode CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return FromErrorCode(ec);
}

ResultCode ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return FromErrorCode(ec);
}

ResultCode CheckWritable(const std::filesystem::path& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st)) return ec ? FromErrorCode(ec) : kFileNotFound;
    using std::filesystem::perms;
    if ((st.permissions() & perms::owner_write) == perms::none) return kReadOnly;
    return kOk;
}

std::filesystem::path FindNoCase(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path exact = folder / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return exact;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name)) return it->path();
    }
    return exact;
}

}  // namespace wf
