/*
 * Checks that inserted-object script text round-trips. Each request goes through InsertObjectText,
 * and the text is parsed back with ParseText in the same syntax, so the tests compare the parsed
 * classes rather than the exact text. The tests cover every entry of kInsertObjectTypes in both
 * syntaxes, with and without a companion script. They also cover clamping of the placement values,
 * and refusal of bad types and names, judged by how the warning text starts.
 */
#include <gtest/gtest.h>

#include "core/rooms/InsertObject.h"
#include "core/script/parse/ScriptParser.h"

namespace wf {
namespace {

// Parses in the given syntax. A failed parse is recorded with EXPECT rather than ASSERT, so the
// helper still returns, possibly with a null script, which each caller then checks with
// ASSERT_TRUE.
std::unique_ptr<Script> ParseIn(const std::string& text, ScriptLanguage syntax) {
    ParseOptions options;
    options.language = syntax;
    auto parsed = ParseText(text, options);
    EXPECT_TRUE(parsed.result.ok()) << parsed.error.OutputLine() << "\n" << text;
    return std::move(parsed.script);
}

// Names are collected in declaration order, so comparing the vectors checks the order as well as
// the set.
std::vector<std::string> PropertyNames(const ClassDefinition& c) {
    std::vector<std::string> names;
    for (const auto& p : c.properties) names.push_back(p->name);
    return names;
}

std::vector<std::string> MethodNames(const ClassDefinition& c) {
    std::vector<std::string> names;
    for (const auto& m : c.methods) names.push_back(m->name);
    return names;
}

// Every type, with and without its script, reads back with the grammar of the syntax it was
// written in, as the instance (and script) that was asked for.
TEST(InsertObject, EveryTypeReadsBackInBothSyntaxes) {
    for (ScriptLanguage syntax : {ScriptLanguage::Lisp, ScriptLanguage::Cpp}) {
        for (int type = 0; type < static_cast<int>(kInsertObjectTypes.size()); ++type) {
            for (bool addScript : {false, true}) {
                const std::string typeName(kInsertObjectTypes[static_cast<std::size_t>(type)].name);
                SCOPED_TRACE(typeName + (addScript ? " with script" : "") +
                             (syntax == ScriptLanguage::Cpp ? " in C++" : " in Lisp"));
                // The fields are name, type index, script flag, x, y and view. y is 120 so that
                // properties[1] can be told apart from x when it is checked below.
                InsertObjectRequest request{"thing", type, addScript, 100, 120, 7};
                auto text = InsertObjectText(request, syntax);
                ASSERT_TRUE(text.ok()) << text.result.Text();
                // Every line ends in CR LF.
                for (std::size_t i = 0; i < text->size(); ++i) {
                    if ((*text)[i] == '\n') {
                        ASSERT_TRUE(i > 0 && (*text)[i - 1] == '\r');
                    }
                }
                auto script = ParseIn(*text, syntax);
                ASSERT_TRUE(script);
                ASSERT_EQ(script->classes.size(), addScript ? 2u : 1u);
                const ClassDefinition& object = *script->classes[0];
                EXPECT_TRUE(object.isInstance);
                EXPECT_EQ(object.name, "thing");
                EXPECT_EQ(object.superclass, typeName);
                std::vector<std::string> expected;
                // Only placed types carry x, y and view, in that order, so an unplaced type
                // expects no properties at all. The door type appends entranceTo and locked, which
                // land at indices 3 and 4.
                if (kInsertObjectTypes[static_cast<std::size_t>(type)].placed) {
                    expected = {"x", "y", "view"};
                }
                if (type == kInsertDoorType) {
                    expected.insert(expected.end(), {"entranceTo", "locked"});
                }
                EXPECT_EQ(PropertyNames(object), expected);
                if (!expected.empty()) {
                    EXPECT_EQ(object.properties[1]->value.number, 120);
                }
                if (type == kInsertDoorType) {
                    EXPECT_EQ(object.properties[3]->value.text, "ROOMNUM");
                    EXPECT_EQ(object.properties[4]->value.text, "TRUE");
                }
                // With a script, the instance gains a single init method, and a second class
                // follows whose name is the instance name plus Script.
                if (addScript) {
                    EXPECT_EQ(MethodNames(object), std::vector<std::string>{"init"});
                    const ClassDefinition& script2 = *script->classes[1];
                    EXPECT_EQ(script2.name, "thingScript");
                    EXPECT_EQ(script2.superclass, "Script");
                    EXPECT_EQ(MethodNames(script2),
                              (std::vector<std::string>{"doit", "handleEvent", "changeState"}));
                    EXPECT_EQ(script2.methods[1]->parameters, std::vector<std::string>{"pEvent"});
                    EXPECT_NE(text->find("// Handle state changes"), std::string::npos);
                } else {
                    EXPECT_TRUE(object.methods.empty());
                }
            }
        }
    }
}

// The fake ego may stand partly off the picture: the object is placed on it.
TEST(InsertObject, PlacementIsClampedToThePicture) {
    struct Case {
        int x, y, view;
        std::uint16_t wantX, wantY, wantView;
    };
    // Traced: x -5, y -1 and view -3 clamp up to 0. x 400 and y 500 clamp down to 319 and 189, and
    // view 70000 to 65535. The in-range case passes through unchanged.
    for (const Case& c : {Case{-5, -1, -3, 0, 0, 0}, Case{400, 500, 70000, 319, 189, 65535},
                          Case{160, 100, 12, 160, 100, 12}}) {
        auto text = InsertObjectText({"p", 0, false, c.x, c.y, c.view}, ScriptLanguage::Lisp);
        ASSERT_TRUE(text.ok());
        auto script = ParseIn(*text, ScriptLanguage::Lisp);
        ASSERT_TRUE(script);
        // Properties 0 to 2 are read as x, y and view, the order the first test expects for a
        // placed type.
        const auto& props = script->classes[0]->properties;
        EXPECT_EQ(props[0]->value.number, c.wantX);
        EXPECT_EQ(props[1]->value.number, c.wantY);
        EXPECT_EQ(props[2]->value.number, c.wantView);
    }
}

TEST(InsertObject, RefusesAMissingTypeAndNamesThatAreNoIdentifiers) {
    struct Case {
        std::string name;
        int type;
        std::string message;  // the start of the warning
    };
    // Both a negative index and 6 give the type warning. A leading digit, a space, a parenthesis
    // or a reserved word of the language each give their own name message.
    for (const Case& c : {Case{"door", -1, "Please choose an object type."},
                          Case{"door", 6, "Please choose an object type."},
                          Case{"", 0, "Please choose a name for the object."},
                          Case{"12ab", 0, "\"12ab\" cannot be the name"},
                          Case{"front door", 0, "\"front door\" cannot be the name"},
                          Case{"door)", 0, "\"door)\" cannot be the name"},
                          Case{"if", 0, "\"if\" is a word of the script language"},
                          Case{"self", 0, "\"self\" is a word of the script language"}}) {
        // Only name and type are given; the remaining request fields keep their defaults.
        auto text = InsertObjectText({c.name, c.type}, ScriptLanguage::Lisp);
        EXPECT_FALSE(text.ok()) << c.name;
        // rfind at position 0 can match only at the start, so this checks that the warning begins
        // with the expected text and ignores the rest.
        EXPECT_EQ(text.result.Text().rfind(c.message, 0), 0u) << text.result.Text();
    }
    // A leading underscore and a trailing digit are accepted as a name, here in the C++ syntax.
    EXPECT_TRUE(InsertObjectText({"_door2", 2}, ScriptLanguage::Cpp).ok());
}

}  // namespace
}  // namespace wf
