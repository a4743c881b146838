/*
 * Tests the room-object editor model. A small class chain and a room script are parsed,
 * MakeRoomObjects picks the view objects out of the script, and ReadValues fills each object's
 * values from the instance and its class chain. Edits go through ParseRoomValue, which turns text
 * into a typed value or a warning, and then SetRoomValue, which stores the value on the RoomObject
 * and leaves the parsed script alone. Further tests drive the preview helpers for animation,
 * movement and selection, and WriteBackRoomObjects, which puts edits back into the original text.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/rooms/RoomObjects.h"
#include "core/script/parse/ScriptParser.h"
#include "support/SourceGame.h"

namespace wf {
namespace {

// The classes of a small game: View, Prop, Act and Door as the template has them, and Rm.
constexpr const char* kClasses =
    "(script 5)\n"
    "(class Obj (properties name 0))\n"
    "(class Rm of Obj (properties picture 0))\n"
    "(class View of Obj (properties x 0 y 0 z 0 view 0 loop 0 cel 0))\n"
    "(class Prop of View (properties cycleSpeed 0))\n"
    "(class Actor of Prop (properties xStep 3 yStep 2 moveSpeed 0))\n"
    "(class Act of Actor)\n"
    "(class Door of Prop (properties entranceTo 0 locked 0 doorCtrl 2))\n";

// tree's init sets priority 7 and adds it to the picture, guard's loop 9 lies past any two-loop
// view, and SPOT serves as a define in an edit. room and timer are no view objects, so the objects
// come out as tree, guard, gate.
constexpr const char* kRoom =
    "(script 1)\n"
    "(define SPOT 256)\n"
    "(instance room of Rm (properties picture 4))\n"
    "(instance tree of View (properties x 10 y 100 view 3)\n"
    "    (method (init) (super:init()) (self:setPri(7) addToPic())))\n"
    "(instance guard of Act (properties x 50 y 60 view 2 loop 9 xStep 5))\n"
    "(instance gate of Door (properties x 200 y 150 entranceTo 2))\n"
    "(instance timer of Obj)\n";

// Only the classes go into the game snapshot. The room text is parsed on its own, so a test can
// pass any text in either syntax, and every object's values are read once on construction.
struct Room {
    test::SourceGame game;
    std::shared_ptr<const BrowseSnapshot> browse;
    std::unique_ptr<Script> script;
    std::vector<RoomObject> objects;

    explicit Room(const std::string& text = kRoom, ScriptLanguage syntax = ScriptLanguage::Lisp) {
        game.Add("Classes.sc", kClasses);
        browse = BuildSnapshot(game.Inputs());
        ParseOptions options;
        options.language = syntax;
        auto parsed = ParseText(text, options);
        EXPECT_TRUE(parsed.result.ok()) << parsed.error.OutputLine();
        script = std::move(parsed.script);
        objects = MakeRoomObjects(*script, *browse);
        for (auto& object : objects) ReadValues(object, *browse, nullptr);
    }
    // Shows a row's value as the editor would, or "(none)" when RoomValue finds no value for that
    // row.
    std::string Text(const RoomObject& object, std::string_view property) const {
        auto value = RoomValue(object, property, *browse);
        return value ? RoomValueText(property, *value) : "(none)";
    }
};

TEST(RoomObjects, ListsTheViewObjectsWithTheirValuesAndRows) {
    Room room;
    ASSERT_EQ(room.objects.size(), 3u);  // the room and the plain Obj are no view objects
    EXPECT_EQ(RoomPictureNumber(*room.script, *room.browse), 4);
    const RoomObject &tree = room.objects[0], &guard = room.objects[1], &gate = room.objects[2];

    EXPECT_EQ(room.Text(tree, "Priority"), "7");
    EXPECT_EQ(room.Text(tree, "Add To Pic"), "true");
    EXPECT_EQ(room.Text(tree, "Ignore Actors"), "false");
    EXPECT_EQ(room.Text(guard, "Priority"), "default");
    EXPECT_EQ(guard.priority, kDefaultPriority);
    // guard never sets yStep, so the 2 comes from Actor's default, while xStep 5 is the instance's
    // own value.
    EXPECT_EQ(room.Text(guard, "yStep"), "2");  // from the class chain
    EXPECT_EQ(guard.xStep, 5);
    EXPECT_TRUE(guard.actor);
    EXPECT_FALSE(gate.actor);

    using Rows = std::vector<std::string_view>;
    // Rows come in a fixed order for each kind of object; actors gain the movement rows, and only
    // tree's list ends with Add To Pic.
    EXPECT_EQ(RoomRowsFor(tree, *room.browse), (Rows{"view", "x", "y", "loop", "cel", "z",
                                                     "Priority", "Ignore Actors", "Add To Pic"}));
    EXPECT_EQ(RoomRowsFor(guard, *room.browse),
              (Rows{"view", "x", "y", "cycleSpeed", "moveSpeed", "xStep", "yStep", "loop", "cel",
                    "z", "Priority", "Ignore Actors"}));
    // Door rows it has no value for (doorBlock, roomCtrl) are left out.
    EXPECT_EQ(RoomRowsFor(gate, *room.browse),
              (Rows{"view", "x", "y", "loop", "doorCtrl", "cycleSpeed", "cel", "entranceTo", "z",
                    "Priority", "Ignore Actors"}));
}

TEST(RoomObjects, EditsShadowTheInstanceAndAreReadBack) {
    Room room;
    RoomObject& guard = room.objects[1];
    // SetRoomValue returns whether the stored value changed, so setting x to 70 a second time
    // reports false.
    EXPECT_TRUE(SetRoomValue(guard, "x", *ParseRoomValue("x", "70")));
    EXPECT_FALSE(SetRoomValue(guard, "x", *ParseRoomValue("x", "70")));  // no change
    EXPECT_TRUE(SetRoomValue(guard, "Priority", *ParseRoomValue("Priority", "12")));
    // A defined name is accepted as a value and reads back as its number, 256.
    EXPECT_TRUE(SetRoomValue(guard, "y", *ParseRoomValue("y", "SPOT")));  // a define
    ReadValues(guard, *room.browse, nullptr);
    EXPECT_EQ(guard.x, 70);
    EXPECT_EQ(guard.y, 256);
    EXPECT_EQ(guard.priority, 12);
    // With an explicit priority set, DrawBand gives that same priority, 12.
    EXPECT_EQ(DrawBand(guard), 12);
    // The parsed instance itself is untouched.
    EXPECT_EQ(room.script->classes[2]->properties[0]->value.number, 50);
}

TEST(RoomObjects, TypedValuesAreReadWholeOrRefused) {
    struct Case {
        std::string property, text;
        bool ok;
        std::string shown;  // RoomValueText of the value, or the start of the message
    };
    // Numbers are decimal or $ hex and must fit in 16 bits, so 65535 and -3 pass while 70000,
    // -40000 and $10000 are refused. An identifier such as ctlGREY is taken as a name, and text
    // that is neither a number nor an identifier is refused.
    const std::vector<Case> cases{
        {"x", "12", true, "12"},
        {"x", "-3", true, "-3"},
        {"x", "$00ff", true, "$00ff"},
        {"x", "65535", true, "65535"},
        {"x", "12ab", false, "\"12ab\" is not a number."},
        {"x", "70000", false, "\"70000\" does not fit in 16 bits"},
        {"x", "-40000", false, "\"-40000\" does not fit in 16 bits"},
        {"x", "$12g", false, "\"$12g\" is not a hexadecimal number."},
        {"x", "$", false, "\"$\" is not a hexadecimal number."},
        {"x", "$10000", false, "\"$10000\" does not fit in 16 bits"},
        {"x", "", false, "Type a value."},
        {"x", "two words", false, "\"two words\" cannot be the name"},
        {"doorCtrl", "ctlGREY", true, "ctlGREY"},
        {"Priority", "default", true, "default"},
        {"Priority", "15", true, "15"},
        {"Priority", "16", false, "A priority is default or 0 to 15."},
        {"Ignore Actors", "true", true, "true"},
        {"Add To Pic", "yes", false, "\"yes\" is not true or false."},
        {"Name", "9lives", false, "\"9lives\" cannot be the name"},
        {"Name", "while", false, "\"while\" is a word of the script language"},
        {"Name", "cat", true, "cat"},
    };
    for (const auto& c : cases) {
        auto value = ParseRoomValue(c.property, c.text);
        ASSERT_EQ(value.ok(), c.ok) << c.property << " " << c.text;
        const std::string shown = c.ok ? RoomValueText(c.property, *value) : value.result.Text();
        // Checks by prefix, so a warning may go on past the expected text.
        EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << c.property << " " << c.text << ": " << shown;
    }
}

TEST(RoomObjects, ControlColoursNameAllSixteen) {
    // Putting the names in a set checks that all sixteen are distinct.
    const std::set<std::string_view> names(kControlColourNames.begin(), kControlColourNames.end());
    EXPECT_EQ(names.size(), 16u);
    EXPECT_TRUE(names.count("ctlGREY"));
    EXPECT_EQ(kControlColourNames[0], "ctlBLACK");
    EXPECT_EQ(kControlColourNames[15], "ctlWHITE");
    // Each row must be found by its own name as the very same table entry, which fails if two rows
    // share a name; every row must also carry help text.
    for (const auto& row : RoomPropertyRows()) {
        EXPECT_EQ(FindRoomPropertyRow(row.name), &row);
        EXPECT_FALSE(row.help.empty());
    }
}

TEST(RoomObjects, SelectionWrapsAndCopesWithNoObjects) {
    struct Case {
        int current, step, count, want;
    };
    // Traced: with no objects the result is -1. From -1 the first step lands on 0. Stepping past
    // either end wraps, so 2+1 of 3 gives 0 and 0-1 gives 2. An out-of-range 7 also lands on 0,
    // and with one object the selection stays at 0.
    for (const Case& c :
         {Case{0, 1, 0, -1}, Case{-1, 1, 0, -1}, Case{-1, 1, 3, 0}, Case{2, 1, 3, 0},
          Case{0, -1, 3, 2}, Case{0, 1, 1, 0}, Case{0, -1, 1, 0}, Case{7, 1, 3, 0}}) {
        EXPECT_EQ(WrapSelection(c.current, c.step, c.count), c.want)
            << c.current << " " << c.step << " " << c.count;
    }
}

// Loop 0 gets three cels and loop 1 four, all 4 x 5 in colour 1.
ViewResource TwoLoops() {
    ViewResource view;
    view.loops.resize(2);
    for (int cels = 0; cels < 2; ++cels) {
        for (int i = 0; i < 3 + cels; ++i) {
            view.loops[static_cast<std::size_t>(cels)].cels.push_back(Cel::Filled(4, 5, 1, 0));
        }
    }
    return view;
}

// The guard's loop 9 lies past its view's two loops: it shows and animates loop 1 (9 wraps to
// 1), never reading outside the view.
TEST(RoomObjects, AnimationWrapsLoopsAndCels) {
    Room room;
    RoomObject& guard = room.objects[1];
    // With only two loops, guard's loop 9 wraps to loop 1, whose four cels set the length of the
    // cycle.
    guard.viewResource = std::make_shared<ViewResource>(TwoLoops());
    guard.cycleSpeed = 1;  // a new cel every second tick
    ASSERT_NE(ShownCel(guard), nullptr);
    std::vector<int> cels;
    for (int tick = 0; tick < 10; ++tick) {
        AnimateTick(guard);
        cels.push_back(guard.animatedCel);
    }
    // With cycleSpeed 1 each cel holds for two ticks. After cel 3 the cycle wraps to 0 because
    // loop 1 has four cels, and the tenth tick leaves cel 1.
    EXPECT_EQ(cels, (std::vector<int>{-1, 1, 1, 2, 2, 3, 3, 0, 0, 1}));
    EXPECT_EQ(ShownCel(guard), &guard.viewResource->loops[1].cels[1]);
    // A negative speed acts as 0, so the very next tick moves from cel 1 to cel 2.
    guard.cycleSpeed = -1;  // counts as 0: every tick
    AnimateTick(guard);
    EXPECT_EQ(guard.animatedCel, 2);
    StopAnimating(guard);
    EXPECT_EQ(guard.animatedCel, -1);

    // Without a view, or with an empty loop, nothing is shown and nothing moves.
    RoomObject bare;
    AnimateTick(bare);
    EXPECT_EQ(ShownCel(bare), nullptr);
    EXPECT_TRUE(ShownRect(bare).Empty());
}

TEST(RoomObjects, ActorsWalkASquareRoundTheirPlace) {
    Room room;
    RoomObject& guard = room.objects[1];  // x 50, y 60, xStep 5, yStep 2
    StartMoving(guard);
    // StartMoving shows the guard 20 below its y, at 60 + 20 = 80, as the start of its square.
    EXPECT_EQ(ShownPosition(guard), std::make_pair(50, 80));
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    std::set<int> phases;
    for (int tick = 0; tick < 200; ++tick) {
        MoveTick(guard);
        const auto [x, y] = ShownPosition(guard);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        phases.insert(guard.phase);
    }
    EXPECT_EQ(phases.size(), 4u);
    // The bounds trace the turn rule. x 50 with xStep 5 turns once past 70, at 75, and once past
    // 30, at 25. y 60 with yStep 2 turns at 82 and 38. 200 ticks are enough to pass through all
    // four phases.
    EXPECT_EQ(maxX, 75);  // stops once past x + 20
    EXPECT_EQ(minX, 25);
    EXPECT_EQ(minY, 38);
    EXPECT_EQ(maxY, 82);

    // An object that is not an actor never starts moving.
    RoomObject& tree = room.objects[0];  // not an actor: stays
    MoveTick(tree);
    EXPECT_FALSE(tree.moving);
}

// OK writes the edits into the text: values in place, missing properties after the last one,
// in either syntax; the rest of the text is kept.
TEST(RoomObjects, WriteBackChangesOnlyTheEditedValues) {
    struct Case {
        ScriptLanguage syntax;
        std::string text;
    };
    // The Lisp text uses CR LF and tabs and the C++ text plain LF. Both hold a comment and a
    // second instance, which must come through untouched.
    const std::vector<Case> cases{
        {ScriptLanguage::Lisp,
         "(script 1)\r\n// the guard\r\n(instance guard of Act\r\n\t(properties\r\n\t\tx 50\r\n"
         "\t\ty 60 view 2\r\n\t)\r\n)\r\n(instance tree of View (properties x 1))\r\n"},
        {ScriptLanguage::Cpp,
         "script 1;\n// the guard\ninstance guard : Act\n{\n    x = 50;\n    y = 60;\n"
         "    view = 2;\n}\ninstance tree : View\n{\n    x = 1;\n}\n"},
    };
    for (const auto& c : cases) {
        Room room(c.text, c.syntax);
        ASSERT_EQ(room.objects.size(), 2u);
        RoomObject& guard = room.objects[0];
        SetRoomValue(guard, "x", *ParseRoomValue("x", "123"));
        SetRoomValue(guard, "view", *ParseRoomValue("view", "$000a"));
        SetRoomValue(guard, "cel", *ParseRoomValue("cel", "2"));
        // cel is absent from the text, so it has to be added. The Priority edit is not written
        // into the text and is reported in skipped as "guard: Priority".
        SetRoomValue(guard, "Priority", *ParseRoomValue("Priority", "3"));
        std::vector<std::string> skipped;
        auto written = WriteBackRoomObjects(c.text, c.syntax, room.objects, &skipped);
        ASSERT_TRUE(written.ok()) << written.result.Text();
        EXPECT_EQ(skipped, std::vector<std::string>{"guard: Priority"});
        EXPECT_NE(written->find("// the guard"), std::string::npos);
        // Parsing the written text again checks the edits by value: view $000a reads back as 10,
        // and the untouched y stays 60.
        Room again(*written, c.syntax);
        ASSERT_EQ(again.objects.size(), 2u) << *written;
        EXPECT_EQ(again.objects[0].x, 123);
        EXPECT_EQ(again.objects[0].y, 60);
        EXPECT_EQ(again.objects[0].view, 10);
        EXPECT_EQ(again.objects[0].cel, 2);
        EXPECT_EQ(again.objects[1].x, 1);
        // CR LF text stays CR LF throughout.
        if (c.text.find('\r') != std::string::npos) {
            for (std::size_t i = 0; i < written->size(); ++i) {
                if ((*written)[i] == '\n') {
                    EXPECT_EQ((*written)[i - 1], '\r');
                }
            }
        }
        // Without edits the text comes back byte for byte.
        auto unchanged = WriteBackRoomObjects(c.text, c.syntax, again.objects);
        ASSERT_TRUE(unchanged.ok());
        // again's objects hold the written values yet carry no edits, so applying them to the
        // original text changes nothing; only values set through SetRoomValue are written.
        EXPECT_EQ(*unchanged, c.text);
    }
}

}  // namespace
}  // namespace wf
