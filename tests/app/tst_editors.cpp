// The text and vocabulary editors, the raster window, and the previews and thumbnails of
// views, fonts, cursors, texts and the vocabulary.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "app/documents/EditorWindows.h"
#include "app/raster/CRasterPreviewView.h"
#include "app/raster/QtGlyphSource.h"
#include "app/raster/RasterImages.h"
#include "app/resources/CResourceListDoc.h"
#include "app/resources/CResourceManagerFrame.h"
#include "app/resources/CResourceManagerView.h"
#include "app/resources/EditorTable.h"
#include "app/resources/ResourceImages.h"
#include "app/shell/CApplication.h"
#include "app/shell/CMainFrame.h"
#include "app/vocab/CTextView.h"
#include "app/vocab/CVocabView.h"
#include "app/vocab/VocabPreviews.h"
#include "core/raster/ViewFormat.h"
#include "core/vocab/VocabResourceIo.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
constexpr int kView = 0, kText = 3, kVocab = 6, kFont = 7, kCursor = 8;

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> VocabBytes() {
    wf::ParserVocab vocab;
    vocab.AddWord("door", wf::kClassNoun);
    vocab.AddWord("open", wf::kClassImperativeVerb);
    vocab.AddWordToGroup("gate", 1, wf::kClassNoun);
    wf::ByteStream out;
    vocab.Write(out);
    std::vector<std::uint8_t> bytes = out.Take();
    // The parser's wildcard "*" (group 3, class 0x180), as games store it: it is no letter or
    // digit, so a user could not type it, but it must survive an edit and a save.
    for (std::uint8_t b : {0x00, 0x2A | 0x80, 0x18, 0x00, 0x03}) bytes.push_back(b);
    return bytes;
}

std::vector<std::uint8_t> ViewBytes() {
    // Loop 0's cel is blue on the left and red on the right; loop 1 mirrors it.
    wf::ViewResource view = wf::ViewResource::New();
    std::vector<std::uint8_t> pixels(16 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 16 < 8 ? 1 : 4;
    view.SetPixels({0, 0}, pixels);
    view.InsertLoop(0, true);
    view.SetMirror(1, 0);
    wf::ByteStream out;
    view.Write(out);
    return out.Take();
}

template <typename R>
std::vector<std::uint8_t> RasterBytes(const R& resource) {
    wf::ByteStream out;
    resource.Write(out);
    return out.Take();
}

/// The rows' labels of a list.
QStringList Labels(QTreeWidget* list) {
    QStringList labels;
    for (int i = 0; i < list->topLevelItemCount(); ++i) labels << list->topLevelItem(i)->text(0);
    return labels;
}
}  // namespace

class EditorsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir temp_;
    int games_ = 0;

    /// A fresh game with a text, the vocabulary, vocab 1, a view, a font and a cursor.
    QString MakeGame() {
        QString folder = temp_.path() + QString("/game%1").arg(games_++);
        WriteTestGame(folder, {{kText, 1, Bytes(std::string("Hi\0\0x\0", 6))},
                               {kVocab, 0, VocabBytes()},
                               {kVocab, 1, {1, 2, 3}},
                               {kView, 2, ViewBytes()},
                               {kFont, 0, RasterBytes(wf::FontResource::New())},
                               {kCursor, 0, RasterBytes(wf::CursorResource::New())}});
        return folder;
    }

    static void SaveShot(QWidget& widget, const char* name) {
        QByteArray folder = qgetenv("WRENFIELD_SCREENSHOTS");
        if (folder.isEmpty()) return;
        widget.resize(900, 500);
        widget.show();
        QCoreApplication::processEvents();
        widget.grab().save(QString("%1/%2.png").arg(QString(folder), name));
    }

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void textEditSaveUpdatesList() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        map.SetMessageSink(&prompter);
        CResourceListDoc game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        QSignalSpy added(&game, &CResourceListDoc::resourceAdded);

        auto blob = map.Load(kText, 1);
        QVERIFY(blob);
        std::unique_ptr<CResourceView> window(MakeEditorWindow(map, prompter, *blob));
        auto* view = qobject_cast<CTextView*>(window.get());
        QVERIFY(view);
        QCOMPARE(Labels(view->List()), (QStringList{"Hi", "", "x", kAddTextRow}));
        QCOMPARE(view->windowTitle(), QString("Text.001"));

        // Typed escapes become a line feed and a tab; the list shows them as visible pairs.
        view->CommitLabel(0, "a\\nb\\tc");
        QVERIFY(view->TextDoc().IsModified());
        QCOMPARE(view->TextDoc().Text().strings[0], std::string("a\nb\tc"));
        QCOMPARE(view->List()->topLevelItem(0)->text(0), QString("a\\nb\\tc"));
        // The add row appends a string; a text equal to an existing one selects that one
        // instead of showing it twice.
        view->CommitLabel(3, "new");
        QCOMPARE(Labels(view->List()), (QStringList{"a\\nb\\tc", "", "x", "new", kAddTextRow}));
        view->CommitLabel(4, "x");
        QCOMPARE(view->TextDoc().Count(), std::size_t{4});
        QCOMPARE(view->SelectedRow(), 2);
        // Moves carry the selection; deleting the last string selects the one before.
        view->OnMoveDown();
        QCOMPARE(view->SelectedRow(), 3);
        QCOMPARE(view->TextDoc().Text().strings[3], std::string("x"));
        view->OnDelete();
        QCOMPARE(view->SelectedRow(), 2);
        QCOMPARE(view->TextDoc().Count(), std::size_t{3});

        QCOMPARE(view->statusTip(), QString("Text.001: 11 bytes"));
        QVERIFY(view->Doc().Save());
        QVERIFY(!view->Doc().IsModified());
        QCOMPARE(added.count(), 1);
        auto saved = map.Load(kText, 1);
        QCOMPARE(saved->data, Bytes(std::string("a\nb\tc\0\0new\0", 11)));
        QCOMPARE(view->Doc().Checksum(), saved->Checksum());
        QVERIFY(prompter.warnings.empty());
        SaveShot(*view, "text");
    }

    void newTextSaveAndCloseQuestion() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        map.SetMessageSink(&prompter);
        CResourceListDoc game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        std::unique_ptr<CResourceView> view(MakeNewEditorWindow(map, prompter, kText));
        QCOMPARE(view->windowTitle(), QString("Text - new"));
        CResourceDoc& doc = view->Doc();
        std::vector<std::pair<int, int>> proposals;
        std::optional<SaveTarget> answer;
        doc.SetTargetChooser([&](int number, int package) {
            proposals.emplace_back(number, package);
            return answer;
        });
        static_cast<CTextView*>(view.get())->CommitLabel(0, "hello");

        // A cancelled dialog saves nothing and keeps the changes.
        QVERIFY(!doc.Save());
        QVERIFY(doc.IsModified());
        QCOMPARE(proposals.front(), std::make_pair(0, -1));  // first unused text number
        answer = SaveTarget{5, 1};
        QVERIFY(doc.Save());
        QCOMPARE(view->windowTitle(), QString("Text.005"));
        QCOMPARE(map.Load(kText, 5)->data, Bytes(std::string("hello\0", 6)));
        // Once numbered, Save goes straight to the game; Save as asks again.
        QVERIFY(doc.Save());
        QCOMPARE(proposals.size(), std::size_t{2});
        QVERIFY(doc.Save(true));
        QCOMPARE(proposals.back(), std::make_pair(5, 1));

        // Closing a changed document asks; Cancel keeps it open, No discards.
        std::vector<SaveChangesAnswer> answers = {SaveChangesAnswer::Cancel, SaveChangesAnswer::No};
        QStringList asked;
        doc.SetChangesAsker([&](const QString& title) {
            asked << title;
            SaveChangesAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        QVERIFY(view->close());  // unchanged: no question
        static_cast<CTextView*>(view.get())->CommitLabel(1, "more");
        QVERIFY(!view->close());
        QVERIFY(view->close());
        QCOMPARE(asked, (QStringList{"Text.005", "Text.005"}));
    }

    void withoutAGameSaveWritesAResourceFile() {
        RecordingPrompter prompter;
        wf::ResourceMap map;  // no game open
        std::unique_ptr<CResourceView> view(MakeNewEditorWindow(map, prompter, kText));
        static_cast<CTextView*>(view.get())->CommitLabel(0, "hi");
        QString path = temp_.path() + "/text.000";
        QStringList proposed;
        view->Doc().SetFileChooser([&](const QString& name) {
            proposed << name;
            return path;
        });
        QVERIFY(view->Doc().Save());
        QCOMPARE(proposed, QStringList{"text.000"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x83\x00hi\x00", 5));
        QVERIFY(!view->Doc().IsModified());
    }

    void oversizedTextIsRefusedBeforeWriting() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        map.SetMessageSink(&prompter);
        CResourceListDoc game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        auto view =
            std::unique_ptr<CResourceView>(MakeEditorWindow(map, prompter, *map.Load(kText, 1)));
        // 6 bytes already; 65514 + 1 more makes 65521.
        static_cast<CTextView*>(view.get())->CommitLabel(3, QString(65514, 'z'));
        QVERIFY(!view->Doc().Save());
        QCOMPARE(prompter.warnings,
                 std::vector<std::string>{
                     "Resources can't be bigger than 65519 bytes.  This resource is 65521 bytes."});
        QCOMPARE(map.Load(kText, 1)->data.size(), std::size_t{6});
        QVERIFY(view->Doc().IsModified());
    }

    void vocabEditSaveReload() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        map.SetMessageSink(&prompter);
        CResourceListDoc game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));

        // Only vocab 000 opens.
        QVERIFY(!MakeEditorWindow(map, prompter, *map.Load(kVocab, 1)));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Only Vocab 000 is editable."});
        prompter.warnings.clear();

        std::unique_ptr<CResourceView> window(
            MakeEditorWindow(map, prompter, *map.Load(kVocab, 0)));
        auto* view = qobject_cast<CVocabView*>(window.get());
        QVERIFY(view);
        QTRY_VERIFY(view->VocabDoc().IsLoaded());
        QTRY_COMPARE(view->List()->topLevelItemCount(), 3);

        // The find box follows typing and reports words it does not know.
        view->OnFindTyped("op");
        QCOMPARE(view->SelectedGroup(), 2);
        view->FindBox()->setText("gate");
        view->OnFind();
        QCOMPARE(view->SelectedGroup(), 1);
        view->FindBox()->setText("window");
        view->OnFind();
        QCOMPARE(prompter.warnings, std::vector<std::string>{"\"window\" not found!"});
        prompter.warnings.clear();

        // A group's class is the OR of its words' classes; setting it sets every word.
        QCOMPARE(view->List()->topLevelItem(2)->text(2), QString("Relative Pronoun | Noun"));
        QVERIFY(view->VocabDoc().SetGroupClass(1, wf::kClassNoun | wf::kClassQualifyingAdjective));

        // A new row: a typed word goes into an unused group; an invalid one is refused.
        QTreeWidgetItem* row = view->OnNewWord();
        QVERIFY(row);
        QCOMPARE(row->text(1), QString("4"));
        view->CommitLabel(row, "Window | bad-word");
        QCOMPARE(prompter.warnings.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompter.warnings[0]).startsWith("Invalid word: bad-word."));
        QCOMPARE(row->text(0), QString("window"));
        // Editing the "*" group's label keeps the game's word and adds a typed one.
        view->CommitLabel(view->List()->topLevelItem(2), "* | all");

        QVERIFY(view->Doc().IsModified());
        QVERIFY(view->Doc().Save());
        auto reloaded = wf::LoadParserVocab(map);
        QVERIFY(reloaded);
        QCOMPARE(reloaded->GroupOf("window"), std::optional<std::uint16_t>(4));
        QCOMPARE(reloaded->Lookup("gate")->wordClass,
                 wf::WordClass(wf::kClassNoun | wf::kClassQualifyingAdjective));
        QCOMPARE(reloaded->GroupOf("*"), std::optional<std::uint16_t>(3));
        QCOMPARE(reloaded->GroupOf("all"), std::optional<std::uint16_t>(3));
        QCOMPARE(reloaded->Lookup("*")->wordClass, wf::WordClass(0x180));
        QCOMPARE(reloaded->Lookup("all")->wordClass, wf::WordClass(0x180));
        SaveShot(*view, "vocab");
    }

    void rasterWindowsAndNewResources() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        map.SetMessageSink(&prompter);
        CResourceListDoc game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        std::unique_ptr<CResourceView> view(MakeEditorWindow(map, prompter, *map.Load(kView, 2)));
        auto* raster = qobject_cast<CRasterPreviewView*>(view.get());
        QVERIFY(raster);
        QCOMPARE(raster->windowTitle(), QString("View.002"));
        QVERIFY(!raster->Picture().isNull());

        struct NewCase {
            int type;
            const char* title;
        };
        for (NewCase c : {NewCase{kView, "View - new"}, NewCase{kFont, "Font - new"},
                          NewCase{kCursor, "Cursor - new"}}) {
            std::unique_ptr<CResourceView> fresh(MakeNewEditorWindow(map, prompter, c.type));
            QVERIFY(fresh);
            QCOMPARE(fresh->windowTitle(), QString(c.title));
            fresh->Doc().SetTargetChooser([](int number, int) { return SaveTarget{number, 1}; });
            QVERIFY(fresh->Doc().Save());
            auto saved = map.Load(c.type, fresh->Doc().Number());
            QVERIFY(saved);
            // What was saved reads back as the same new resource.
            auto read = CRasterDoc::Read(*saved);
            QVERIFY(read);
            QCOMPARE(read->index(),
                     static_cast<const CRasterDoc&>(fresh->Doc()).Resource().index());
        }
        QVERIFY(!MakeNewEditorWindow(map, prompter, 4));
        QVERIFY(prompter.warnings.empty());
        SaveShot(*raster, "view");
    }

    void mainFrameOpensAndCreatesEditors() {
        RecordingPrompter prompter;
        CApplication app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(MakeGame()));
        CMainFrame& frame = *app.MainFrame();
        auto titles = [&frame] {
            QStringList list;
            for (QMdiSubWindow* window : frame.MdiArea()->subWindowList())
                list << window->windowTitle();
            return list;
        };
        int before = static_cast<int>(frame.MdiArea()->subWindowList().size());
        frame.OnOpenResource(*app.Map().Load(kText, 1));
        frame.OnOpenResource(*app.Map().Load(kText, 1));  // brought forward, not opened twice
        frame.OnOpenResource(*app.Map().Load(kVocab, 1));
        OpenNewResourceEditor(frame, kFont);
        QCOMPARE(titles().mid(before), (QStringList{"Text.001", "Font - new"}));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Only Vocab 000 is editable."});
        QVERIFY(frame.statusBar()->currentMessage().startsWith("Font - new: "));

        if (!qEnvironmentVariableIsEmpty("WRENFIELD_SCREENSHOTS")) {
            // The game's views as thumbnails, the first one selected in the preview pane.
            frame.resize(1100, 700);
            frame.show();
            QTest::qWait(100);
            frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().first());
            CResourceManagerView& views = frame.Explorer()->ShowType(kView);
            frame.Explorer()->SetThumbnailMode(true);
            views.SelectRows({0});
            QTest::qWait(500);
            frame.grab().save(qgetenv("WRENFIELD_SCREENSHOTS") + "/frame.png");
        }
    }

    void previewsAndThumbnails() {
        wf::ViewResource view;
        auto viewBlob = wf::ResourceBlob::FromBytes(kView, 2, ViewBytes(), 1);
        QVERIFY(wf::Succeeded(wf::LoadView(viewBlob, view)));
        // Every loop and cel, the mirror drawn flipped: the same size as core's sheet.
        wf::RasterSheet sheet = wf::ViewSheet(view, 2);
        QImage preview = ViewPreview(viewBlob);
        QCOMPARE(preview.size(), QSize(sheet.image.width, sheet.image.height));
        QCOMPARE(sheet.cells.size(), std::size_t{2});
        QCOMPARE(sheet.cells[1].index.loop, 1);
        QCOMPARE(preview.pixel(sheet.cells[0].left, sheet.cells[0].top), qRgb(0, 0, 160));
        QCOMPARE(preview.pixel(sheet.cells[1].left, sheet.cells[1].top), qRgb(160, 0, 0));

        auto fontBlob =
            wf::ResourceBlob::FromBytes(kFont, 0, RasterBytes(wf::FontResource::New()), 1);
        auto cursorBlob =
            wf::ResourceBlob::FromBytes(kCursor, 0, RasterBytes(wf::CursorResource::New()), 1);
        for (const QImage& image :
             {FontPreview(fontBlob), CursorPreview(cursorBlob), ViewThumbnail(viewBlob),
              FontThumbnail(fontBlob), CursorThumbnail(cursorBlob)}) {
            QVERIFY(!image.isNull());
            QVERIFY(image.width() <= 1000 && image.height() <= 1000);
        }
        QVERIFY(ViewThumbnail(viewBlob).width() <= kThumbnailWidth);

        // Bytes that are no such resource give no picture, and no crash.
        auto junk = wf::ResourceBlob::FromBytes(kView, 9, {1, 2, 3}, 1);
        QVERIFY(ViewPreview(junk).isNull());
        junk.type = kFont;
        QVERIFY(FontThumbnail(junk).isNull());
        junk.type = kCursor;
        QVERIFY(CursorPreview(junk).isNull());

        auto text = wf::ResourceBlob::FromBytes(kText, 1, Bytes(std::string("Hi\0a\tb\0", 7)), 1);
        QCOMPARE(TextPreview(text), QString("0: Hi\n1: a\\tb\n"));
        auto vocab = wf::ResourceBlob::FromBytes(kVocab, 0, VocabBytes(), 1);
        QString words = VocabPreview(vocab);
        QVERIFY(words.contains("door | gate"));
        QVERIFY(words.contains("[Imperative Verb]"));
        vocab.number = 1;
        QVERIFY(VocabPreview(vocab).isEmpty());
    }

    void fontFromSystemFont() {
        QFont system("DejaVu Sans Mono", 12);
        wf::FontResource font = FontFromSystemFont(system);
        QCOMPARE(font.glyphs.size(), std::size_t(128));
        // Rows every character leaves blank are trimmed, so the tallest glyph fills the line.
        int tallest = 0;
        for (const auto& glyph : font.glyphs) tallest = std::max(tallest, glyph.height);
        QCOMPARE(font.lineHeight, tallest);
        QVERIFY(font.lineHeight > 4 && font.lineHeight < QFontMetrics(system).height() + 1);
        // Control characters cannot be measured: a single ink dot.
        QCOMPARE(font.glyphs[7].width, 1);
        QCOMPARE(font.glyphs[7].pixels[0], std::uint8_t(0));
        // A letter has ink and background; a space has no ink at all.
        const wf::Cel& a = font.glyphs['A'];
        QVERIFY(std::count(a.pixels.begin(), a.pixels.end(), 0) > 0);
        QVERIFY(std::count(a.pixels.begin(), a.pixels.end(), 15) > 0);
        const wf::Cel& space = font.glyphs[' '];
        QVERIFY(std::count(space.pixels.begin(), space.pixels.end(), 0) == 0);
        QByteArray folder = qgetenv("WRENFIELD_SCREENSHOTS");
        if (!folder.isEmpty())
            ToQImage(wf::FontSheet(font, 2).image).save(QString(folder) + "/system-font.png");
    }
};

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
