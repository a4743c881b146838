/*
 * Checks the text of generated room and empty scripts: their CR LF line ends, separators and head,
 * and that both parse.
 */
#include <gtest/gtest.h>

#include "core/script/parse/ScriptParser.h"
#include "core/tools/ScriptTemplates.h"

namespace wf {
namespace {

// The separator line is a slash, 78 asterisks and a slash, 80 characters, ended by CR LF.
const std::string kSeparator = "/" + std::string(78, '*') + "/\r\n";

TEST(ScriptTemplates, RoomTextHeadAndPictureLine) {
    const std::string text = RoomScriptText(7, 7, {"Main", "Game"});
    const std::string head = kSeparator + "(include \"sci.sh\")\r\n(include \"game.sh\")\r\n" +
                             kSeparator + "(script 7)\r\n" + kSeparator +
                             "(use \"Main\")\r\n(use \"Game\")\r\n" + kSeparator +
                             "(instance public rm007 of Rm\r\n\t(properties\r\n"
                             "\t\tpicture scriptNumber\r\n\t\tnorth 0\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_TRUE(text.ends_with("\t)\r\n)\r\n" + kSeparator));
    // Lines end with CR LF only; the blank lines inside init hold two tabs.
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_NE(text.find("(self:setScript(RoomScript))\r\n\t\t\r\n\t\t(switch(gPreviousRoomNumber)"),
              std::string::npos);
    EXPECT_NE(text.find("\t)\r\n)\r\n" + kSeparator +
                        "(instance RoomScript of Script\r\n"
                        "\t(properties)\r\n\r\n\t(method (doit)\r\n"),
              std::string::npos);

    // When the picture number differs from the script number the picture line holds that number;
    // when they match, as with 7 and 7 above, it says scriptNumber.
    EXPECT_NE(RoomScriptText(7, 12, {}).find("\t\tpicture 12\r\n"), std::string::npos);
    // No uses: two separators in a row after the script line.
    EXPECT_NE(RoomScriptText(7, 7, {}).find("(script 7)\r\n" + kSeparator + kSeparator),
              std::string::npos);
}

TEST(ScriptTemplates, TextsParse) {
    for (const std::string& text : {RoomScriptText(3, 5, {"Main"}), EmptyScriptText(999)}) {
        // Parsed with an empty second argument; a failure prints the parser's error line and the
        // whole text.
        auto parsed = ParseText(text, {});
        ASSERT_TRUE(parsed.result.ok()) << parsed.error.OutputLine() << "\n" << text;
    }
    EXPECT_EQ(EmptyScriptText(42), kSeparator + "(script 42)\r\n" + kSeparator);
    auto room = ParseText(RoomScriptText(3, 5, {"Main"}), {});
    EXPECT_EQ(room.script->number, 3);
    // The two entries are the public room instance rm003 and RoomScript.
    ASSERT_EQ(room.script->classes.size(), 2u);
}

}  // namespace
}  // namespace wf
