// The class browser in the application: built once when a game opens with "Enable browse
// info" on, its status and messages in the main window, its errors on a double-click of the
// status pane, saves taken in without waiting, and the class hierarchy dialog.
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/script/BrowseInfo.h"
#include "app/script/ClassHierarchyDialog.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OutputPane.h"
#include "core/resources/GameFolder.h"
#include "core/tools/NewGame.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
namespace fs = std::filesystem;

// Each test makes its own game from the template folder and starts an Application with browse info
// switched on before the game opens, so the build starts when the game opens.
class BrowseTest : public QObject {
    Q_OBJECT
  private:
    // Holds every game folder; the folder is removed when the test object is destroyed.
    QTemporaryDir temp_;
    // Numbers the folders game1, game2, and so on, so tests never share a game.
    int games_ = 0;

    fs::path NewGame() {
        const fs::path folder =
            fs::path(temp_.path().toStdString()) / ("game" + std::to_string(++games_));
        // On failure RequireOk fails the test, but the path is still returned.
        RequireOk(wf::CreateNewGame(wf::GameFolder().TemplateFolder(), folder, "Test"));
        return folder;
    }
    static bool WaitForStatus(MainWindow& mainWindow, const QString& text) {
        // Polls for up to 20 seconds because the build does not finish inside OpenGame; a timeout
        // returns false, so QVERIFY fails.
        return QTest::qWaitFor([&] { return mainWindow.BrowseStatusPane()->text() == text; },
                               20000);
    }

  private slots:
    // Runs before any Application exists, so none of them reads or writes the user's settings.
    void initTestCase() { UsePrivateSettings(); }

    void buildsOnceWhenAGameOpensAndTakesSavesIn() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        // The spy exists before OpenGame, so the first build's signal is counted.
        QSignalSpy built(&app.Browse(), &BrowseInfo::snapshotChanged);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        QVERIFY(WaitForStatus(mainWindow, "Browse info complete"));
        // A short pause lets any second build show up; a count of exactly 1 shows the game was
        // built once.
        QTest::qWait(50);
        QCOMPARE(built.size(), 1);
        auto snapshot = app.Browse().Current();
        QVERIFY(snapshot->Class("Rm") != nullptr);

        // A new script saved into src joins the tree without a new build.
        std::ofstream(game / "src" / "Extra.sc") << "(script 300)\n(class Extra of Rm)\n";
        // The browser is told of the save directly; a second snapshotChanged is expected, not a
        // full rebuild.
        app.Browse().ScriptSaved(game / "src" / "Extra.sc");
        QVERIFY(QTest::qWaitFor([&] { return built.size() == 2; }, 10000));
        // Extra derives from Rm, so it reaches Obj through Rm.
        QVERIFY(app.Browse().Current()->IsSubclass("Extra", "Obj"));
        // The snapshot taken before the save stays as it was; a save publishes a new snapshot.
        QVERIFY(snapshot->Class("Extra") == nullptr);  // the older snapshot is unchanged
    }

    void errorsGoToTheOutputPaneOnADoubleClick() {
        const fs::path game = NewGame();
        // The class form is never closed, so this script must produce a build error.
        std::ofstream(game / "src" / "rm002.sc") << "(script 2)\n(class Broken\n";
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        QVERIFY(WaitForStatus(mainWindow, "Double-click here to see errors"));
        // Only output lines added after this count are examined.
        const int before = mainWindow.Output().count();
        QTest::mouseDClick(mainWindow.BrowseStatusPane(), Qt::LeftButton);
        const QStringList lines = mainWindow.Output().Lines().mid(before);
        // One broken script gives exactly one error line.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains("rm002.sc") && lines.first().contains("[Error]"),
                 qPrintable(lines.first()));

        // Switching browse info off empties it; closing the game right after opening one
        // stops the build without waiting for it.
        app.Settings().browseInfo = 0;
        app.BrowseInfoChanged(true);
        // Switching browse info off empties the current snapshot at once.
        QVERIFY(app.Browse().Current()->Empty());
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        // The pause lets the build start, so CloseGame has a build in progress to stop.
        QTest::qWait(100);
        app.CloseGame();
        QVERIFY(app.Browse().Current()->Empty());
    }

    void hierarchyShowsClassesMembersAndInstances() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        QVERIFY(WaitForStatus(*app.Window(), "Browse info complete"));

        ClassHierarchyDialog dialog(app.Browse().Current());
        QTreeWidget* tree = dialog.Tree();
        // Obj is the only root of the template's classes.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Obj"));
        const auto rooms = tree->findItems("Rm", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(rooms.size(), 1);
        tree->setCurrentItem(rooms.first());
        QCOMPARE(dialog.Implemented()->text(), QString("Rm  (implemented in Main.sc)"));
        QVERIFY(!dialog.Methods()->findItems("init()", Qt::MatchExactly).isEmpty());
        QVERIFY(!dialog.Instances()->findItems("rm001", Qt::MatchExactly).isEmpty());
        // Inherited members are grey, own ones are not.
        const auto own = dialog.Properties()->findItems("picture = 0", Qt::MatchExactly);
        QCOMPARE(own.size(), 1);
        // Grey (128, 128, 128) marks inherited members, so this own property must be some other
        // colour.
        QVERIFY(own.first()->foreground().color() != QColor(128, 128, 128));

        const auto walks = tree->findItems("Walk", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(walks.size(), 1);
        tree->setCurrentItem(walks.first());
        QCOMPARE(dialog.Instances()->count(), 1);
        // A class without instances shows the single "(None...)" row.
        QCOMPARE(dialog.Instances()->item(0)->text(), QString("(None...)"));
    }
};

// Supplies the main function that creates the Qt application and runs every private slot as a
// test.
QTEST_MAIN(BrowseTest)
#include "tst_browse.moc"
