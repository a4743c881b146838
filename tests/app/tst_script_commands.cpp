// The script commands of the main window: compile all (its Output pane lines and Cancel),
// Create new game, New room, New empty script, View syntax tree and Convert script. The games
// are copies of the program's template game.
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/script/CompileAllDialog.h"
#include "app/script/CompileAllRunner.h"
#include "app/script/DecompileCommands.h"
#include "app/script/DecompileGameDialog.h"
#include "app/script/NewGameDialog.h"
#include "app/script/NewRoomDialog.h"
#include "app/script/NewScriptDialog.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptEditor.h"
#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OutputPane.h"
#include "core/base/IniFile.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/script/read/CompiledScript.h"
#include "core/script/read/SourceConversion.h"
#include "core/tools/NewGame.h"
#include "core/tools/RoomPicture.h"
#include "core/tools/ScriptTemplates.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
namespace fs = std::filesystem;

namespace {

constexpr wf::ResourceType kScript = wf::ResourceType::Script;
// The template's script list: 11 class-library scripts and two rooms.
constexpr int kTemplateScripts = 13;

QStringList OutputLines(MainWindow& mainWindow) {
    auto* pane = qobject_cast<QListWidget*>(mainWindow.findChild<QDockWidget*>("Output")->widget());
    QStringList lines;
    for (int row = 0; row < pane->count(); ++row) lines << pane->item(row)->text();
    return lines;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string IniValue(const fs::path& game, const char* section, const char* key) {
    wf::IniFile ini;
    RequireOk(wf::IniFile::Load(game / "game.ini", ini));
    return ini.GetOr(section, key, "(none)");
}

int StoredScripts(wf::ResourceMap& map) {
    std::vector<wf::ResourceBlob> blobs;
    if (!map.List(wf::TypeMaskBit(kScript), blobs)) return -1;
    return static_cast<int>(blobs.size());
}

// Every stored script's bytes, by number.
std::map<int, std::vector<std::uint8_t>> ScriptBytes(wf::ResourceMap& map) {
    std::vector<wf::ResourceBlob> blobs;
    (void)map.List(wf::TypeMaskBit(kScript), blobs);
    std::map<int, std::vector<std::uint8_t>> bytes;
    for (const wf::ResourceBlob& blob : blobs) {
        wf::Valued<wf::ResourceBlob> loaded = map.Load(kScript, blob.number);
        if (loaded) bytes[blob.number] = loaded->data;
    }
    return bytes;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

ScriptTextWindow* ActiveText(MainWindow& mainWindow) {
    QMdiSubWindow* window = mainWindow.MdiArea()->activeSubWindow();
    return window ? qobject_cast<ScriptTextWindow*>(window->widget()) : nullptr;
}

ScriptWindow* ActiveScript(MainWindow& mainWindow) {
    QMdiSubWindow* window = mainWindow.MdiArea()->activeSubWindow();
    return window ? qobject_cast<ScriptWindow*>(window->widget()) : nullptr;
}

QString PathOf(const ScriptWindow* window) {
    return window ? QString::fromStdString(window->Path().string()) : QString();
}

}  // namespace

class ScriptCommandsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    int games_ = 0;

    // A fresh copy of the template game, without the object files its build left.
    fs::path NewGame(bool withObjectFiles = true) {
        const fs::path folder =
            fs::path(temp_.path().toStdString()) / ("game" + std::to_string(++games_));
        wf::Result made = wf::CreateNewGame(wf::GameFolder().TemplateFolder(), folder, "Test");
        if (!made) qFatal("%s", made.Text().c_str());
        if (!withObjectFiles) {
            for (const auto& entry : fs::directory_iterator(folder / "src"))
                if (entry.path().extension() == ".sco") fs::remove(entry.path());
        }
        return folder;
    }

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void compileAllReportsEveryScriptInTheOutputPane() {
        const fs::path game = NewGame(/*withObjectFiles=*/false);
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        const int storedBefore = StoredScripts(app.Map());
        mainWindow.Scripts().SetDialogRunner([](QDialog& dialog) {
            auto& progress = static_cast<CompileAllDialog&>(dialog);
            progress.Start();
            if (!QTest::qWaitFor([&] { return progress.Finished(); }, 30000)) return 0;
            // The run is over: the button closes the dialog now.
            if (progress.Button()->text() != "Close") return 0;
            progress.Button()->click();
            return progress.result();
        });
        mainWindow.Scripts().OnCompileAll();

        const QStringList lines = OutputLines(mainWindow);
        QVERIFY2(lines.filter("[Error]").isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(lines.filter(QRegularExpression("^Compiling \\w+ succeeded\\.$")).size(),
                 kTemplateScripts);
        // In list order: the class library's root first, the rooms last.
        QCOMPARE(lines.filter("Compiling ").first(), QString("Compiling Obj succeeded."));
        QCOMPARE(lines.filter("Compiling ").last(), QString("Compiling rm002 succeeded."));
        QCOMPARE(lines.filter("0 errors, 0 warnings.").size(), kTemplateScripts);
        QCOMPARE(lines.at(lines.size() - 3), QString("13 scripts compiled."));
        QCOMPARE(lines.at(lines.size() - 2), QString("--------------------------------"));
        QVERIFY(lines.last().startsWith("Time elapsed: "));
        QVERIFY(prompter.warnings.empty());

        // The new game's scripts were compiled from these sources already: compiling them again
        // gives the same bytes, so no copy is stored; every object file is written.
        QCOMPARE(StoredScripts(app.Map()), storedBefore);
        for (const char* title : {"Obj", "Main", "rm001", "rm002"})
            QVERIFY(fs::exists(game / "src" / (std::string(title) + ".sco")));
        wf::Valued<wf::CompiledScript> room = wf::LoadCompiledScript(app.Map(), 1);
        QVERIFY(room.ok());

        // A script with an error is told with its line and does not stop the others; its
        // last good compile stays stored.
        const std::vector<std::uint8_t> goodRoom = app.Map().Load(kScript, 2)->data;
        std::ofstream(game / "src" / "rm002.sc")
            << "(script 2)\n(procedure (Foo)\n\t(= nowhere 1)\n)\n";
        const int storedGood = StoredScripts(app.Map());
        mainWindow.Scripts().OnCompileAll();
        const QStringList again = OutputLines(mainWindow);
        QCOMPARE(again.filter("[Error]").size(), 1);
        // The error names its file and follows the line that says which script failed.
        QVERIFY(again.filter("[Error]").first().startsWith("  [Error]: rm002.sc: "));
        QVERIFY(again.filter("[Error]").first().endsWith("  Line: 3, col: 3"));
        QCOMPARE(again.indexOf("Compiling rm002 failed.") + 1,
                 again.indexOf(again.filter("[Error]").first()));
        QVERIFY(again.contains("1 errors, 0 warnings."));
        QVERIFY(again.contains("12 compiled, 1 failed."));
        // The scripts whose bytes did not change are not stored again.
        QCOMPARE(StoredScripts(app.Map()), storedGood);
        QCOMPARE(app.Map().Load(kScript, 2)->data, goodRoom);
    }

    void cancelStopsBetweenScriptsWithEachScriptWhole() {
        const fs::path game = NewGame(/*withObjectFiles=*/false);
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        const int storedBefore = StoredScripts(app.Map());
        bool closedByItself = false;
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& progress = static_cast<CompileAllDialog&>(dialog);
            // The worker waits after the second script until Cancel has been pressed, so the
            // press falls exactly between two scripts.
            QSemaphore pressed;
            QObject::connect(
                &progress.Runner(), &CompileAllRunner::scriptCompiled, &progress.Runner(),
                [&pressed](int index) {
                    if (index == 1) pressed.acquire();
                },
                Qt::DirectConnection);
            progress.Start();
            const bool second = QTest::qWaitFor([&] { return progress.Compiled() == 2; }, 30000);
            progress.Button()->click();
            pressed.release();
            if (!second || !QTest::qWaitFor([&] { return progress.Finished(); }, 30000)) return -1;
            // Cancel closes the dialog once the script under way is done.
            closedByItself = progress.Cancelled() && progress.result() == QDialog::Rejected;
            return progress.result();
        });
        mainWindow.Scripts().OnCompileAll();

        const QStringList lines = OutputLines(mainWindow);
        QVERIFY(closedByItself);
        QCOMPARE(lines.filter("Compiling ").size(), 2);
        QVERIFY(lines.contains("Compiling Obj succeeded."));
        QVERIFY(lines.contains("Compiling Event succeeded."));
        QVERIFY(lines.contains("2 scripts compiled."));
        // The two compiled scripts read back whole; their bytes did not change, so no copy was
        // stored, and nothing else was written.
        QCOMPARE(StoredScripts(app.Map()), storedBefore);
        QVERIFY(wf::LoadCompiledScript(app.Map(), 999).ok());
        QVERIFY(wf::LoadCompiledScript(app.Map(), 998).ok());
        QVERIFY(fs::exists(game / "src" / "Event.sco"));
        QVERIFY(!fs::exists(game / "src" / "Cycle.sco"));
        QVERIFY(!fs::exists(game / "src" / "rm001.sco"));
        QVERIFY(prompter.warnings.empty());
        // The game opens cleanly afterwards.
        wf::ResourceMap reopened;
        QVERIFY(reopened.SetFolder(game).ok());
    }

    // A game whose sources are lost: Decompile game writes every source and object file, and
    // Compile all then rebuilds every script byte for byte.
    void decompileGameWritesSourcesThatCompileBack() {
        const fs::path game = NewGame();
        fs::remove_all(game / "src");
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        const std::map<int, std::vector<std::uint8_t>> before = ScriptBytes(app.Map());
        mainWindow.Decompiles().SetDialogRunner([](QDialog& dialog) {
            auto& progress = static_cast<DecompileGameDialog&>(dialog);
            progress.Start();
            if (!QTest::qWaitFor([&] { return progress.Finished(); }, 30000)) return 0;
            if (progress.Button()->text() != "Close") return 0;
            progress.Button()->click();
            return progress.result();
        });
        mainWindow.Decompiles().OnDecompileGame();
        const QStringList lines = OutputLines(mainWindow);
        // Every function of the template comes back as statements, however many it has.
        const QRegularExpression summary(
            "^13 scripts decompiled, 0 kept, 0 failed; 0 of \\d+ functions written as "
            "assembly\\.$");
        QVERIFY2(lines.indexOf(summary) >= 0, qPrintable(lines.join('\n')));
        QVERIFY(prompter.warnings.empty());
        for (const char* title : {"Main", "rm001", "Obj"}) {
            QVERIFY(fs::exists(game / "src" / (std::string(title) + ".sc")));
            QVERIFY(fs::exists(game / "src" / (std::string(title) + ".sco")));
        }

        mainWindow.Scripts().SetDialogRunner([](QDialog& dialog) {
            auto& progress = static_cast<CompileAllDialog&>(dialog);
            progress.Start();
            if (!QTest::qWaitFor([&] { return progress.Finished(); }, 30000)) return 0;
            progress.Button()->click();
            return progress.result();
        });
        mainWindow.Scripts().OnCompileAll();
        const QStringList compiled = OutputLines(mainWindow);
        QVERIFY2(compiled.contains("13 scripts compiled."), qPrintable(compiled.join('\n')));
        QCOMPARE(ScriptBytes(app.Map()), before);

        // A second run keeps every source it finds.
        mainWindow.Decompiles().OnDecompileGame();
        QVERIFY(OutputLines(mainWindow)
                    .contains("0 scripts decompiled, 13 kept, 0 failed; 0 of 0 functions written "
                              "as assembly."));
    }

    // Cancel stops before the next script: the sources written so far are whole, with their
    // object files, and nothing else is in src.
    void decompileGameCancelLeavesOnlyWholeFiles() {
        const fs::path game = NewGame();
        fs::remove_all(game / "src");
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        bool closedByItself = false;
        mainWindow.Decompiles().SetDialogRunner([&](QDialog& dialog) {
            auto& progress = static_cast<DecompileGameDialog&>(dialog);
            // The worker waits before the third script until Cancel has been pressed.
            QSemaphore reached;
            QSemaphore pressed;
            QObject::connect(
                &progress, &DecompileGameDialog::scriptStarted, &progress,
                [&](int index) {
                    if (index != 2) return;
                    reached.release();
                    pressed.acquire();
                },
                Qt::DirectConnection);
            progress.Start();
            const bool third = QTest::qWaitFor([&] { return reached.available() > 0; }, 30000);
            progress.Button()->click();
            pressed.release();
            if (!third || !QTest::qWaitFor([&] { return progress.Finished(); }, 30000)) return -1;
            closedByItself = progress.result() == QDialog::Rejected;
            return progress.result();
        });
        mainWindow.Decompiles().OnDecompileGame();
        QVERIFY(closedByItself);
        const QStringList lines = OutputLines(mainWindow);
        QVERIFY2(lines.contains("Cancelled."), qPrintable(lines.join('\n')));
        QVERIFY(lines.last().startsWith("2 scripts decompiled, 0 kept, 0 failed;"));

        // The first two scripts by number, each source whole and with its object file.
        std::set<std::string> expected;
        for (const auto& [number, bytes] : ScriptBytes(app.Map())) {
            if (expected.size() == 4) break;
            const std::string title = app.Map().Game().ScriptName(number);
            expected.insert(title + ".sc");
            expected.insert(title + ".sco");
            const wf::ParsedSourceFile parsed =
                wf::ParseSourceFile(game / "src" / (title + ".sc"), false);
            QVERIFY2(parsed.result.ok(), parsed.result.Text().c_str());
        }
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(game / "src"))
            found.insert(entry.path().filename().string());
        QCOMPARE(found, expected);
        QVERIFY(prompter.warnings.empty());
    }

    // Decompile on one script resource writes and opens its source; an existing source is
    // replaced only when the user says so.
    void decompileScriptAsksBeforeReplacingItsSource() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        const fs::path source = game / "src" / "rm002.sc";
        const std::string written = ReadText(source);

        prompter.answers = {false};
        QVERIFY(!mainWindow.Decompiles().DecompileScript(2));
        QCOMPARE(prompter.defaultNoQuestions.size(), std::size_t{1});
        QCOMPARE(prompter.defaultNoQuestions.front(),
                 std::string("rm002.sc exists. Replace it with the decompiled script?"));
        QCOMPARE(ReadText(source), written);

        prompter.answers = {true};
        QVERIFY(mainWindow.Decompiles().DecompileScript(2));
        QVERIFY(ReadText(source) != written);
        QVERIFY(ActiveScript(mainWindow) != nullptr);
        QVERIFY(SameFile(ActiveScript(mainWindow)->Path(), source));
        QVERIFY(OutputLines(mainWindow).last().startsWith("Decompiled script 2 into rm002.sc: "));
        // Its window is open now: decompiling over it is refused with a warning.
        QVERIFY(!mainWindow.Decompiles().DecompileScript(2));
        QCOMPARE(prompter.warnings.size(), std::size_t{1});

        // A script without a source is written without a question.
        fs::remove(game / "src" / "rm001.sc");
        const std::size_t asked = prompter.questions.size();
        QVERIFY(mainWindow.Decompiles().DecompileScript(1));
        QCOMPARE(prompter.questions.size(), asked);
        QVERIFY(fs::exists(game / "src" / "rm001.sc"));
    }

    void createNewGameCopiesTheTemplateAndOpensIt() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        MainWindow& mainWindow = *app.Window();
        const fs::path folder = fs::path(temp_.path().toStdString()) / "made" / "My Quest";
        const fs::path existing = fs::path(temp_.path().toStdString()) / "busy";
        fs::create_directories(existing);
        std::ofstream(existing / "notes.txt") << "mine";

        // An existing folder is asked about; No leaves it as it was and the dialog open.
        int result = -1;
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& form = static_cast<NewGameDialog&>(dialog);
            [&] {
                QCOMPARE(form.NameEdit()->text(), QString("New Game"));
                QCOMPARE(form.NameEdit()->selectedText(), QString("New Game"));
                // A path too long is kept whole in its field and refused in words on OK.
                const QString tooLong = temp_.path() + "/" + QString(300, 'l');
                form.LocationEdit()->setText(tooLong);
                QCOMPARE(form.LocationEdit()->text(), tooLong);
                form.accept();
                QCOMPARE(prompter.warnings,
                         std::vector<std::string>{
                             "The game folder's path must have 1 to 259 characters."});
                prompter.warnings.clear();
            }();
            form.LocationEdit()->setText(QString::fromStdString(existing.string()));
            form.accept();
            result = form.result();
            return result;
        });
        mainWindow.Scripts().OnCreateNewGame();
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(prompter.questions.size(), std::size_t{1});
        QCOMPARE(prompter.questions[0], wf::FolderExistsQuestion(existing));
        QCOMPARE(std::distance(fs::directory_iterator(existing), {}), 1);
        QVERIFY(app.Game() == nullptr);

        // A new folder: the template is copied, named, opened, and rm001 is shown.
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& form = static_cast<NewGameDialog&>(dialog);
            form.NameEdit()->setText("My Quest");
            form.LocationEdit()->setText(QString::fromStdString(folder.string()));
            form.accept();
            return form.result();
        });
        mainWindow.Scripts().OnCreateNewGame();
        QCOMPARE(IniValue(folder, "Game", "Name"), std::string("My Quest"));
        QVERIFY(fs::exists(folder / "resource.map"));
        QVERIFY(app.Game());
        QCOMPARE(app.Map().Folder(), folder);
        ScriptWindow* room = ActiveScript(mainWindow);
        QVERIFY(room);
        QCOMPARE(PathOf(room), QString::fromStdString((folder / "src" / "rm001.sc").string()));
        QVERIFY(room->Editor().text().contains("(instance public rm001 of Rm"));
        QVERIFY(prompter.warnings.empty());
    }

    void newRoomWritesTheRoomAndRecordsIt() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();

        // A number the list already holds is refused, and nothing is written.
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& form = static_cast<NewRoomDialog&>(dialog);
            form.RoomNumber()->setText("2");
            form.accept();
            return form.result();
        });
        mainWindow.Scripts().OnNewRoom();
        QCOMPARE(prompter.warnings, std::vector<std::string>{wf::ScriptExistsMessage(2)});
        QCOMPARE(ReadText(game / "src" / "rm002.sc").find("(script 2)") != std::string::npos, true);

        QStringList selected, offered;
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& form = static_cast<NewRoomDialog&>(dialog);
            // Rooms 1 and 2 are taken: 3 is offered, the library's usual scripts chosen.
            [&] { QCOMPARE(form.RoomNumber()->text(), QString("3")); }();
            for (int row = 0; row < form.Uses()->count(); ++row) {
                offered << form.Uses()->item(row)->text();
                if (form.Uses()->item(row)->isSelected())
                    selected << form.Uses()->item(row)->text();
            }
            [&] { QVERIFY(!form.PicNumber()->isEnabled()); }();
            form.OtherPic()->setChecked(true);
            [&] { QVERIFY(form.PicNumber()->isEnabled()); }();
            form.PicNumber()->setText("7");
            form.accept();
            return form.result();
        });
        mainWindow.Scripts().OnNewRoom();
        QVERIFY(offered.contains("rm001"));
        QCOMPARE(selected,
                 QStringList({"Controls", "Cycle", "Door", "Feature", "Inv", "Main", "Obj"}));

        const std::string text = ReadText(game / "src" / "rm003.sc");
        QCOMPARE(text, wf::RoomScriptText(
                           3, 7, {"Controls", "Cycle", "Door", "Feature", "Inv", "Main", "Obj"}));
        QCOMPARE(IniValue(game, "Script", "n003"), std::string("rm003"));
        ScriptWindow* room = ActiveScript(mainWindow);
        QVERIFY(room && room->windowTitle() == "rm003.sc");
        // The game had no pic 7: the room is given an empty one, and the user is told.
        QVERIFY(app.Map().Has(wf::ResourceType::Pic, 7));
        QVERIFY(mainWindow.Output().Lines().contains(
            QString::fromStdString(wf::RoomPictureMadeMessage(3, 7))));
    }

    void newEmptyScriptNeedsANameAndAFreeNumber() {
        const fs::path game = NewGame();
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();

        QString suggested;
        std::vector<int> results;
        // The highest free number is suggested; no name is refused, then a name is taken.
        mainWindow.Scripts().SetDialogRunner([&](QDialog& dialog) {
            auto& form = static_cast<NewScriptDialog&>(dialog);
            suggested = form.NumberEdit()->text();
            form.accept();
            results.push_back(form.result());
            form.NameEdit()->setText("Helpers");
            form.accept();
            results.push_back(form.result());
            return form.result();
        });
        mainWindow.Scripts().OnNewScript();
        // The highest number free of scripts and of the game's vocabularies (996 is its class
        // table).
        QCOMPARE(suggested, QString("988"));
        QCOMPARE(results, (std::vector<int>{QDialog::Rejected, QDialog::Accepted}));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Please enter a script name."});
        QCOMPARE(ReadText(game / "src" / "Helpers.sc"), wf::EmptyScriptText(988));
        QCOMPARE(IniValue(game, "Script", "n988"), std::string("Helpers"));
        QVERIFY(PathOf(ActiveScript(mainWindow)).endsWith("Helpers.sc"));
    }

    void syntaxTreeAndConversionShowTheirTextOrTheParseError() {
        const fs::path game = NewGame();
        std::ofstream(game / "src" / "broken.sc") << "(script 5)\n(instance Foo of\n";
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        MainWindow& mainWindow = *app.Window();
        ScriptCommands& scripts = mainWindow.Scripts();

        // A script opened from the list shows its source; the Script menu's command acts on it.
        mainWindow.OnOpenResource(*app.Map().Load(wf::ResourceType::Script, 1));
        QVERIFY(PathOf(ActiveScript(mainWindow)).endsWith("rm001.sc"));
        scripts.OnViewSyntaxTree();
        ScriptTextWindow* tree = ActiveText(mainWindow);
        QVERIFY(tree && tree->windowTitle() == "Syntax tree of rm001.sc");
        QVERIFY(tree->text().startsWith("(include \"sci.sh\")\n(include \"game.sh\")\n"));
        QVERIFY(tree->text().contains("(instance public rm001 of Rm\n"));

        QVERIFY(!scripts.ViewSyntaxTree(game / "src" / "broken.sc"));
        QVERIFY(OutputLines(mainWindow).last().startsWith("  [Error]: "));
        QVERIFY(OutputLines(mainWindow).last().endsWith("  Line: 2, col: 1"));

        // A Lisp game converts nothing.
        QVERIFY(!scripts.ConvertScript(game / "src" / "rm002.sc"));
        QVERIFY(!fs::exists(game / "src" / "rm002.scp"));

        // In a C++-syntax game the Lisp source becomes a .scp file the game compiles from.
        QVERIFY(app.Map().Game().SetGameLanguage(wf::ScriptLanguage::Cpp).ok());
        QVERIFY(!scripts.ConvertScript(game / "src" / "broken.sc"));
        QVERIFY(OutputLines(mainWindow).last().startsWith("  [Error]: "));
        QVERIFY(!fs::exists(game / "src" / "broken.scp"));
        ScriptWindow* converted = scripts.ConvertScript(game / "src" / "rm002.sc");
        QVERIFY(converted);
        QVERIFY(fs::exists(game / "src" / "rm002.scp"));
        QCOMPARE(converted->Editor().Bytes().toStdString(), ReadText(game / "src" / "rm002.scp"));
        QVERIFY(converted->Editor().text().contains("script 2;"));
        QCOMPARE(app.Map().Game().ScriptSourcePath("rm002"), game / "src" / "rm002.scp");

        // The syntax tree is written in the game's language.
        tree = scripts.ViewSyntaxTree(game / "src" / "rm001.sc");
        QVERIFY(tree && tree->text().startsWith("include \"sci.sh\";\n"));
    }
};

QTEST_MAIN(ScriptCommandsTest)
#include "tst_script_commands.moc"
