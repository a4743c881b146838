/*
 * Checks CompileLog and FormatCompileResult. An entry prints its kind, its file name without
 * folders, the message, and the line and column. An entry with no file leaves the name out. Inform
 * adds a bare line that counts as neither an error nor a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/script/compile/CompileResult.h"

namespace wf {
namespace {

TEST(CompileLog, LinesCountsAndCutMessages) {
    CompileLog log;
    log.Add({"Unknown variable 'x' .", "rm1.sc", 12, 4, CompileResultKind::Error});
    log.Add({"empty send call.", "/games/quest/src/rm1.sc", 3, 0, CompileResultKind::Warning});
    // A 400-character message is kept as its first 299 characters and still counts as an error.
    log.Add({std::string(400, 'm'), "rm1.sc", 1, 0, CompileResultKind::Error});
    log.Inform("Compiling rm1 failed.");
    log.Add({"Out of memory.", "", 0, 0, CompileResultKind::Error});
    ASSERT_EQ(log.Results().size(), 5u);
    EXPECT_EQ(FormatCompileResult(log.Results()[0]),
              "  [Error]: rm1.sc: Unknown variable 'x' .  Line: 12, col: 4");
    EXPECT_EQ(FormatCompileResult(log.Results()[1]),
              "  [Warning]: rm1.sc: empty send call.  Line: 3, col: 0");
    EXPECT_EQ(log.Results()[2].message, std::string(299, 'm'));
    EXPECT_EQ(FormatCompileResult(log.Results()[3]), "Compiling rm1 failed.");
    EXPECT_EQ(FormatCompileResult(log.Results()[4]), "  [Error]: Out of memory.  Line: 0, col: 0");
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Summary(), "3 errors, 1 warnings.");
}

}  // namespace
}  // namespace wf
