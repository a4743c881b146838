#pragma once
// The one result type of the system: a code in the HRESULT layout and, for a failure, the
// words that tell a person what went wrong. Core returns these; the window and the
// command-line tool show `Text()`, never a bare code.

#include <string>
#include <utility>

#include "core/base/ResultCode.h"

namespace wf {

/// The outcome of an operation: a result code and, on failure, a message in words.
struct Result {
    ResultCode code = kOk;
    /// What went wrong, in words; empty when the code's own text says enough.
    std::string message;

    /// Success.
    static Result Ok() { return {}; }
    /// A failure with the given code and message.
    static Result Fail(ResultCode code, std::string message = {}) {
        return {code, std::move(message)};
    }
    /// A failure for an operating-system error number: "WHAT: the system's text"
    /// ("Unable to write resource.map: No space left on device").
    static Result FromErrno(int err, const std::string& what);

    bool ok() const { return Succeeded(code); }
    bool failed() const { return Failed(code); }
    explicit operator bool() const { return ok(); }

    /// The text to show: the message, or the code's own text when there is none.
    std::string Text() const;
};

/// A value or the failure that stopped it from being made.
template <typename T>
struct Valued {
    Result result;
    T value{};

    bool ok() const { return result.ok(); }
    explicit operator bool() const { return result.ok(); }
};

}  // namespace wf
