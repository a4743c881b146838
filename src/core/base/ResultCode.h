#pragma once
// Result codes in the 32-bit HRESULT layout: negative means failure. Every failure that
// crosses a module boundary travels as one of these, never as an exception.

#include <cstdint>
#include <string>

namespace wf {

using ResultCode = std::int32_t;

inline constexpr ResultCode kOk = 0;
inline constexpr ResultCode kFalse = 1;
inline constexpr ResultCode kFail = static_cast<ResultCode>(0x80004005);
inline constexpr ResultCode kInvalidArg = static_cast<ResultCode>(0x80070057);
inline constexpr ResultCode kOutOfMemory = static_cast<ResultCode>(0x8007000E);
inline constexpr ResultCode kAccessDenied = static_cast<ResultCode>(0x80070005);
inline constexpr ResultCode kFileNotFound = static_cast<ResultCode>(0x80070002);
inline constexpr ResultCode kPathNotFound = static_cast<ResultCode>(0x80070003);
inline constexpr ResultCode kReadOnly = static_cast<ResultCode>(0x80071779);
inline constexpr ResultCode kEndOfFile = static_cast<ResultCode>(0x80070026);
inline constexpr ResultCode kInvalidData = static_cast<ResultCode>(0x8007000D);
/// Something looked up (a resource of the game) is not there; not a file-system error.
inline constexpr ResultCode kNotFound = static_cast<ResultCode>(0x80070490);

/// True when the code reports a failure.
inline constexpr bool Failed(ResultCode rc) {
    return rc < 0;
}
/// True when the code reports success.
inline constexpr bool Succeeded(ResultCode rc) {
    return rc >= 0;
}

/// The result code for an operating-system error number (errno), in the 0x8007xxxx family.
ResultCode ResultFromErrno(int err);

/// The system's text for a result code (the part users see after "0x%x\n").
std::string ResultMessage(ResultCode rc);

/// The code printed as lower-case hexadecimal, as messages show it with "%x".
std::string ResultHex(ResultCode rc);

}  // namespace wf
