#pragma once
// The one result type of the system: a code in the HRESULT layout and, for a failure, the
// words that tell a person what went wrong. Core returns these; the window and the
// command-line tool show `Text()`, never a bare code.

#include <string>
#include <utility>

#include "core/base/ResultCode.h"

namespace wf {

/// The outcome of an operation: a result code and, on failure, a message in words.
struct [[nodiscard]] Result {
    ResultCode code = kOk;
    /// What went wrong, in words; empty when the code's own text says enough.
    std::string message;

    /// Success. (Not `Ok`: `r.Ok()` would compile as a call of the factory and always be
    /// true, one letter away from the check `r.ok()`.)
    static Result Success() { return {}; }
    /// A success that carries something the user should still hear (code kFalse): the work
    /// was done, with a caveat in `message`.
    static Result Warning(std::string message) { return {kFalse, std::move(message)}; }
    /// A failure with the given code and message.
    static Result Fail(ResultCode code, std::string message = {}) {
        return {code, std::move(message)};
    }
    /// A failure for an operating-system error number: "WHAT: the system's text"
    /// ("Unable to write resource.map: No space left on device").
    static Result FromErrno(int err, const std::string& what);

    bool ok() const { return Succeeded(code); }
    bool failed() const { return Failed(code); }
    /// True for a failure, or a success with a caveat: something to tell the user.
    bool HasNews() const { return failed() || !message.empty(); }
    explicit operator bool() const { return ok(); }

    /// The text to show: the message, or the code's own text when there is none.
    std::string Text() const;
};

/// A value or the failure that stopped it from being made. Reads like an optional
/// (`if (!v)`, `*v`, `v->member`), but a failure keeps its reason in `result`.
template <typename T>
struct [[nodiscard]] Valued {
    Result result;
    T value{};

    Valued() = default;
    /// A made value.
    Valued(T made) : value(std::move(made)) {}
    /// A failure; `failure` must not be a success.
    Valued(Result failure) : result(std::move(failure)) {}
    Valued(Result outcome, T made) : result(std::move(outcome)), value(std::move(made)) {}

    bool ok() const { return result.ok(); }
    explicit operator bool() const { return result.ok(); }

    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace wf
