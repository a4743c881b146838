/*
 * Checks Result's wording: a failure keeps its own message, a bare code gets a stock sentence, and
 * FromErrno adds the system's text for the errno after a colon.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/Result.h"

namespace wf {
namespace {

TEST(ResultTest, TextNamesTheCauseInWords) {
    EXPECT_TRUE(Result::Success().ok());
    EXPECT_EQ(Result::Fail(kInvalidData, "Pic 3 is damaged.").Text(), "Pic 3 is damaged.");
    EXPECT_EQ(Result::Fail(kAccessDenied).Text(), "Access is denied.");
    const Result full = Result::FromErrno(ENOSPC, "Unable to write resource.map");
    EXPECT_TRUE(full.failed());
    EXPECT_EQ(full.Text(), "Unable to write resource.map: No space left on device");
}

}  // namespace
}  // namespace wf
