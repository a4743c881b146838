#include "core/base/ResultCode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wf {
namespace {

// An input/output error of the device: errno EIO, whose own number would read as access
// denied, gets the system code of a device I/O error.
constexpr ResultCode kIoError = static_cast<ResultCode>(0x8007045D);

// An errno whose number would read as one of the named codes above (EIO is 5, the number of
// access denied) is moved up by this much, so its own text is shown.
constexpr std::uint32_t kErrnoShift = 0x2000;

bool IsNamed(ResultCode rc) {
    return rc == kAccessDenied || rc == kFileNotFound || rc == kPathNotFound || rc == kReadOnly ||
           rc == kOutOfMemory || rc == kInvalidArg || rc == kEndOfFile || rc == kInvalidData ||
           rc == kIoError || rc == kNotFound;
}

}  // namespace

ResultCode ResultFromErrno(int err) {
    // The common errors get the codes the rest of the system compares against; every other
    // error keeps its own number in the low 16 bits.
    switch (err) {
        case 0:
            return kOk;
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
            return kAccessDenied;
        case EROFS:
            return kReadOnly;
        case ENOMEM:
            return kOutOfMemory;
        case EINVAL:
            return kInvalidArg;
        case EIO:
            return kIoError;
        default:
            break;
    }
    const auto low = static_cast<std::uint32_t>(err) & 0xFFFFu;
    const auto code = static_cast<ResultCode>(0x80070000u | low);
    return IsNamed(code) ? static_cast<ResultCode>(0x80070000u | (low + kErrnoShift)) : code;
}

std::string ResultMessage(ResultCode rc) {
    switch (rc) {
        case kOk:
            return "The operation completed successfully.";
        case kFail:
            return "Unspecified error";
        case kInvalidArg:
            return "The parameter is incorrect.";
        case kOutOfMemory:
            return "Not enough memory resources are available to complete this operation.";
        case kAccessDenied:
            return "Access is denied.";
        case kFileNotFound:
            return "The system cannot find the file specified.";
        case kPathNotFound:
            return "The system cannot find the path specified.";
        case kReadOnly:
            return "The file is read-only.";
        case kEndOfFile:
            return "Reached the end of the file.";
        case kInvalidData:
            return "The data is invalid.";
        case kNotFound:
            return "Element not found.";
        case kIoError:
            return std::strerror(EIO);
        default:
            break;
    }
    if ((static_cast<std::uint32_t>(rc) & 0xFFFF0000u) == 0x80070000u) {
        std::uint32_t low = static_cast<std::uint32_t>(rc) & 0xFFFFu;
        if (low >= kErrnoShift &&
            IsNamed(static_cast<ResultCode>(0x80070000u | (low - kErrnoShift))))
            low -= kErrnoShift;
        return std::strerror(static_cast<int>(low));
    }
    return "Unknown error " + ResultHex(rc);
}

std::string ResultHex(ResultCode rc) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(rc));
    return buf;
}

}  // namespace wf
