#include "core/base/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace wf {

Result SyncPath(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::FromErrno(errno, "Unable to sync " + path.filename().string());
    int err = 0;
    if (::fsync(fd) != 0) err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are durable without it.
    if (err == EINVAL || err == EBADF) err = 0;
    return err ? Result::FromErrno(err, "Unable to sync " + path.filename().string())
               : Result::Success();
}

}  // namespace wf
