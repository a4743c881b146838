// The read-only script views: the summary in the preview pane and the disassembly window offered
// when a script's source is missing.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptViews.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "core/script/format/Instruction.h"
#include "core/vocab/NameList.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
constexpr wf::ResourceType kScript = wf::ResourceType::Script, kVocab = wf::ResourceType::Vocab;

// Writes the word low byte first, so 0x1234 is stored as 0x34 then 0x12.
void Word(std::vector<std::uint8_t>& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

// A script with one string and one exported procedure that loads the string's address.
std::vector<std::uint8_t> SmallScript() {
    // Each block is a type word and a size word that counts its own 4-byte header, then the body;
    // a zero word ends the list.
    std::vector<std::uint8_t> b;
    Word(b, 5);  // Strings block at 0: "Hi!" at 4
    Word(b, 8);
    b.insert(b.end(), {'H', 'i', '!', 0});
    std::vector<std::uint8_t> code;
    wf::EncodeInstruction(code, wf::Op::Lofsa, false, {0});
    wf::EncodeInstruction(code, wf::Op::Ret, false);
    // The code body starts at 12; lofsa's operand is 4 - 15.
    code[1] = static_cast<std::uint8_t>((4 - 15) & 0xFF);
    code[2] = 0xFF;
    Word(b, 2);
    // The size word includes the 4 header bytes, the same as the strings block's 8.
    Word(b, static_cast<std::uint16_t>(code.size() + 4));
    b.insert(b.end(), code.begin(), code.end());
    // The exports block holds a count of 1 and then the export's offset, 12, where the code body
    // begins.
    Word(b, 7);  // Exports: the procedure at 12
    Word(b, 8);
    Word(b, 1);
    Word(b, 12);
    Word(b, 0);
    return b;
}
}  // namespace

class ScriptViewsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void previewShowsTheSummary() {
        wf::ResourceBlob blob = wf::ResourceBlob::FromBytes(kScript, 5, SmallScript());
        const QString text = ScriptPreview(blob);
        QVERIFY(text.startsWith("Script: 5\n\n0 script variables."));
        // The one export is shown as its offset in hex: 12 is $c.
        QVERIFY(text.contains("1 exports.\n------------------------------\n    $c\n"));
        // A lone block header with a size of 1 must not load, and the preview says so instead of
        // giving a summary.
        blob.data = {2, 0, 1, 0};
        QCOMPARE(ScriptPreview(blob), QString("Unable to load script."));
    }

    void missingSourceOffersTheDisassembly() {
        const QString folder = temp_.path() + "/game";
        WriteTestGame(folder,
                      {{kScript, 5, SmallScript()},
                       {kVocab, 997, wf::WriteNameList({"species", "superClass"}).value},
                       {kVocab, 999, wf::WriteNameList({"Load"}).value},
                       {kVocab, 996, {}}},
                      "[Script]\nn005=rm5\n");
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(folder));
        MainWindow& mainWindow = *app.Window();
        const wf::ResourceBlob blob = wf::ResourceBlob::FromBytes(kScript, 5, SmallScript());

        // No: nothing opens.
        const int before = static_cast<int>(mainWindow.MdiArea()->subWindowList().size());
        mainWindow.OnOpenResource(blob);
        QCOMPARE(prompter.questions.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompter.questions[0])
                    .endsWith("rm5.sc could not be opened.\nWould you like to see the "
                              "disassembly instead?"));
        QCOMPARE(mainWindow.MdiArea()->subWindowList().size(), before);

        // Yes: the disassembly opens read-only.
        prompter.answers.push_back(true);
        mainWindow.OnOpenResource(blob);
        // The newest subwindow is taken from the end of the list.
        QMdiSubWindow* window = mainWindow.MdiArea()->subWindowList().back();
        auto* text = qobject_cast<ScriptTextWindow*>(window->widget());
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        // The string is named after its offset, 4, in the strings block.
        QVERIFY(text->text().startsWith("(script 5)\n\n(string\n    string_0004 \"Hi!\"\n)"));
        // The relative operand resolves back to offset 4, and the string there is printed as a
        // comment.
        QVERIFY(text->text().contains("lofsa $0004 // Hi!\n"));
        QVERIFY(text->text().contains("// EXPORTED procedure #0"));
        QVERIFY(prompter.warnings.empty());
    }
};

QTEST_MAIN(ScriptViewsTest)
#include "tst_script.moc"
