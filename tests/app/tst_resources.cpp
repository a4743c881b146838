// The resource-list window: rows of a type, sorting, the preview of the current row, the
// delete questions, the editor table and renaming. (How long a game of 1,000 resources takes to
// show its lists is measured by bench/app/bench_open_game.)
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/pic/PicCanvas.h"
#include "app/resources/GameDocument.h"
#include "app/resources/ResourceBrowser.h"
#include "app/resources/ResourceCommands.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourcePreview.h"
#include "app/resources/ResourceTypeList.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
// Short names for the four resource types, so each row of test-game data below fits on one line.
constexpr wf::ResourceType kView = wf::ResourceType::View, kPic = wf::ResourceType::Pic,
                           kSound = wf::ResourceType::Sound, kVocab = wf::ResourceType::Vocab;

// Reads one cell of the model at the given row, column and role as text; a cell with no data
// converts to an empty string, which is how the status and message checks below compare blanks.
QString Cell(ResourceListModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.data(model.index(row, column), role).toString();
}
}  // namespace

class ResourcesTest : public QObject {
    Q_OBJECT
  private:
    // One temporary folder serves every test for the suite's lifetime, so each test writes its
    // game into its own subfolder ("/rows", "/sorting", "/delete", "/rename") to keep them apart.
    QTemporaryDir temp_;

    // Skips when this build's resource map cannot list a game yet.
    static bool MapLists(wf::ResourceMap& map) {
        // Lists every type at once; true only when the call succeeds and returns at least one row.
        std::vector<wf::ResourceBlob> rows;
        return map.List(wf::kAllTypesMask, rows).ok() && !rows.empty();
    }

  private slots:
    // QtTest runs this once before the first test slot, so every test below runs after
    // UsePrivateSettings.
    void initTestCase() { UsePrivateSettings(); }

    void listShowsEveryCopySortedWithStatus() {
        QString folder = temp_.path() + "/rows";
        // Two copies of view 5 in package 1 (the first in the map is current), view 5 in
        // package 2 (current too: versions are per package), view 2 of 1023 bytes.
        WriteTestGame(folder, {{kView, 5, {1, 2, 3}},
                               {kView, 5, {9, 9}},
                               {kView, 5, {7}, 2},
                               {kView, 2, std::vector<std::uint8_t>(1023, 1)},
                               {kPic, 1, {0xFF}}});
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument doc(map, prompter);
        QVERIFY(doc.Open((folder + "/resource.map").toStdString()));
        QVERIFY(MapLists(map));
        ResourceBrowser browser(doc);
        // ShowType returns the list for one type, so the pic written with the game is not among
        // these rows.
        ResourceListModel& model = browser.ShowType(kView).Model();

        // Three copies of view 5 plus view 2 make four rows; the pic is counted separately.
        QCOMPARE(model.rowCount(), 4);
        QStringList numbers, statuses;
        for (int row = 0; row < 4; ++row) {
            numbers << Cell(model, row, ResourceListModel::kNumber);
            statuses << Cell(model, row, ResourceListModel::kStatus);
        }
        // Rows are ordered by number, so view 2, written fourth, comes first; the three view 5
        // rows keep package 1 ahead of package 2.
        QCOMPARE(numbers, (QStringList{"002", "005", "005", "005"}));
        // Only the second copy of view 5 in package 1 is unused: the first copy in the map is
        // current, and the copy in package 2 is current in its own package.
        QCOMPARE(statuses, (QStringList{"", "", "Unused", ""}));
        // 1023 bytes divided by 1024 is 0.999, which rounds to 1.00 at two decimals.
        QCOMPARE(Cell(model, 0, ResourceListModel::kSize), QString("1.00KB"));
        // This game was written without name text, yet the name cell still reads n005.
        QCOMPARE(Cell(model, 1, ResourceListModel::kName), QString("n005"));
        QCOMPARE(Cell(model, 3, ResourceListModel::kPackage), QString("002"));
        QCOMPARE(Cell(model, 1, ResourceListModel::kEncoding), QString("None"));
        // The tooltip is the number, a newline and the byte count: row 1 holds the three bytes {1,
        // 2, 3}.
        QCOMPARE(Cell(model, 1, 0, Qt::ToolTipRole), QString("005\n3 bytes."));
        // The unused row is drawn in a different colour from the current copy beside it.
        QVERIFY(model.data(model.index(2, 0), Qt::ForegroundRole) !=
                model.data(model.index(1, 0), Qt::ForegroundRole));
        QCOMPARE(browser.ShowType(kPic).Model().rowCount(), 1);
    }

    void listSortsByEveryColumnAndPreviewsTheCurrentRow() {
        QString folder = temp_.path() + "/sorting";
        // Sizes, packages and names all in another order than the numbers.
        WriteTestGame(folder,
                      {{kView, 3, std::vector<std::uint8_t>(10, 1), 1},
                       {kView, 1, std::vector<std::uint8_t>(30, 1), 2},
                       {kView, 2, std::vector<std::uint8_t>(20, 1), 3},
                       {kView, 2, std::vector<std::uint8_t>(5, 1), 3}},
                      "[View]\nn001=zebra\nn002=Apple\nn003=mango\n");
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument doc(map, prompter);
        QVERIFY(doc.Open((folder + "/resource.map").toStdString()));
        ResourceBrowser browser(doc);
        ResourceTypeList& list = browser.ShowType(kView);
        ResourceListModel& model = list.Model();
        auto numbers = [&] {
            QStringList out;
            for (int row = 0; row < model.rowCount(); ++row)
                out << Cell(model, row, ResourceListModel::kNumber);
            return out;
        };
        // Number order puts both view 2 copies (package 3) between views 1 and 3.
        QCOMPARE(numbers(), (QStringList{"001", "002", "002", "003"}));

        // After choosing a type its first row is current, selected and previewed.
        QVERIFY(list.CurrentBlob());
        // The first row in number order is view 1.
        QCOMPARE(list.CurrentBlob()->number, 1);
        QCOMPARE(list.SelectedBlobs().size(), std::size_t{1});

        struct SortCase {
            int column;
            Qt::SortOrder order;
            QStringList numbers;
        };
        // Worked from the data: by size 5, 10, 20, 30 bytes give 002, 003, 002, 001; by package 1,
        // 2, 3, 3 give 003, 001, 002, 002; status descending puts the unused copy of view 2 first.
        // The last case brings back number order, which the row index used further down depends
        // on.
        const SortCase cases[] = {
            {ResourceListModel::kName, Qt::AscendingOrder, {"002", "002", "003", "001"}},
            {ResourceListModel::kName, Qt::DescendingOrder, {"001", "003", "002", "002"}},
            {ResourceListModel::kNumber, Qt::DescendingOrder, {"003", "002", "002", "001"}},
            {ResourceListModel::kSize, Qt::AscendingOrder, {"002", "003", "002", "001"}},
            {ResourceListModel::kSize, Qt::DescendingOrder, {"001", "002", "003", "002"}},
            {ResourceListModel::kPackage, Qt::AscendingOrder, {"003", "001", "002", "002"}},
            {ResourceListModel::kStatus, Qt::DescendingOrder, {"002", "001", "002", "003"}},
            {ResourceListModel::kNumber, Qt::AscendingOrder, {"001", "002", "002", "003"}},
        };
        auto* table = list.findChild<QTableView*>();
        QVERIFY(table);
        for (const SortCase& c : cases) {
            // Clicking a header sorts through the header's indicator.
            table->horizontalHeader()->setSortIndicator(c.column, c.order);
            // Setting the indicator alone re-sorts the model; no call on the model is needed.
            QCOMPARE(numbers(), c.numbers);
            // The current row follows its resource.
            QCOMPARE(list.CurrentBlob()->number, 1);
        }

        // The preview follows the current row, however it became current.
        QCOMPARE(browser.Preview().Text(), QString("View 001\n30 bytes"));
        table->setFocus();
        // In number order row 3 is view 3, the 10-byte resource named mango.
        table->selectionModel()->setCurrentIndex(
            model.index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(list.CurrentBlob()->number, 3);
        QCOMPARE(browser.Preview().Text(), QString("View 003\n10 bytes"));
        // The status text ends with type, dot, number, then the game.ini name.
        QVERIFY(browser.StatusText().endsWith("View.003 mango"));
        // The pic editor's fake ego takes the view last chosen in the list.
        QCOMPARE(PicCanvas::EgoView(), 3);

        // Names are text with at most a small icon; a rename edits the name column.
        QCOMPARE(Cell(model, 3, ResourceListModel::kName), QString("mango"));
        // A name cell may have no decoration; when it does, the value must be an icon.
        QVariant icon = model.data(model.index(3, ResourceListModel::kName), Qt::DecorationRole);
        QVERIFY(!icon.isValid() || icon.typeId() == QMetaType::QIcon);
        // The icon is no taller than a row, so it cannot stretch the rows.
        QVERIFY(table->iconSize().height() <= table->verticalHeader()->defaultSectionSize());
        // BeginRename opens a line editor on the name column of the current row, view 3.
        list.BeginRename();
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("mango"));
        QCOMPARE(table->currentIndex().column(), int(ResourceListModel::kName));
    }

    void deleteAsksOnceAndDeletesOnYes() {
        QString folder = temp_.path() + "/delete";
        WriteTestGame(folder, {{kView, 1, {1}}, {kView, 2, {2}}, {kView, 3, {3}}, {kView, 4, {4}}});
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument doc(map, prompter);
        QVERIFY(doc.Open((folder + "/resource.map").toStdString()));
        // A list built directly for one type, without a browser, against the same document the
        // deletions act on.
        ResourceTypeList view(doc, kView);

        // Blobs built by hand for views 1 to 3, used when the list does not show all four rows.
        std::vector<wf::ResourceBlob> three(3);
        for (int i = 0; i < 3; ++i) {
            three[i].type = kView;
            three[i].number = static_cast<std::uint16_t>(i + 1);
            three[i].name = "n00" + std::to_string(i + 1);
        }
        // When all four rows are listed, the blobs the list reports for rows 0 to 2 replace the
        // hand-built ones.
        if (view.Model().rowCount() == 4) {
            view.SelectRows({0, 1, 2});
            three = view.SelectedBlobs();
        }
        // No keeps everything.
        QCOMPARE(DeleteResources(map, prompter, {three[0]}), 0);
        // One resource gets a question naming it alone, recorded among the questions whose default
        // is No.
        QCOMPARE(prompter.defaultNoQuestions, std::vector<std::string>{"Delete View.001?"});
        // Several rows: one question with the count and every name; each deletion is reported.
        prompter.defaultNoQuestions.clear();
        // A single queued Yes answers the one question asked for all three resources.
        prompter.answers = {true};
        QStringList reported;
        // The callback receives one line for each resource as it is deleted.
        int deleted = DeleteResources(map, prompter, three, [&](const std::string& line) {
            reported << QString::fromStdString(line);
        });
        QCOMPARE(prompter.defaultNoQuestions,
                 std::vector<std::string>{"Delete these 3 items?\nView.001\nView.002\nView.003"});
        QCOMPARE(reported,
                 (QStringList{"Deleted View.001.", "Deleted View.002.", "Deleted View.003."}));
        QVERIFY(MapLists(map));
        QCOMPARE(deleted, 3);
        // The open list drops the deleted rows, leaving only view 4.
        QCOMPARE(view.Model().rowCount(), 1);
        QCOMPARE(Cell(view.Model(), 0, ResourceListModel::kNumber), QString("004"));
    }

    // Each row gives a type index, a resource number and the warning expected on opening it; an
    // empty message means the editor opens without a warning.
    void editorTableMessages_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("sound")
            << wf::TypeIndex(kSound) << 1
            << "Sound resources are not supported for editing with this program.";
        QTest::newRow("memory")
            << 5 << 0 << "Memory resources are not supported for editing with this program.";
        QTest::newRow("patch")
            << 9 << 0 << "Patch resources are not supported for editing with this program.";
        QTest::newRow("vocab 1") << wf::TypeIndex(kVocab) << 1 << "Only Vocab 000 is editable.";
        // Index 11 gives "Invalid resource." rather than an unsupported-type message.
        QTest::newRow("type 11") << 11 << 0 << "Invalid resource.";
        QTest::newRow("vocab 0 opens") << wf::TypeIndex(kVocab) << 0 << "";
    }
    void editorTableMessages() {
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(QString, message);
        RecordingPrompter prompter;
        Application app(&prompter);
        // Start runs before any resource is opened, since OnOpenResource is reached through the
        // started application's window.
        QVERIFY(app.Start({}, false));
        wf::ResourceBlob blob;
        blob.type = wf::TypeOfIndex(type);
        blob.number = number;
        // Only type and number are set on the blob; the warning depends on these two alone.
        app.Window()->OnOpenResource(blob);
        if (message.isEmpty())
            QVERIFY(prompter.warnings.empty());
        else
            QCOMPARE(prompter.warnings, std::vector<std::string>{message.toStdString()});
    }

    void renameRefusesInvalidNames() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        wf::ResourceBlob blob;
        blob.type = kView;
        blob.number = 3;
        // The slash makes the name invalid, so the rename returns false with one warning that
        // quotes the name and the allowed characters.
        QVERIFY(!RenameResource(map, prompter, blob, "ego/walk"));
        QCOMPARE(prompter.warnings,
                 std::vector<std::string>{"Invalid resource name: ego/walk.\nNames must consist of "
                                          "letters, numbers, spaces, '_', or '-'."});
        // The empty name counts as valid.
        for (const char* good : {"Ego walk", "ego-2_b", ""}) QVERIFY(wf::IsValidResourceName(good));
        // A dot, a slash or a tab anywhere rejects the name.
        for (const char* bad : {"a.b", "x/y", "..", "tab\there"})
            QVERIFY(!wf::IsValidResourceName(bad));
    }

    void renameSaysWhyGameIniCannotBeWritten() {
        // A folder where game.ini's new copy is staged: the name cannot be stored, and the list
        // must not show it as taken.
        QString folder = temp_.path() + "/rename";
        WriteTestGame(folder, {{kView, 3, {1}}});
        // A directory where the staged copy of game.ini would go, so the copy cannot be written.
        QVERIFY(QDir().mkpath(folder + "/game.ini.tmp"));
        RecordingPrompter prompter;
        wf::ResourceMap map;
        // The map is given the folder directly, without a GameDocument; on failure the result's
        // text becomes the failure message.
        const wf::Result opened = map.SetFolder(folder.toStdString());
        QVERIFY2(opened, opened.Text().c_str());
        wf::ResourceBlob blob;
        blob.type = kView;
        blob.number = 3;
        QVERIFY(!RenameResource(map, prompter, blob, "Ego walk"));
        QCOMPARE(prompter.warnings.size(), std::size_t(1));
        // Only the prefix is fixed; the reason after it comes from the failed write and is printed
        // if the check fails.
        QVERIFY2(prompter.warnings[0].starts_with("Unable to write game.ini: "),
                 prompter.warnings[0].c_str());
    }
};

// QTEST_MAIN builds a main that creates the test object and runs each private slot in declaration
// order.
QTEST_MAIN(ResourcesTest)
#include "tst_resources.moc"
