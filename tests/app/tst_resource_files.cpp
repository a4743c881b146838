// Resources in files of their own: export to files and folders, encoded bitmaps, the names a
// dropped file is taken by, adding files to the game, and the Save dialog's checks.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/documents/SaveDialog.h"
#include "app/resources/GameDocument.h"
#include "app/resources/ResourceFileCommands.h"
#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceMap.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
// Every blob in these tests passes 1 as the last FromBytes argument, so the tests differ only in
// type, number and bytes.
wf::ResourceBlob Blob(wf::ResourceType type, int number, std::vector<std::uint8_t> bytes) {
    return wf::ResourceBlob::FromBytes(type, number, std::move(bytes), 1);
}

// Returns an empty array when the file cannot be opened, so a file that was never written fails
// the byte comparison instead of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Never reached: the chooser must not be asked for files that carry their own number.
bool NoChooser(wf::ResourceType, int&, int&) {
    // qFail records the failure at this point; the false result also makes the caller treat the
    // file as not chosen.
    QTest::qFail("the Save dialog was asked", __FILE__, __LINE__);
    return false;
}
}  // namespace

// All slots share one temporary folder for the whole run, so each test writes under its own
// subfolder or file name (export, game, batch, hello.bmp, words.bmp, view.009, view.012, view.020)
// to keep them from clashing.
class ResourceFilesTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;

  private slots:
    // Going by these rows, a name is taken only when a known type word is followed by a dot and
    // exactly three digits, and case does not matter.
    void droppedFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");  // -1: not taken as a resource file
        QTest::newRow("view.005") << "view.005" << 5;
        QTest::newRow("upper case") << "SCRIPT.999" << 999;
        QTest::newRow("two digits") << "view.5" << -1;
        QTest::newRow("four digits") << "view.0055" << -1;
        QTest::newRow("not digits") << "pic.abc" << -1;
        QTest::newRow("unknown type") << "picture.bmp" << -1;
        QTest::newRow("no dot") << "view005" << -1;
    }
    void droppedFileNames() {
        QFETCH(QString, name);
        QFETCH(int, number);
        // value_or(-1) turns "not a resource file" into -1, so one comparison covers both
        // outcomes.
        std::optional<int> got = DroppedResourceNumber(name.toStdString());
        QCOMPARE(got.value_or(-1), number);
    }

    void exportToFolderWritesEachFileAndReports() {
        RecordingPrompter prompter;
        QString folder = temp_.path() + "/export";
        QDir().mkpath(folder);
        int written = ExportResourcesToFolder(
            prompter,
            {Blob(wf::ResourceType::View, 2, {1, 2}), Blob(wf::ResourceType::View, 7, {3})},
            folder.toStdString());
        QCOMPARE(written, 2);
        // Both files begin with the same two bytes, 0x80 then 0x00, followed by the data. The
        // resource number appears only in the file name, padded to three digits.
        QCOMPARE(ReadAll(folder + "/view.002"), QByteArray("\x80\x00\x01\x02", 4));
        QCOMPARE(ReadAll(folder + "/view.007"), QByteArray("\x80\x00\x03", 3));
        // The exact wording is compared, including the two spaces after the exclamation mark.
        QCOMPARE(prompter.infos, std::vector<std::string>{"Success!  Wrote 2 resources to " +
                                                          folder.toStdString() + "."});

        // A folder that cannot be written stops at the first resource and says which.
        QString missing = temp_.path() + "/no/such/folder";
        // The export stops at the first resource that cannot be written, so it returns 0 and not
        // the count of resources given.
        QCOMPARE(ExportResourcesToFolder(prompter, {Blob(wf::ResourceType::View, 2, {1})},
                                         missing.toStdString()),
                 0);
        // The same prompter is reused, so a size of 1 shows that the earlier export raised no
        // warning and that this failure raised exactly one.
        QCOMPARE(prompter.warnings.size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(prompter.warnings[0])
                .startsWith("There was an error writing the resource 002 to " + missing + "\n"));
    }

    void encodedBitmapRoundTripsAndBadBitmapsAreRefused() {
        RecordingPrompter prompter;
        // The embedded zero bytes check that the bitmap keeps every byte, not only text up to the
        // first zero.
        std::vector<std::uint8_t> text = {'H', 'i', 0, 'Y', 'o', 0};
        QString bmp = temp_.path() + "/hello.bmp";
        QVERIFY(ExportEncodedBitmap(prompter, Blob(wf::ResourceType::Text, 4, text),
                                    bmp.toStdString()));
        wf::Valued<wf::ResourceBlob> back = wf::ReadEncodedBitmap(bmp.toStdString());
        QVERIFY(back.ok());
        QCOMPARE(back.value.type, wf::ResourceType::Text);
        QVERIFY(back.value.data == text);

        // A bitmap without the marker is not a resource.
        QString plain = temp_.path() + "/picture.bmp";
        QByteArray bytes = ReadAll(bmp);
        // The rest of the file is left as it was, so this one byte is the only difference from a
        // bitmap that reads back.
        bytes[6] = 'X';
        QFile out(plain);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        wf::ResourceMap map;
        // NoChooser fails the test if it is called, so this shows the file is refused before any
        // number is asked for.
        QCOMPARE(AddDroppedFiles(map, prompter, {plain.toStdString()}, NoChooser), 0);
        QCOMPARE(prompter.warnings, std::vector<std::string>{wf::kNoResourceInBitmapMessage});
    }

    void addingFilesToTheGame() {
        QString folder = temp_.path() + "/game";
        WriteTestGame(folder, {{wf::ResourceType::View, 1, {1}}});
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument doc(map, prompter);
        // The map needs an open game before AddResourceFile or AddDroppedFiles can store anything
        // in it.
        QVERIFY(doc.Open((folder + "/resource.map").toStdString()));

        // A file whose first byte lacks the type marker is reported as a file error, with the
        // cause in words after the code.
        QString bad = temp_.path() + "/view.009";
        // The temporary ofstream flushes and closes at the end of this statement, so the file is
        // complete before it is read.
        std::ofstream(bad.toStdString(), std::ios::binary) << std::string("\x00\x00\x05", 3);
        QVERIFY(!AddResourceFile(map, prompter, bad.toStdString(), NoChooser));
        // The prompter collected no errors before this, so this single entry is the whole report:
        // path, code, then cause.
        QCOMPARE(prompter.errors,
                 std::vector<std::string>{bad.toStdString() +
                                          ": There was an error opening this file: 8007000d\n"
                                          "view.009 is not a resource file."});

        // The number proposed for "Add resource" is the file's extension.
        QString good = temp_.path() + "/view.012";
        std::ofstream(good.toStdString(), std::ios::binary) << std::string("\x80\x00\x05\x06", 4);
        // -2 is neither a resource number nor the "not taken" value -1, so reading 12 afterwards
        // proves the chooser was called and given the extension.
        int proposed = -2;
        AddResourceFile(map, prompter, good.toStdString(),
                        [&](wf::ResourceType type, int& number, int& package) {
                            proposed = number;
                            // Returning true only for a view in package 1 also checks the proposed
                            // type and package. The call's result is not tested here.
                            return type == wf::ResourceType::View && package == 1;
                        });
        QCOMPARE(proposed, 12);

        // Dropped view.012 is saved as view 12 in package 1 without asking.
        std::vector<wf::ResourceBlob> before;
        QVERIFY(map.List(wf::TypeMaskBit(wf::ResourceType::View), before).ok());
        int saved = AddDroppedFiles(map, prompter, {good.toStdString()}, NoChooser);
        // The game already held view 1, so the list taken before the drop cannot be empty.
        QVERIFY(!before.empty());
        QCOMPARE(saved, 1);
        auto view = map.Load(wf::ResourceType::View, 12);
        QVERIFY(view);
        // Package 1 comes from the add itself, since NoChooser never runs and so cannot set it.
        QCOMPARE(view->package, 1);
        QVERIFY(view->data == (std::vector<std::uint8_t>{5, 6}));
    }

    void droppedFilesCountOnlyWhatTheGameStored() {
        QString folder = temp_.path() + "/batch";
        WriteTestGame(folder, {{wf::ResourceType::View, 1, {1}}});
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument doc(map, prompter);
        QVERIFY(doc.Open((folder + "/resource.map").toStdString()));

        // Two files dropped together are saved in one batch; the bitmap's package is one the
        // game cannot have, so that save fails when the batch is written.
        QString view = temp_.path() + "/view.020";
        std::ofstream(view.toStdString(), std::ios::binary) << std::string("\x80\x00\x07", 3);
        QString bmp = temp_.path() + "/words.bmp";
        QVERIFY(ExportEncodedBitmap(prompter, Blob(wf::ResourceType::Text, 4, {'H', 'i', 0}),
                                    bmp.toStdString()));
        int saved = AddDroppedFiles(map, prompter, {view.toStdString(), bmp.toStdString()},
                                    [](wf::ResourceType, int&, int& package) {
                                        package = 64;
                                        return true;
                                    });
        // The count includes only what the game actually stored: the view, and not the bitmap
        // whose batch save failed.
        QCOMPARE(saved, 1);
        QVERIFY(!prompter.warnings.empty());
        // The warning text is passed to QVERIFY2, so a failure shows which message arrived
        // instead.
        QVERIFY2(prompter.warnings.back().starts_with("1 of 2 resources could not be saved:"),
                 prompter.warnings.back().c_str());
        auto stored = map.Load(wf::ResourceType::View, 20);
        QVERIFY(stored);
        QVERIFY(stored->data == (std::vector<std::uint8_t>{7}));
    }

    void saveDialogChecksNumberFirst_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("error");
        const QString numberError = "Please specify a resource number between 0 and 999";
        const QString packageError =
            "Please specify a package number between 1 and 63.  Unless this is being "
            "distributed on floppy disks, use 1.";
        QTest::newRow("both good") << "0"
                                   << "1"
                                   << "";
        QTest::newRow("highest") << "999"
                                 << "63"
                                 << "";
        // Both fields are bad here, and only the number error is expected, so the number is
        // checked first.
        QTest::newRow("number -1, package 0") << "-1"
                                              << "0" << numberError;
        QTest::newRow("number not a number") << "abc"
                                             << "1" << numberError;
        QTest::newRow("package 0") << "5"
                                   << "0" << packageError;
        QTest::newRow("package 64") << "5"
                                    << "64" << packageError;
    }
    void saveDialogChecksNumberFirst() {
        QFETCH(QString, number);
        QFETCH(QString, package);
        QFETCH(QString, error);
        RecordingPrompter prompter;
        SaveDialog dialog(prompter, 7, -1);
        dialog.SetFields(number, package);
        // accept() runs the checks. On an error it reports through the prompter and leaves
        // result() at its default, QDialog::Rejected, because the dialog is never closed as
        // accepted.
        dialog.accept();
        if (error.isEmpty()) {
            QVERIFY(prompter.errors.empty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Number() returns the parsed field, which for the good rows matches QString::toInt.
            QCOMPARE(dialog.Number(), number.toInt());
        } else {
            QCOMPARE(prompter.errors, std::vector<std::string>{error.toStdString()});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }
};

// QTEST_MAIN builds the application object the test needs and runs every private slot. Each _data
// slot feeds its matching slot once per row.
QTEST_MAIN(ResourceFilesTest)
#include "tst_resource_files.moc"
