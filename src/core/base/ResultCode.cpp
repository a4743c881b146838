#include "core/base/ResultCode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wf {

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
        default:
            return static_cast<ResultCode>(0x80070000u | (static_cast<unsigned>(err) & 0xFFFFu));
    }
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
        default:
            break;
    }
    if ((static_cast<std::uint32_t>(rc) & 0xFFFF0000u) == 0x80070000u) {
        return std::strerror(static_cast<int>(rc & 0xFFFF));
    }
    return "Unknown error " + ResultHex(rc);
}

std::string ResultHex(ResultCode rc) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(rc));
    return buf;
}

}  // namespace wf
