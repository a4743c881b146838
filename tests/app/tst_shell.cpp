// The application object and main window: start-up options, settings reset, opening games,
// the explorer title, running the game, the ways out, and what the user is told.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/resources/GameDocument.h"
#include "app/resources/GameIni.h"
#include "app/resources/ResourceBrowser.h"
#include "app/shell/Application.h"
#include "app/shell/GamePropertiesDialog.h"
#include "app/shell/GameRunner.h"
#include "app/shell/GameWatch.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OutputPane.h"
#include "app/shell/ProcessLauncher.h"
#include "app/vocab/TextDocument.h"
#include "app/vocab/TextWindow.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
// The first action with this text anywhere in the window's menus.
QAction* FindAction(QWidget& window, const QString& text) {
    // Searches every QAction below the window, not only the menu bar, and compares the whole text,
    // mnemonic ampersand included, so callers must pass "Run &game" rather than "Run game"; it
    // returns nullptr when no action matches.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}
}  // namespace

// Each slot builds its own Application around a RecordingPrompter, so warnings, questions and
// answers are recorded and scripted instead of shown in boxes, and the assertions read them back.
class ShellTest : public QObject {
    Q_OBJECT
  private:
    // Holds every game folder, log and plan folder the slots create; QTemporaryDir removes it when
    // the test object is destroyed.
    QTemporaryDir temp_;
    // Written once in initTestCase and shared by most slots; the slots expect titles and the
    // status line to show its name in lower case, as "quest".
    QString game_;  // a folder named Quest holding a small game

    // A fresh QSettings on each call, so values written through one object are read back through
    // another in the same process, the way the application's own store sees them.
    static QSettings Store() { return QSettings("Larkmoors", "Wrenpaintbox"); }

  private slots:
    // UsePrivateSettings runs before any Application exists, so no slot reads or writes the user's
    // real settings; the shared game holds one View resource, number 5, of three bytes.
    void initTestCase() {
        UsePrivateSettings();
        game_ = temp_.path() + "/Quest";
        WriteTestGame(game_, {{wf::ResourceType::View, 5, {1, 2, 3}}});
    }
    // Clearing before every slot keeps stored values from leaking between slots; AutoLoadGame=1
    // with a recent entry left behind would make a later Start reopen the game on its own.
    void init() { Store().clear(); }

    void shiftAtStartResetsSettingsAndSkipsReopen() {
        {
            // The inner scope destroys the QSettings, which syncs it, before the Application reads
            // the store.
            QSettings store = Store();
            store.setValue("Wrenpaintbox/FakeEgoX", 55);
            store.setValue("Wrenpaintbox/HoverTips", 0);
            store.setValue("Wrenpaintbox/AutoLoadGame", 1);
            store.setValue("Recent File List/File1", game_ + "/");
        }
        RecordingPrompter prompter;
        Application app(&prompter);
        // With shift held the stored 55, 0 and 1 give way to the defaults 30, 1 and 0, the recent
        // list is emptied, and so nothing is reopened even though AutoLoadGame was 1.
        QVERIFY(app.Start({}, /*shiftHeld=*/true));
        QCOMPARE(app.Settings().fakeEgoX, 30);
        QCOMPARE(app.Settings().hoverTips, 1);
        QCOMPARE(app.Settings().autoLoadGame, 0);
        QVERIFY(app.RecentGames().isEmpty());
        QVERIFY(app.Game() == nullptr);
        // The reset is stored at once, not only at shutdown.
        QCOMPARE(Store().value("Wrenpaintbox/FakeEgoX").toInt(), 30);
        QVERIFY(!Store().contains("Recent File List/File1"));
    }

    void storedSettingsLoadAndAutoLoadReopensLastGame() {
        {
            QSettings store = Store();
            store.setValue("Wrenpaintbox/FakeEgoX", 55);
            store.setValue("Wrenpaintbox/AutoLoadGame", 1);
            store.setValue("Recent File List/File1", game_ + "/");
        }
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QCOMPARE(app.Settings().fakeEgoX, 55);
        QVERIFY(app.Game() != nullptr);
        QCOMPARE(app.Game()->Title(), QString("Explorer (quest)"));
        // Only changed in memory; Shutdown is what writes it, and DupeNewCels, never set here,
        // reads back as 1, so Shutdown stores settings that were left at their defaults too.
        app.Settings().fakeEgoY = 77;
        app.Shutdown();
        QCOMPARE(Store().value("Wrenpaintbox/FakeEgoY").toInt(), 77);
        QCOMPARE(Store().value("Wrenpaintbox/DupeNewCels").toInt(), 1);
    }

    // Each row gives the arguments, with @LOG@ and @GAME@ filled in by commandLine, whether a log
    // file should appear, and whether a game should be open after Start.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("logs");
        QTest::addColumn<bool>("opensGame");
        QTest::newRow("slash log and game")
            << QStringList{"/log", "@LOG@", "@GAME@"} << true << true;
        QTest::newRow("upper-case dash log")
            << QStringList{"-LOG", "@LOG@", "@GAME@"} << true << true;
        QTest::newRow("double dash log") << QStringList{"--log", "@LOG@"} << true << false;
        QTest::newRow("game only") << QStringList{"@GAME@"} << false << true;
        // An option between /log and its file stops /log from taking a file, so no log is written,
        // yet the trailing game path still opens.
        QTest::newRow("option in between disarms")
            << QStringList{"/log", "-x", "@GAME@"} << false << true;
        QTest::newRow("nothing") << QStringList{} << false << false;
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, logs);
        QFETCH(bool, opensGame);
        // Removed first so the existence check below reflects only this row's run.
        QString log = temp_.path() + "/out.txt";
        QFile::remove(log);
        args.replaceInStrings("@LOG@", log).replaceInStrings("@GAME@", game_);
        RecordingPrompter prompter;
        {
            Application app(&prompter);
            QVERIFY(app.Start(args, false));
            QCOMPARE(app.Game() != nullptr, opensGame);
            app.Shutdown();
        }
        QCOMPARE(QFile::exists(log), logs);
        if (logs) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            // A written log is framed by these two lines, the first from Start and the last from
            // Shutdown.
            QVERIFY(text.startsWith("Initializing application .\n"));
            QVERIFY(text.endsWith("Application exiting...\n"));
        }
    }

    // The folder and the path of its RESOURCE.MAP, in upper case, reach one game; the recent list
    // keeps a single entry, with a trailing slash, rather than two.
    void folderAndMapPathOpenTheSameGame() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(game_));
        QString folder = QString::fromStdString(app.Map().Folder().string());
        QCOMPARE(app.Game()->Title(), QString("Explorer (quest)"));
        QVERIFY(app.OpenGame(game_ + "/RESOURCE.MAP"));
        QCOMPARE(QString::fromStdString(app.Map().Folder().string()), folder);
        QCOMPARE(app.RecentGames(), QStringList{game_ + "/"});
        QCOMPARE(app.Window()->Browser()->windowTitle(), QString("Explorer (quest)"));

        // A path that names another file is refused with the map-name warning.
        QVERIFY(!app.OpenGame(game_ + "/resource.map.bak"));
        QCOMPARE(prompter.warnings.back(),
                 std::string("SCI game resources must be called resource.map"));
        QVERIFY(app.Game() == nullptr);

        // A path over 259 characters opens nothing and says nothing.
        std::size_t shown = prompter.warnings.size();
        // The folder plus a slash plus 260 characters is longer than 259, so OpenGame returns
        // false and adds no warning.
        QVERIFY(!app.OpenGame(game_ + "/" + QString(260, 'a')));
        QCOMPARE(prompter.warnings.size(), shown);
    }

    // OnCloseGame drops the game, the map's game and the explorer window together.
    void closingTheExplorerClosesTheGame() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(game_));
        QVERIFY(app.Map().HasGame());
        app.Window()->OnCloseGame();
        QVERIFY(app.Game() == nullptr);
        QVERIFY(!app.Map().HasGame());
        QVERIFY(app.Window()->Browser() == nullptr);
    }

    void gamePropertiesAreWrittenOrSayWhyNot() {
        const QString folder = temp_.path() + "/Props";
        WriteTestGame(folder, {{wf::ResourceType::View, 5, {1}}});
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(folder));
        GamePropertiesDialog dialog(app.Map());
        const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
        QVERIFY(!fields.isEmpty());
        // Apply writes both changes; the C++ choice reads back from game.ini as language 2.
        fields.front()->setText("Props Quest");  // the game's name comes first
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
            if (button->text().startsWith("C++")) button->setChecked(true);
        const wf::Result applied = dialog.Apply(app);
        QVERIFY2(applied, applied.Text().c_str());
        QCOMPARE(ReadGameIniValue(app.Map(), "Name"), std::string("Props Quest"));
        QCOMPARE(ReadGameLanguage(app.Map()), 2);

        // When game.ini cannot be replaced, the dialog's caller is told why.
        QVERIFY(QDir().mkpath(folder + "/game.ini.tmp"));
        const wf::Result refused = dialog.Apply(app);
        QVERIFY(!refused);
        QVERIFY2(refused.Text().starts_with("Unable to write game.ini: "), refused.Text().c_str());
    }

    // An empty ResourceMap has no game, so RunGame warns and the launcher is never asked to start
    // anything.
    void runGameWithoutAGameStartsNothing() {
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        wf::ResourceMap map;
        RunGame(map, prompter, launcher);
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Please load a game first."});
        QVERIFY(launcher.starts.empty());
    }

    // What Run game starts for each kind of Executable value. "@G" stands for the game folder;
    // "scummvm" is installed as /usr/games/scummvm unless the row says otherwise.
    void runGamePlan_data() {
        // Columns: the Executable value, whether the launcher finds scummvm, the program and
        // arguments expected, and whether a note about the choice is expected.
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("scummvmInstalled");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noted");
        const QStringList detect{"-p", "@G", "--auto-detect"};
        QTest::newRow("default sciv.exe runs in ScummVM")
            << "" << true << "/usr/games/scummvm" << detect << true;
        QTest::newRow("a DOS interpreter in the folder runs in ScummVM")
            << "dosint.exe" << true << "/usr/games/scummvm" << detect << true;
        QTest::newRow("bare scummvm is found and pointed at the game")
            << "scummvm" << true << "/usr/games/scummvm" << detect << false;
        QTest::newRow("absolute scummvm is not joined to the folder")
            << "@G/bin/scummvm" << true << "@G/bin/scummvm" << detect << false;
        QTest::newRow("a game id replaces detection")
            << "scummvm --fullscreen sci-fanmade" << true << "/usr/games/scummvm"
            << QStringList{"-p", "@G", "--fullscreen", "sci-fanmade"} << false;
        QTest::newRow("a path given keeps its place")
            << "scummvm --path=/elsewhere" << true << "/usr/games/scummvm"
            << QStringList{"--path=/elsewhere", "--auto-detect"} << false;
        QTest::newRow("relative program with arguments")
            << "bin/runner -x \"two words\"" << true << "@G/bin/runner"
            << QStringList{"-x", "two words"} << false;
        QTest::newRow("a path with a space is one program")
            << "bin/my runner" << true << "@G/bin/my runner" << QStringList{} << false;
        // With no Executable and no scummvm the plan has no program and its error names sciv.exe,
        // says to install and names scummvm, as checked below.
        QTest::newRow("nothing to run") << "" << false << "" << QStringList{} << false;
    }
    void runGamePlan() {
        QFETCH(QString, executable);
        QFETCH(bool, scummvmInstalled);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, noted);
        // The plan folder is shared by all rows; opening each file WriteOnly creates it empty, so
        // relative Executable values have something to resolve to.
        QString folder = temp_.path() + "/plan";
        QDir().mkpath(folder + "/bin");
        for (QString name : {"dosint.exe", "bin/scummvm", "bin/runner", "bin/my runner"}) {
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RecordingLauncher launcher;
        // The prefix the recording launcher gives a program it finds, so a found scummvm becomes
        // /usr/games/scummvm.
        launcher.programPath = "/usr/games/";
        if (scummvmInstalled) launcher.programs << "scummvm";
        GameLaunch plan =
            PlanGameLaunch(folder, QString(executable).replace("@G", folder), launcher);
        QCOMPARE(plan.program, QString(program).replace("@G", folder));
        // replaceInStrings rewrites arguments in place and returns it, so the expected list also
        // has the real folder.
        QCOMPARE(plan.arguments, arguments.replaceInStrings("@G", folder));
        QCOMPARE(!plan.note.isEmpty(), noted);
        if (program.isEmpty()) {
            QVERIFY(plan.error.contains("sciv.exe was not found"));
            QVERIFY(plan.error.contains("install"));
            QVERIFY(plan.error.contains("scummvm"));
        }
    }

    // With the launcher's default path, scummvm is found as /usr/bin/scummvm; the report gets the
    // missing-sciv.exe note, then the start line, then the output file's name, in that order.
    void runGameStartsInTheFolderAndSaysWhy() {
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        launcher.programs << "scummvm";
        wf::ResourceMap map;
        const wf::Result opened = map.SetFolder(game_.toStdString());
        QVERIFY2(opened, opened.Text().c_str());
        QStringList lines;
        auto report = [&](const QString& line) { lines << line; };
        RunGame(map, prompter, launcher, report);
        QCOMPARE(launcher.starts.size(), std::size_t(1));
        QCOMPARE(launcher.starts[0].program, QString("/usr/bin/scummvm"));
        QCOMPARE(launcher.starts[0].arguments, (QStringList{"-p", game_, "--auto-detect"}));
        QCOMPARE(launcher.starts[0].folder, game_);
        QVERIFY(prompter.warnings.empty());
        QVERIFY(lines.front().contains("sciv.exe was not found"));
        QVERIFY(lines[1].startsWith("Started /usr/bin/scummvm"));
        const QString output = launcher.starts[0].outputFile;
        QVERIFY(!output.isEmpty() && QFile::exists(output));
        QCOMPARE(lines.back(), QString("Its output goes to %1.").arg(output));
        // The launcher created this output file outside temp_, so the slot removes it.
        QFile::remove(output);

        // A start that fails is said in words, in a box and in the Output pane.
        launcher.succeed = false;
        RunGame(map, prompter, launcher, report);
        QCOMPARE(prompter.warnings.back(),
                 std::string("Failed to start /usr/bin/scummvm: not started"));
        QCOMPARE(lines.back(), QString("Failed to start /usr/bin/scummvm: not started"));
    }

    // For its first seconds the started interpreter is watched: its error lines are reported
    // as they come, and an early end with its last lines when none of them was an error line.
    void runGameWatchReportsWhatTheInterpreterSaid_data() {
        // Columns: what the fake interpreter writes, whether it is still running after, and the
        // prefixes expected after RunGame's own three start lines.
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("stopped in its debugger")
            << QByteArray(
                   "WARNING: ADLIB: Failed to load patch.003!\n"
                   "Debugger started, type 'exit' to return to the game.\n"
                   "ERROR: Failed to initialize sound driver!\n")
            << true << QStringList{"scummvm: ERROR: Failed to initialize sound driver!"};
        // An error line was seen, so the end is reported without repeating any last lines.
        QTest::newRow("ended with an error line")
            << QByteArray("Running the game\nError: resource.map is damaged\n") << false
            << QStringList{"scummvm: Error: resource.map is damaged", "scummvm ended after"};
        // No error line among five: the end is followed by the last three lines, "three", "four"
        // and "no game found".
        QTest::newRow("ended without one: its last lines")
            << QByteArray("one\ntwo\nthree\nfour\nno game found") << false
            << QStringList{"scummvm ended after", "scummvm: three", "scummvm: four",
                           "scummvm: no game found"};
    }
    void runGameWatchReportsWhatTheInterpreterSaid() {
        QFETCH(QByteArray, output);
        QFETCH(bool, running);
        QFETCH(QStringList, reported);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        launcher.programs << "scummvm";
        launcher.output = output;
        launcher.running = running;
        wf::ResourceMap map;
        QVERIFY(map.SetFolder(game_.toStdString()).ok());
        QStringList lines;
        {
            // The watch lives under owner, so leaving the scope destroys it and its polling stops
            // before the next row runs.
            QObject owner;
            RunGame(
                map, prompter, launcher, [&](const QString& line) { lines << line; }, &owner);
            // The first three lines are RunGame's note, start line and output-file line, as in the
            // slot above.
            QTRY_VERIFY_WITH_TIMEOUT(lines.size() >= 3 + reported.size(), 3000);
            // Three more polls with nothing new shows no late line is reported.
            QTest::qWait(3 * GameWatch::kPollMilliseconds);  // nothing more comes
        }
        QFile::remove(launcher.starts[0].outputFile);
        // Compared by prefix, because an "ended after" line goes on past the words checked here.
        const QStringList said = lines.mid(3);
        QCOMPARE(said.size(), reported.size());
        for (int i = 0; i < said.size(); ++i)
            QVERIFY2(said[i].startsWith(reported[i]), qPrintable(said.join('\n')));
    }

    // A real interpreter that ends at once: its output reaches the file and its end is seen.
    void runGameWatchSeesARealProgramEnd() {
        // A real shell script writes one line to stdout and one to stderr, then exits with status
        // 2.
        const QString folder = temp_.path() + "/Runner";
        WriteTestGame(folder, {{wf::ResourceType::View, 0, {1, 2, 3}}});
        QFile script(folder + "/runner.sh");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\necho \"Looking for a game in $PWD\"\n"
            "echo \"Error: no game here\" >&2\nexit 2\n");
        script.close();
        // Without the owner's execute bit the script could not be started.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        wf::ResourceMap map;
        QVERIFY(map.SetFolder(folder.toStdString()).ok());
        // The Executable value is relative, so it is joined to the game folder.
        QVERIFY(WriteGameIniValue(map, "Executable", "runner.sh").ok());
        RecordingPrompter prompter;
        ProcessLauncher launcher;
        QStringList lines;
        QObject owner;
        RunGame(
            map, prompter, launcher, [&](const QString& line) { lines << line; }, &owner);
        QTRY_VERIFY_WITH_TIMEOUT(lines.join('\n').contains("runner.sh ended after"), 4000);
        QVERIFY2(lines.contains("runner.sh: Error: no game here"), qPrintable(lines.join('\n')));
        QVERIFY(prompter.warnings.empty());
    }

    void everyWayOutAsksAboutUnsavedWork() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(game_));
        MainWindow& window = *app.Window();
        // A text window on an empty text resource, marked modified so every way out must ask about
        // it.
        auto* text = new TextWindow(
            std::make_unique<TextDocument>(app.Map(), app.Prompts(), wf::TextResource{}, 0));
        window.AddEditorWindow(text);
        text->Document().SetModified(true);
        QStringList asked;
        // Captured by reference, so changing answer later changes what the asker returns.
        SaveChangesAnswer answer = SaveChangesAnswer::Cancel;
        text->Document().SetChangesAsker([&](const QString& title) {
            asked << title;
            return answer;
        });

        // Exit, closing the game, and closing the game's tab each ask; Cancel keeps everything.
        QVERIFY(!window.close());
        QCOMPARE(asked.size(), 1);
        window.OnCloseGame();
        QCOMPARE(asked.size(), 2);
        QVERIFY(app.Game() != nullptr);
        // The prompter says yes to "Close the game quest?", so closing the tab goes on to the
        // unsaved-work question, which Cancel then stops.
        prompter.answers = {true};  // "Close the game quest?"
        QMdiSubWindow* gameTab = nullptr;
        for (QMdiSubWindow* tab : window.MdiArea()->subWindowList())
            if (tab->widget() == window.Browser()) gameTab = tab;
        // The game's tab is the subwindow whose widget is the explorer.
        QVERIFY(gameTab && !gameTab->close());
        QCOMPARE(asked.size(), 3);
        QVERIFY(app.Game() != nullptr);
        QCOMPARE(prompter.questions.back(), std::string("Close the game quest?"));

        // No: the work is dropped and the way out is taken.
        answer = SaveChangesAnswer::No;
        // Closing the main window asks a fourth time and, answered No, goes ahead.
        QVERIFY(window.close());
        QCOMPARE(asked.size(), 4);
    }

    void wrongAndDamagedFoldersAreSaidPlainly() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));

        // A folder that is not a game opens nothing and is not remembered.
        QString empty = temp_.path() + "/NotAGame";
        QDir().mkpath(empty);
        QVERIFY(!app.OpenGame(empty));
        // The refused folder is not added to the recent list.
        QVERIFY(QString::fromStdString(prompter.warnings.back()).contains("is not a game folder"));
        QVERIFY(app.RecentGames().isEmpty());

        // Package 2 missing and package 3 cut: what can be read is listed, and the user is told
        // which files are wrong and how many resources cannot be listed.
        QString damaged = temp_.path() + "/Damaged";
        // The fourth value of an entry puts it in package 2 or 3; the two such entries are the
        // ones that cannot be listed once those packages are broken.
        WriteTestGame(damaged, {{wf::ResourceType::View, 1, {1}},
                                {wf::ResourceType::View, 2, {2}, 2},
                                {wf::ResourceType::View, 3, {3}},
                                {wf::ResourceType::Pic, 4, {4}, 3},
                                {wf::ResourceType::Text, 5, {5}}});
        // Package 2 is deleted and package 3 cut to zero bytes, so each package fails in its own
        // way.
        QVERIFY(QFile::remove(damaged + "/resource.002"));
        QVERIFY(QFile(damaged + "/resource.003").resize(0));
        QVERIFY(app.OpenGame(damaged));
        QString text = QString::fromStdString(prompter.warnings.back());
        QVERIFY2(text.contains("resource.002 is missing; resource.map lists 1 resource in it."),
                 qPrintable(text));
        QVERIFY2(text.contains("resource.003 is too short for 1 of the resources"),
                 qPrintable(text));
        // The map still counts all five entries; two of them cannot be read from their packages.
        QCOMPARE(app.Game()->Survey().entries, 5);
        QCOMPARE(app.Game()->Survey().unlisted, 2);
        QVERIFY(app.RecentGames().contains(damaged + "/"));
        // The warning also stays readable in the Output pane.
        QVERIFY(app.Window()->Output().Lines().join('\n').contains("resource.002 is missing"));
    }

    void outputPaneAndStatusLineTellWhatHappened() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        MainWindow& window = *app.Window();
        QCOMPARE(window.windowTitle(), QString("Wrenfield"));
        QAction* run = FindAction(window, "Run &game");
        QAction* save = FindAction(window, "&Save");
        QVERIFY(run && save);
        // Without a game neither Run game nor Save is enabled.
        QVERIFY(!run->isEnabled());
        QVERIFY(!save->isEnabled());

        QVERIFY(app.OpenGame(game_));
        QVERIFY(run->isEnabled());
        QCOMPARE(window.windowTitle(), QString("quest - Wrenfield"));
        QVERIFY(window.Output().Lines().last().startsWith("Opened "));
        QCOMPARE(window.DialogFolder(), QString::fromStdString(app.Map().Folder().string()));
        auto* status = window.findChild<QLabel*>("GameStatus");
        QVERIFY(status);
        // The status text reports the one View, number 5, of the shared game.
        QCOMPARE(status->text(), QString("quest: 1 resources, 1 View | View.005 n005"));

        // Any window reports through the editor services or the pane itself.
        window.EditorServices().Report("Compiled 3 scripts.");
        QCOMPARE(window.Output().Lines().last(), QString("Compiled 3 scripts."));
        // Cleared so no queued answer is consumed by the error below.
        prompter.answers = {};
        app.Prompts().Error("Something failed.\nHere is why.");
        // A two-line message becomes two pane lines, with "Error: " only before the first.
        QCOMPARE(window.Output().Lines().mid(window.Output().count() - 2),
                 (QStringList{"Error: Something failed.", "Here is why."}));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots in declaration order, calling init before
// each one.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
