// The application object and main window: start-up options, settings reset, opening games,
// the explorer title, and running the game.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/resources/GameDocument.h"
#include "app/resources/ResourceBrowser.h"
#include "app/shell/Application.h"
#include "app/shell/GameRunner.h"
#include "app/shell/MainWindow.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

class ShellTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    QString game_;  // a folder named Quest holding a small game

    static QSettings Store() { return QSettings("Larkmoors", "Wrenpaintbox"); }

  private slots:
    void initTestCase() {
        UsePrivateSettings();
        game_ = temp_.path() + "/Quest";
        WriteTestGame(game_, {{wf::ResourceType::View, 5, {1, 2, 3}}});
    }
    void init() { Store().clear(); }

    void shiftAtStartResetsSettingsAndSkipsReopen() {
        {
            QSettings store = Store();
            store.setValue("Wrenpaintbox/FakeEgoX", 55);
            store.setValue("Wrenpaintbox/HoverTips", 0);
            store.setValue("Wrenpaintbox/AutoLoadGame", 1);
            store.setValue("Recent File List/File1", game_ + "/");
        }
        RecordingPrompter prompter;
        Application app(&prompter);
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
        app.Settings().fakeEgoY = 77;
        app.Shutdown();
        QCOMPARE(Store().value("Wrenpaintbox/FakeEgoY").toInt(), 77);
        QCOMPARE(Store().value("Wrenpaintbox/DupeNewCels").toInt(), 1);
    }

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
        QTest::newRow("option in between disarms")
            << QStringList{"/log", "-x", "@GAME@"} << false << true;
        QTest::newRow("nothing") << QStringList{} << false << false;
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, logs);
        QFETCH(bool, opensGame);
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
            QVERIFY(text.startsWith("Initializing application .\n"));
            QVERIFY(text.endsWith("Application exiting...\n"));
        }
    }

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
        QVERIFY(!app.OpenGame(game_ + "/" + QString(260, 'a')));
        QCOMPARE(prompter.warnings.size(), shown);
    }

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

    void runGame() {
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        wf::ResourceMap map;
        RunGame(map, prompter, launcher);
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Please load a game first."});
        QVERIFY(launcher.starts.empty());

        // No executable in the folder and no ScummVM: the default interpreter is tried.
        map.SetFolder(game_.toStdString());
        launcher.succeed = false;
        RunGame(map, prompter, launcher);
        QCOMPARE(launcher.starts.size(), std::size_t(1));
        QCOMPARE(launcher.starts[0].program, game_ + "/sciv.exe");
        QVERIFY(launcher.starts[0].arguments.isEmpty());
        QCOMPARE(launcher.starts[0].folder, game_);
        QCOMPARE(prompter.warnings.back(),
                 "Failed to start " + (game_ + "/sciv.exe").toStdString() + ": not started");

        // With ScummVM installed the user is offered to run the game there.
        launcher.succeed = true;
        launcher.programs << "scummvm";
        prompter.answers = {true};
        RunGame(map, prompter, launcher);
        QCOMPARE(launcher.starts.size(), std::size_t(2));
        QCOMPARE(launcher.starts[1].program, QString("/usr/bin/scummvm"));
        QCOMPARE(launcher.starts[1].arguments, (QStringList{"-p", game_, "--auto-detect"}));
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
