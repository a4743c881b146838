/*
 * Tests the parse and convert commands on script files written to a temporary folder. parse prints
 * the syntax tree in Lisp or C++ syntax, and a .scp file is read as C++ and printed back
 * unchanged. convert writes the C++ text of a .sc script to a .scp file, by default beside the
 * source.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/CliRun.h"
#include "support/GameBuilder.h"

namespace wf::cli {
namespace {

// Both helpers use binary mode so no newline translation alters the compared text.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A Lisp-syntax room with one property and a method, enough to check instance, property and if
// layout in both syntaxes.
const char* const kRoom =
    "(script 5)\n"
    "(instance room of Rm\n"
    "    (properties picture 5)\n"
    "    (method (init) (super:init()) (if (== x 1) (= y 2)))\n"
    ")\n";

TEST(ParseCli, WritesTheTreeBackInEitherSyntax) {
    test::GameBuilder dir;
    const auto file = dir.Folder() / "rm005.sc";
    WriteText(file, kRoom);
    CliRun lisp = Cli({"parse", file.string()});
    ASSERT_EQ(lisp.status, 0) << lisp.err;
    EXPECT_NE(lisp.out.find("(instance room of Rm\n"), std::string::npos) << lisp.out;
    EXPECT_NE(lisp.out.find("(if (== x 1)\n"), std::string::npos) << lisp.out;

    // --as cpp turns "(== x 1)" into "x == 1" and a property list into assignments in braces.
    CliRun cpp = Cli({"parse", file.string(), "--as", "cpp"});
    ASSERT_EQ(cpp.status, 0) << cpp.err;
    EXPECT_NE(cpp.out.find("instance room : Rm\n{\n    picture = 5;"), std::string::npos)
        << cpp.out;
    EXPECT_NE(cpp.out.find("if (x == 1)"), std::string::npos) << cpp.out;

    // The C++ text reads back through a .scp file to the same text.
    const auto scp = dir.Folder() / "rm005.scp";
    WriteText(scp, cpp.out);
    // Given no --as, a .scp input prints back as C++ text; equal output shows the C++ writer and
    // reader agree on this tree.
    CliRun again = Cli({"parse", scp.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, cpp.out);
}

TEST(ParseCli, FailureIsTheOutputPaneLine) {
    test::GameBuilder dir;
    const auto file = dir.Folder() / "bad.sc";
    WriteText(file, "(script 5)\n(define X)\n");
    CliRun r = Cli({"parse", file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // A parse error goes to stderr only, as one line with the line and column, and stdout stays
    // empty.
    EXPECT_EQ(r.err, "  [Error]: Expected integer value.  Line: 2, col: 9\n");

    // A header allows includes and defines only; braces follow --braces.
    const auto header = dir.Folder() / "game.sh";
    // A .sh file rejects a script statement after its defines.
    WriteText(header, "(define X 1)\n(script 3)\n");
    EXPECT_EQ(Cli({"parse", header.string()}).status, 1);
    const auto braces = dir.Folder() / "b.sc";
    WriteText(braces, "(script {Room One})\n");
    EXPECT_EQ(Cli({"parse", braces.string()}).status, 1);
    // Brace text in a script statement is rejected unless --braces is given.
    CliRun on = Cli({"parse", braces.string(), "--braces"});
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.out, "(script {Room One})\n\n");

    CliRun missing = Cli({"parse", (dir.Folder() / "none.sc").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Unable to read"), std::string::npos);
    // An unknown --as syntax is a usage error (2), not a parse failure (1).
    EXPECT_EQ(Cli({"parse", file.string(), "--as", "basic"}).status, 2);
}

TEST(ConvertCli, WritesTheScpFileBesideTheScript) {
    test::GameBuilder dir;
    const auto file = dir.Folder() / "rm005.sc";
    WriteText(file, kRoom);
    CliRun r = Cli({"convert", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string converted = ReadText(dir.Folder() / "rm005.scp");
    // convert's file equals what parse --as cpp prints, so the two share one writer.
    EXPECT_EQ(converted, Cli({"parse", file.string(), "--as", "cpp"}).out);

    const auto out = dir.Folder() / "other.scp";
    EXPECT_EQ(Cli({"convert", file.string(), "-o", out.string()}).status, 0);
    EXPECT_EQ(ReadText(out), converted);

    // A script that does not parse leaves no file behind; a C++ file is not converted.
    const auto bad = dir.Folder() / "bad.sc";
    WriteText(bad, "(script");
    // The unclosed script fails to parse, and no rm file is created before parsing succeeds.
    CliRun failed = Cli({"convert", bad.string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Folder() / "bad.scp"));
    // The input is already a .scp file, so convert refuses it with status 1.
    EXPECT_EQ(Cli({"convert", (dir.Folder() / "rm005.scp").string()}).status, 1);
}

}  // namespace
}  // namespace wf::cli
