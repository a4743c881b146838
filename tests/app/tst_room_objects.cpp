// The room commands of the script window: objects inserted with the insert-object dialog
// compile in a new game of either syntax, and the room-objects dialog changes no file: Cancel
// leaves every byte as it was, OK changes only the editor's text, as one undo step.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/rooms/InsertObjectDialog.h"
#include "app/rooms/RoomObjectsDialog.h"
#include "app/rooms/RoomPreview.h"
#include "app/rooms/RoomTools.h"
#include "app/script/BrowseInfo.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptEditor.h"
#include "app/script/ScriptWindow.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OutputPane.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/resources/GameFolder.h"
#include "core/tools/NewGame.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;
namespace fs = std::filesystem;

namespace {

// Every file of a folder with its bytes.
std::map<fs::path, std::string> Files(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

struct Insert {
    QString name;
    int type;
    bool addScript;
};

}  // namespace

class RoomsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    int games_ = 0;

    fs::path NewGame(bool cpp) {
        const fs::path folder =
            fs::path(temp_.path().toStdString()) / ("game" + std::to_string(++games_));
        RequireOk(wf::CreateNewGame(wf::GameFolder().TemplateFolder(), folder, "Test"));
        if (cpp) RequireOk(wf::ConvertNewGameToCpp(folder));
        return folder;
    }

    static RoomToolsContext Context(Application& app, std::function<int(QDialog&)> exec) {
        RoomToolsContext context;
        context.prompter = &app.Prompts();
        context.map = [&app]() -> wf::ResourceMap* { return app.Game() ? &app.Map() : nullptr; };
        context.browse = [&app] { return app.Browse().Current(); };
        context.exec = std::move(exec);
        return context;
    }

    // Inserts an object at the end of the window's text through the dialog.
    static bool InsertAtEnd(Application& app, ScriptWindow& window, const Insert& insert) {
        window.Editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        return InsertObjectInto(window, Context(app, [&](QDialog& dialog) {
                                    auto& form = static_cast<InsertObjectDialog&>(dialog);
                                    form.NameEdit()->setText(insert.name);
                                    form.TypeList()->setCurrentRow(insert.type);
                                    form.ScriptCheck()->setChecked(insert.addScript);
                                    form.accept();
                                    return form.result();
                                }));
    }

    static bool WaitForBrowse(Application& app) {
        return QTest::qWaitFor(
            [&] { return !app.Browse().Building() && !app.Browse().Current()->Empty(); }, 20000);
    }

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    // Every type the dialog offers compiles in a new game's room, in the game's own syntax; a
    // Door needs only its target room filled in.
    void insertedObjectsCompileInANewGame() {
        for (bool cpp : {false, true}) {
            const fs::path game = NewGame(cpp);
            RecordingPrompter prompter;
            Application app(&prompter);
            QVERIFY(app.Start({}, false));
            QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
            MainWindow& mainWindow = *app.Window();
            ScriptWindow* room =
                mainWindow.Scripts().OpenSource(game / "src" / (cpp ? "rm001.scp" : "rm001.sc"));
            QVERIFY(room);
            const QString before = room->Editor().text();

            QVERIFY(InsertAtEnd(app, *room, {"lamp", 0, true}));
            // One undo takes the whole insertion back.
            room->Editor().undo();
            QCOMPARE(room->Editor().text(), before);

            const std::vector<Insert> inserts{{"lamp", 0, true},     {"guard", 1, false},
                                              {"gate", 2, true},     {"forest", 3, false},
                                              {"answers", 4, false}, {"dance", 5, false}};
            for (const auto& insert : inserts) QVERIFY(InsertAtEnd(app, *room, insert));
            QVERIFY2(prompter.warnings.empty(),
                     prompter.warnings.empty() ? "" : prompter.warnings.front().c_str());
            QString text = room->Editor().text();
            QCOMPARE(text.count("ROOMNUM"), 1);
            room->Editor().setText(text.replace("ROOMNUM", "2"));
            QVERIFY2(mainWindow.Scripts().Compile(*room),
                     qPrintable(room->Editor().text() + "\n" +
                                mainWindow.findChild<OutputPane*>()->Lines().join('\n')));
        }
    }

    // A click on the room's picture places the new object; the type chosen last is chosen
    // again next time.
    void insertObjectPlacesByClickAndRemembersTheType() {
        RecordingPrompter prompter;
        InsertObjectDialog first(prompter, wf::ScriptLanguage::Lisp, -30, 500, 3);
        QCOMPARE(first.X(), 0);  // the ego's place, clamped to the picture
        QCOMPARE(first.Y(), 189);
        wf::PicScreens screens;
        first.SetPicture(screens);
        QTest::mouseClick(first.Preview(), Qt::LeftButton, {},
                          QPoint(100 * RoomPreview::kZoom + 1, 60 * RoomPreview::kZoom + 1));
        QCOMPARE(first.X(), 100);
        QCOMPARE(first.Y(), 60);
        first.NameEdit()->setText("gate");
        first.TypeList()->setCurrentRow(2);
        first.accept();
        QCOMPARE(first.result(), int(QDialog::Accepted));
        QVERIFY(first.Text().contains("x 100\r\n"));
        QVERIFY(first.Text().contains("y 60\r\n"));
        QVERIFY(first.Text().contains("view 3\r\n"));

        InsertObjectDialog second(prompter, wf::ScriptLanguage::Cpp, 0, 0, 0);
        QCOMPARE(second.TypeList()->currentRow(), 2);
        second.NameEdit()->setText("12ab");
        second.accept();  // refused: the dialog stays
        QCOMPARE(second.result(), int(QDialog::Rejected));
        QCOMPARE(prompter.warnings.size(), std::size_t{1});
        QVERIFY(second.Text().isEmpty());
    }

    // The dialog changes nothing on disk: after Cancel every file of the game holds the bytes
    // it held before, and so does the editor; OK changes the editor's text only.
    void roomObjectsWriteNoFile() {
        const fs::path game = NewGame(false);
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        app.Settings().browseInfo = 1;
        app.BrowseInfoChanged(false);
        QVERIFY(app.OpenGame(QString::fromStdString(game.string())));
        QVERIFY(WaitForBrowse(app));
        MainWindow& mainWindow = *app.Window();
        ScriptWindow* room = mainWindow.Scripts().OpenSource(game / "src" / "rm001.sc");
        QVERIFY(room);
        QVERIFY(InsertAtEnd(app, *room, {"lamp", 0, false}));
        QVERIFY(room->Save());
        const auto files = Files(game);
        const QString text = room->Editor().text();

        int shownObjects = -1;
        bool refused = false;
        int xAfterRefusal = 0;
        auto dragAndClose = [&](bool ok) {
            return Context(app, [&, ok](QDialog& dialog) -> int {
                auto& objects = static_cast<RoomObjectsDialog&>(dialog);
                shownObjects = static_cast<int>(objects.Objects().size());
                if (shownObjects > 0) {
                    RoomPreview& preview = *objects.Preview();
                    objects.Select(0);
                    emit preview.moveRequested(0, 200, 150);  // a drag
                    QTest::keyClick(&preview, Qt::Key_Left);  // a nudge
                    QTest::keyClick(&preview, Qt::Key_Right, Qt::ControlModifier);
                    objects.SetValue(0, "cel", "1");
                    objects.AnimateButton()->setChecked(true);
                    objects.Tick();
                    objects.MoveButton()->setChecked(true);
                    objects.Tick();
                    // Text that is not a number is refused and stored nowhere.
                    refused = !objects.SetValue(0, "x", "12ab");
                    xAfterRefusal = objects.Objects()[0].x;
                }
                ok ? dialog.accept() : dialog.reject();
                return dialog.result();
            });
        };
        QVERIFY(!EditRoomObjects(*room, dragAndClose(false)));
        QCOMPARE(shownObjects, 1);
        QVERIFY(refused);
        QCOMPARE(xAfterRefusal, 199);
        QCOMPARE(room->Editor().text(), text);
        QVERIFY(!room->IsModified());
        QVERIFY(Files(game) == files);
        QCOMPARE(prompter.warnings.size(), std::size_t{1});  // the refused 12ab

        QVERIFY(EditRoomObjects(*room, dragAndClose(true)));
        const QString changed = room->Editor().text();
        QVERIFY(changed.contains("x 199"));
        QVERIFY(changed.contains("y 150"));
        QVERIFY(changed.contains("cel 1"));
        QVERIFY(Files(game) == files);  // nothing is saved until the author saves
        room->Editor().undo();
        QCOMPARE(room->Editor().text(), text);

        // A room without view objects: nothing is selected and the keys find nothing.
        ScriptWindow* empty = mainWindow.Scripts().OpenSource(game / "src" / "rm002.sc");
        QVERIFY(empty);
        int selected = 0;
        QVERIFY(!EditRoomObjects(*empty, Context(app, [&](QDialog& dialog) -> int {
            auto& objects = static_cast<RoomObjectsDialog&>(dialog);
            shownObjects = static_cast<int>(objects.Objects().size());
            QTest::keyClick(objects.Preview(), Qt::Key_Right, Qt::ControlModifier);
            QTest::keyClick(objects.Preview(), Qt::Key_Left);
            objects.AnimateButton()->setChecked(true);
            objects.Tick();
            selected = objects.Preview()->Selected();
            dialog.reject();
            return dialog.result();
        })));
        QCOMPARE(shownObjects, 0);
        QCOMPARE(selected, -1);
    }
};

QTEST_MAIN(RoomsTest)
#include "tst_room_objects.moc"
