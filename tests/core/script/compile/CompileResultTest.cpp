#include <gtest/gtest.h>

#include <string>

#include "core/script/compile/CompileResult.h"

namespace wf {
namespace {

TEST(CompileLog, LinesCountsAndCutMessages) {
    CompileLog log;
    log.Add({"Unknown variable 'x' .", "rm1.sc", 12, 4, CompileResultKind::Error});
    log.Add({"empty send call.", "rm1.sc", 3, 0, CompileResultKind::Warning});
    log.Add({std::string(400, 'm'), "rm1.sc", 1, 0, CompileResultKind::Error});
    log.Inform("Compiling rm1 failed.");
    ASSERT_EQ(log.Results().size(), 4u);
    EXPECT_EQ(FormatCompileResult(log.Results()[0]),
              "  [Error]: Unknown variable 'x' .  Line: 12, col: 4");
    EXPECT_EQ(FormatCompileResult(log.Results()[1]),
              "  [Warning]: empty send call.  Line: 3, col: 0");
    EXPECT_EQ(log.Results()[2].message, std::string(299, 'm'));
    EXPECT_EQ(FormatCompileResult(log.Results()[3]), "Compiling rm1 failed.");
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Summary(), "2 errors, 1 warnings.");
}

}  // namespace
}  // namespace wf
