/*
 * Builds FromErrno's "what: system text" message and picks the text to show for a Result.
 */
#include "core/base/Result.h"

namespace wf {

Result Result::FromErrno(int err, const std::string& what) {
    const ResultCode code = ResultFromErrno(err);
    return Fail(code, what.empty() ? ResultMessage(code) : what + ": " + ResultMessage(code));
}

std::string Result::Text() const {
    return message.empty() ? ResultMessage(code) : message;
}

}  // namespace wf
