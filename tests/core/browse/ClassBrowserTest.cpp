/*
 * Exercises the class browser on small generated games. BuildSnapshot reads a game's scripts and
 * headers once and returns a snapshot holding the class tree, instances, scripts, defines, globals
 * and errors. ClassBrowser runs such builds off the test thread, publishes the latest snapshot
 * through Current, and updates it on ScriptSaved, so its tests call WaitIdle before reading
 * Current. Recorder collects the status and message reports and, when given a browser, calls back
 * into it from each report to expose lock-order deadlocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/base/Log.h"
#include "core/browse/ClassBrowser.h"
#include "support/SourceGame.h"

namespace wf {
namespace {

using test::SourceGame;

// Records what the worker reports, and calls back into the browser from inside each report
// (which deadlocks if the browser reports while holding its lock).
class Recorder : public BrowseEvents {
  public:
    // Calls into the browser before taking its own lock; if the browser reported while holding its
    // lock, this call would block forever, so a deadlock shows as a hung test. The percent is not
    // recorded.
    void StatusChanged(BrowseStatus status, int percent) override {
        if (browser) (void)browser->Current();
        std::lock_guard<std::mutex> hold(mutex_);
        statuses_.push_back(status);
    }
    void Message(const std::string& line) override {
        if (browser) (void)browser->Busy();
        std::lock_guard<std::mutex> hold(mutex_);
        messages_.push_back(line);
    }
    std::vector<std::string> Messages() {
        std::lock_guard<std::mutex> hold(mutex_);
        return messages_;
    }
    std::vector<BrowseStatus> Statuses() {
        std::lock_guard<std::mutex> hold(mutex_);
        return statuses_;
    }
    // Set after the browser is built, since ClassBrowser takes the recorder in its constructor;
    // stays null for bare BuildSnapshot calls.
    ClassBrowser* browser = nullptr;

  private:
    // Guards both vectors between the reporting thread and the test thread, which copies them out
    // through Messages and Statuses.
    std::mutex mutex_;
    std::vector<std::string> messages_;
    std::vector<BrowseStatus> statuses_;
};

std::vector<std::string> Names(const std::vector<const MethodDefinition*>& methods) {
    std::vector<std::string> out;
    for (const auto* m : methods) out.push_back(m->name);
    return out;
}

std::vector<std::string> Names(const std::vector<const ClassProperty*>& properties) {
    std::vector<std::string> out;
    for (const auto* p : properties) out.push_back(p->name);
    return out;
}

// Rm.sc is added before Obj.sc, so Door names Prop before Prop's script is read; the tree must
// hold a placeholder for Prop and fill it in later.
TEST(ClassBrowserTree, BuildsTheTreeThroughPlaceholdersAndSkipsSecondClasses) {
    SourceGame game;
    game.Add("Rm.sc",
             "(script 5)\n"
             "(class Door of Prop (properties locked 1) (method (open) (return 1)))\n"
             "(instance frontDoor of Door (method (open) (return 2)) (method (knock) (return 0)))\n"
             "(instance sideDoor of Door)\n");
    game.Add(
        "Obj.sc",
        "(script 2)\n"
        "(class Obj (properties name 0) (method (init) (return 0)) (method (open) (return 0)))\n"
        "(class Prop of Obj (properties view 3 cel VIEW_EGO) (method (show) (return 0)))\n"
        "(class Prop of Obj (method (second) (return 0)))\n");
    Recorder events;
    auto s = BuildSnapshot(game.Inputs(), &events);

    EXPECT_EQ(s->Status(), BrowseStatus::Complete);
    // Obj is the only root: Prop and Door end up below it once the placeholder is filled.
    ASSERT_EQ(s->RootNames(), std::vector<std::string>{"Obj"});
    const ClassNode* door = s->Class("Door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->parent, nullptr);
    EXPECT_EQ(door->parent->name, "Prop");  // defined in a script read later
    EXPECT_EQ(door->parent->parent, s->Root(0));
    EXPECT_EQ(s->InstancesOf(*door).size(), 2u);
    EXPECT_TRUE(s->IsSubclass("Door", "Obj"));
    EXPECT_FALSE(s->IsSubclass("Obj", "Door"));
    EXPECT_EQ(s->ClassAndSubclasses("Obj"), (std::vector<std::string>{"Obj", "Prop", "Door"}));
    EXPECT_TRUE(s->ClassAndSubclasses("Nobody").empty());

    // The second Prop is reported and adds nothing.
    EXPECT_EQ(events.Messages(),
              std::vector<std::string>{"Encountered second class named Prop.  Not adding to tree"});
    EXPECT_EQ(s->AllClasses().size(), 3u);
    // A class lists its own methods first, then each ancestor's, skipping names already listed:
    // show, then Obj's init and open.
    EXPECT_EQ(Names(s->MethodsOf("Prop")), (std::vector<std::string>{"show", "init", "open"}));

    // An instance lists its own methods first, then its class chain's, each name once.
    const Script* rm = s->ScriptByNumber(5);
    ASSERT_NE(rm, nullptr);
    // frontDoor gives open and knock; Door's open is already listed, Prop adds show, and Obj adds
    // init, its open being a repeat.
    EXPECT_EQ(Names(s->MethodsOf("frontDoor", rm)),
              (std::vector<std::string>{"open", "knock", "show", "init"}));
    // sideDoor has no properties of its own, so the list is Door's locked, Prop's view and cel,
    // then Obj's name.
    EXPECT_EQ(Names(s->PropertiesOf("sideDoor", rm)),
              (std::vector<std::string>{"locked", "view", "cel", "name"}));
    EXPECT_EQ(s->InstancesOfScript(5).size(), 2u);
}

TEST(ClassBrowserTree, DefinesAndPropertyNumbersComeFromHeadersAndTheChain) {
    SourceGame game;
    // game.sh's defines are seen by every script: Two.sc's number and Prop's view both come from
    // it.
    game.Write("game.sh", "(define VIEW_EGO 7)\n(define ROOM_TWO 12)\n");
    game.Add("Obj.sc",
             "(script 2)\n(define OWN 9)\n"
             "(class Obj (properties x 4 y OWN z UNKNOWN))\n"
             "(class Prop of Obj (properties view VIEW_EGO))\n");
    // The script number is a define name: ROOM_TWO resolves to 12 through game.sh.
    game.Add("Two.sc", "(script ROOM_TWO)\n(instance thing of Prop)\n");
    auto s = BuildSnapshot(game.Inputs());

    const Script* obj = s->ScriptByNumber(2);
    ASSERT_NE(obj, nullptr);
    EXPECT_NE(s->ScriptByNumber(12), nullptr);  // numbered by a header define
    EXPECT_EQ(s->DefineValue(obj, "scriptNumber"), 2);
    EXPECT_EQ(s->DefineValue(obj, "OWN"), 9);
    EXPECT_EQ(s->DefineValue(nullptr, "VIEW_EGO"), 7);
    const ClassDefinition& prop = *s->Class("Prop")->definition;
    // view is set through VIEW_EGO from the header, giving 7; x and y belong to Obj and are found
    // by walking up from Prop, y through Obj.sc's own OWN, giving 9.
    EXPECT_EQ(s->PropertyNumber("view", prop), 7);
    EXPECT_EQ(s->PropertyNumber("x", prop), 4);
    EXPECT_EQ(s->PropertyNumber("y", prop), 9);
    // z names a define no file has, and none is no property at all: both give nullopt rather than
    // a number.
    EXPECT_EQ(s->PropertyNumber("z", prop), std::nullopt);
    EXPECT_EQ(s->PropertyNumber("none", prop), std::nullopt);
}

// A superclass cycle must leave every walk of the tree finite.
TEST(ClassBrowserTree, SuperclassCyclesEndEveryWalk) {
    // A class that names itself, two classes naming each other, and a ring of three: A under C, C
    // under B, B under A.
    const std::vector<std::string> cases = {
        "(script 1)\n(class A of A (properties p 1) (method (m) (return 0)))\n",
        "(script 1)\n(class A of B (properties p 1) (method (m) (return 0)))\n"
        "(class B of A (properties q 2) (method (n) (return 0)))\n",
        "(script 1)\n(class A of C (properties p 1) (method (m) (return 0)))\n(class B of A)\n"
        "(class C of B)\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        SourceGame game;
        game.Add("Cycle.sc", text);
        Recorder events;
        auto s = BuildSnapshot(game.Inputs(), &events);
        const ClassNode* a = s->Class("A");
        ASSERT_NE(a, nullptr);
        // Each lookup climbs or descends the tree, so ending at all is the check; the subclass
        // list holds at most the three classes in the ring.
        EXPECT_FALSE(s->IsSubclass("A", "Nothing"));
        EXPECT_FALSE(Names(s->MethodsOf("A")).empty());
        EXPECT_FALSE(Names(s->PropertiesOf("A")).empty());
        EXPECT_EQ(s->PropertyNumber("missing", *a->definition), std::nullopt);
        EXPECT_LE(s->ClassAndSubclasses("A").size(), 3u);
        EXPECT_FALSE(events.Messages().empty());  // the cycle is reported
    }
}

TEST(ClassBrowserBuild, ReportsErrorsStoppedBuildsAndTakesGlobalsFromScriptZero) {
    SourceGame game;
    game.Add("Room.sc", "(script 3)\n(local roomVar)\n");
    game.Add("Main.sc", "(script 0)\n(local gEgo gGame)\n");
    // An unclosed class gives a parse error; Missing.sc stays among the inputs but its file is
    // deleted, so reading it fails: two errors, Broken.sc's first.
    game.Add("Broken.sc", "(script 4)\n(class\n");
    game.Add("Missing.sc", "(script 6)\n");
    std::filesystem::remove(game.Src() / "Missing.sc");

    Recorder events;
    auto s = BuildSnapshot(game.Inputs(), &events);
    EXPECT_EQ(s->Status(), BrowseStatus::Errors);
    ASSERT_EQ(s->Errors().size(), 2u);
    EXPECT_NE(s->Errors()[0].file.find("Broken.sc"), std::string::npos);
    EXPECT_EQ(events.Statuses().back(), BrowseStatus::Errors);
    // Globals come from script 0's locals, here Main.sc's gEgo and gGame, not from Room.sc, which
    // was added before it.
    ASSERT_NE(s->GlobalVariables(), nullptr);
    ASSERT_EQ(s->GlobalVariables()->size(), 2u);
    EXPECT_EQ((*s->GlobalVariables())[0]->declaration.name, "gEgo");

    // A build told to stop is not complete.
    std::atomic<bool> stop{true};
    Recorder stopped;
    auto partial = BuildSnapshot(game.Inputs(), &stopped, &stop);
    EXPECT_EQ(partial->Status(), BrowseStatus::Stopped);
    EXPECT_EQ(stopped.Statuses().back(), BrowseStatus::Stopped);
}

class ClassBrowserUpdates : public ::testing::Test {
  protected:
    // Obj's limit is set through LIMIT from game.sh, so a header save can be seen to change it.
    void SetUp() override {
        game.Write("game.sh", "(define LIMIT 5)\n");
        game.Add("Obj.sc", "(script 1)\n(class Obj (properties limit LIMIT))\n");
        rooms = game.Add("Rooms.sc", "(script 2)\n(class Room of Obj)\n");
        // Set before StartBuild so the first reports already call back into the browser.
        events.browser = &browser;
        browser.StartBuild(game.Inputs());
        browser.WaitIdle();
    }

    SourceGame game;
    std::filesystem::path rooms;
    Recorder events;
    // Declared after events, so it is destroyed first and the recorder outlives it.
    ClassBrowser browser{&events};
};

TEST_F(ClassBrowserUpdates, ASavedScriptReplacesTheOneFromItsFile) {
    auto before = browser.Current();
    const Script* oldRooms = before->ScriptByNumber(2);
    ASSERT_NE(oldRooms, nullptr);

    // Renumbered and saved three times: the old number is gone, the roots stay as they were.
    game.Write("Rooms.sc", "(script 7)\n(class Room of Obj (method (enter) (return 0)))\n");
    // Three saves of one file must leave one Rooms script, not stacked copies: the number 2 is
    // gone and Room is counted once.
    for (int i = 0; i < 3; ++i) browser.ScriptSaved(rooms);
    browser.WaitIdle();
    auto after = browser.Current();
    EXPECT_EQ(after->ScriptByNumber(2), nullptr);
    ASSERT_NE(after->ScriptByNumber(7), nullptr);
    EXPECT_EQ(after->RootNames(), std::vector<std::string>{"Obj"});
    EXPECT_EQ(Names(after->MethodsOf("Room")), std::vector<std::string>{"enter"});
    EXPECT_EQ(after->Class("Room")->parent, after->Class("Obj"));
    EXPECT_EQ(after->AllClasses().size(), 2u);

    // The snapshot taken before the saves still holds its own trees.
    EXPECT_EQ(oldRooms->number, 2);
    EXPECT_EQ(oldRooms->classes[0]->name, "Room");
}

TEST_F(ClassBrowserUpdates, UnnumberedScriptsAreKeptApartAndNewScriptsAppear) {
    // Neither file has a (script N) line, so both carry the number -1; resaving A must replace
    // only A's script and leave Beta.
    const auto a = game.Write("A.sc", "(class Alpha of Obj)\n");
    const auto b = game.Write("B.sc", "(class Beta of Obj)\n");
    browser.ScriptSaved(a);
    browser.ScriptSaved(b);
    game.Write("A.sc", "(class Alpha of Obj (method (go) (return 0)))\n");
    browser.ScriptSaved(a);
    browser.WaitIdle();
    auto s = browser.Current();
    ASSERT_NE(s->Class("Alpha"), nullptr);
    ASSERT_NE(s->Class("Beta"), nullptr);  // the other -1 script stays
    EXPECT_EQ(Names(s->MethodsOf("Alpha")), std::vector<std::string>{"go"});
    EXPECT_EQ(s->AllClasses().size(), 4u);
    EXPECT_EQ(s->Scripts().size(), 4u);
}

TEST_F(ClassBrowserUpdates, ASavedHeaderChangesTheDefinesOnly) {
    auto before = browser.Current();
    game.Write("game.sh", "(define LIMIT 8)\n(define MORE 1)\n");
    browser.ScriptSaved(game.Src() / "game.sh");
    browser.WaitIdle();
    auto after = browser.Current();
    EXPECT_EQ(after->DefineValue(nullptr, "LIMIT"), 8);
    EXPECT_EQ(after->DefineValue(nullptr, "MORE"), 1);
    // The first script is the same object before and after: only the defines were rebuilt.
    EXPECT_EQ(after->Scripts()[0].get(), before->Scripts()[0].get());  // not re-parsed
    EXPECT_EQ(after->PropertyNumber("limit", *after->Class("Obj")->definition), 8);
}

TEST_F(ClassBrowserUpdates, OffAnswersEmptyAndResetEmpties) {
    EXPECT_FALSE(browser.Current()->Empty());
    browser.Reset();
    EXPECT_TRUE(browser.Current()->Empty());
    browser.StartBuild(game.Inputs());
    browser.WaitIdle();
    // Disabled, the browser answers with an empty snapshot even after a new build request and a
    // save.
    browser.SetEnabled(false);
    EXPECT_TRUE(browser.Current()->Empty());
    browser.StartBuild(game.Inputs());
    browser.ScriptSaved(rooms);
    browser.WaitIdle();
    EXPECT_TRUE(browser.Current()->Empty());
}

#if defined(__linux__)
// The nice value in a thread's /proc stat file (its 19th field).
int NiceOf(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The fields after the name in parentheses start with the 3rd.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i) {
        if (i == 19) return std::stoi(field);
    }
    return 0;
}
#endif

// A build says how long it took in the log, and runs below the window's thread's priority.
TEST_F(ClassBrowserUpdates, BuildsBelowNormalPriorityAndLogsTheirTime) {
    const auto log = game.Src() / "browse.log";
    ASSERT_TRUE(OpenLogFile(log));
    browser.StartBuild(game.Inputs());
    browser.WaitIdle();
    CloseLogFile();
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // rfind with position 0 only matches at the start: the log must begin with the build's time
    // line.
    EXPECT_EQ(text.rfind("milliseconds: ", 0), 0u) << text;
#if defined(__linux__)
    const int mine = NiceOf("/proc/thread-self/stat");
    int lowest = mine;
    // Takes the highest nice value among the process's threads, that is the lowest priority; the
    // build's thread must sit below the test thread.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        lowest = std::max(lowest, NiceOf(task.path() / "stat"));
    if (mine < 19) {  // 19 is as low as a thread goes
        EXPECT_GT(lowest, mine);
    }
#endif
}

// A game of many scripts, each a class of the one before it.
SourceGame& BigGame(SourceGame& game, int count) {
    // Script 0 holds Base; script i holds class Ci under C(i-1), or under Base when i is 1, plus
    // an instance of Ci, so a count of 100 gives a chain of 100 classes.
    game.Add("Base.sc", "(script 0)\n(class Base (properties a 1))\n");
    for (int i = 1; i < count; ++i) {
        game.Add("S" + std::to_string(i) + ".sc",
                 "(script " + std::to_string(i) + ")\n(class C" + std::to_string(i) + " of " +
                     (i == 1 ? std::string("Base") : "C" + std::to_string(i - 1)) +
                     " (properties p 1) (method (m a b) (return (+ a b))))\n"
                     "(instance i" +
                     std::to_string(i) + " of C" + std::to_string(i) + ")\n");
    }
    return game;
}

TEST(ClassBrowserThreads, SavesDuringABuildLeaveEachRootOnce) {
    SourceGame game;
    BigGame(game, 100);
    Recorder events;
    ClassBrowser browser(&events);
    events.browser = &browser;
    browser.StartBuild(game.Inputs());
    for (int i = 0; i < 20; ++i) {
        // Saves the first five scripts four times each while the build may still be running,
        // reading Current from the test thread between saves.
        browser.ScriptSaved(game.Inputs().scripts[static_cast<std::size_t>(i % 5)]);
        (void)browser.Current()->RootCount();
    }
    browser.WaitIdle();
    auto s = browser.Current();
    // However saves and the build interleave, Base is the one root, each of the 100 scripts
    // appears once, and the whole chain hangs under Base.
    EXPECT_EQ(s->RootNames(), std::vector<std::string>{"Base"});
    EXPECT_EQ(s->Scripts().size(), 100u);
    EXPECT_EQ(s->ClassAndSubclasses("Base").size(), 100u);
    EXPECT_EQ(events.Statuses().back(), BrowseStatus::Complete);
}

TEST(ClassBrowserThreads, QuittingDuringABuildStopsAndJoins) {
    SourceGame game;
    BigGame(game, 100);
    Recorder events;
    {
        ClassBrowser browser(&events);
        browser.StartBuild(game.Inputs());
        // Gives the build time to start, so the browser is destroyed mid-build and must stop and
        // join its worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Restarting and resetting in quick turns never publishes a stale build.
    ClassBrowser browser(&events);
    // Each Reset follows a StartBuild at once; no build begun before a Reset may publish
    // afterwards, so the end state is empty.
    for (int i = 0; i < 5; ++i) {
        browser.StartBuild(game.Inputs());
        browser.Reset();
    }
    browser.WaitIdle();
    EXPECT_TRUE(browser.Current()->Empty());
}

}  // namespace
}  // namespace wf
