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

#include "app/base/Pictures.h"
#include "app/raster/QtGlyphSource.h"
#include "app/raster/RasterImages.h"
#include "app/raster/RasterWindow.h"
#include "app/resources/GameDocument.h"
#include "app/resources/ResourceBrowser.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourceTypeList.h"
#include "app/resources/ResourceTypeRegistry.h"
#include "app/shell/Application.h"
#include "app/shell/MainWindow.h"
#include "app/vocab/TextWindow.h"
#include "app/vocab/VocabPreviews.h"
#include "app/vocab/VocabWindow.h"
#include "core/raster/ViewFormat.h"
#include "core/vocab/VocabResourceIo.h"
#include "support/AppTestSupport.h"

using namespace wf::app;
using namespace wf::app::test;

namespace {
constexpr wf::ResourceType kView = wf::ResourceType::View, kText = wf::ResourceType::Text,
                           kVocab = wf::ResourceType::Vocab, kFont = wf::ResourceType::Font,
                           kCursor = wf::ResourceType::Cursor;

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> VocabBytes() {
    wf::ParserVocab vocab;
    RequireOk(vocab.AddWord("door", wf::kClassNoun));
    RequireOk(vocab.AddWord("open", wf::kClassImperativeVerb));
    RequireOk(vocab.AddWordToGroup("gate", 1, wf::kClassNoun));
    wf::ByteStream out;
    RequireOk(vocab.Write(out));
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
    RequireOk(view.SetPixels({0, 0}, pixels));
    RequireOk(view.InsertLoop(0, true));
    RequireOk(view.SetMirror(1, 0));
    wf::ByteStream out;
    RequireOk(view.Write(out));
    return out.Take();
}

template <typename R>
std::vector<std::uint8_t> RasterBytes(const R& resource) {
    wf::ByteStream out;
    RequireOk(resource.Write(out));
    return out.Take();
}

/// The rows' labels of a list.
QStringList Labels(QTreeWidget* list) {
    QStringList labels;
    for (int i = 0; i < list->topLevelItemCount(); ++i) labels << list->topLevelItem(i)->text(0);
    return labels;
}
}  // namespace

// The registry's editor windows, as the resource windows they are for these types.
ResourceWindow* EditorWindow(wf::ResourceMap& map, Prompter& prompter,
                             const wf::ResourceBlob& blob) {
    return qobject_cast<ResourceWindow*>(
        MakeEditorWindow({map, prompter, {}, nullptr, {}, nullptr, {}}, blob));
}
ResourceWindow* NewEditorWindow(wf::ResourceMap& map, Prompter& prompter, wf::ResourceType type) {
    return qobject_cast<ResourceWindow*>(
        MakeNewEditorWindow({map, prompter, {}, nullptr, {}, nullptr, {}}, type));
}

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

  private slots:
    void initTestCase() { UsePrivateSettings(); }

    void textEditSaveUpdatesList() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        QSignalSpy added(&game, &GameDocument::resourceAdded);
        ResourceTypeList list(game, kText);

        auto blob = map.Load(kText, 1);
        QVERIFY(blob);
        std::unique_ptr<ResourceWindow> window(EditorWindow(map, prompter, *blob));
        auto* view = qobject_cast<TextWindow*>(window.get());
        QVERIFY(view);
        QCOMPARE(Labels(view->List()), (QStringList{"Hi", "", "x", kAddTextRow}));
        QCOMPARE(view->windowTitle(), QString("Text.001"));

        // Typed escapes become a line feed and a tab; the list shows them as visible pairs.
        view->CommitLabel(0, "a\\nb\\tc");
        QVERIFY(view->Document().IsModified());
        QCOMPARE(view->windowTitle(), QString("Text.001 *"));  // the tab's modified mark
        QCOMPARE(view->Document().Text().strings[0], std::string("a\nb\tc"));
        QCOMPARE(view->List()->topLevelItem(0)->text(0), QString("a\\nb\\tc"));
        // The add row appends a string; a text equal to an existing one selects that one
        // instead of showing it twice.
        view->CommitLabel(3, "new");
        QCOMPARE(Labels(view->List()), (QStringList{"a\\nb\\tc", "", "x", "new", kAddTextRow}));
        view->CommitLabel(4, "x");
        QCOMPARE(view->Document().Count(), std::size_t{4});
        QCOMPARE(view->SelectedRow(), 2);
        // Moves carry the selection; deleting the last string selects the one before.
        view->OnMoveDown();
        QCOMPARE(view->SelectedRow(), 3);
        QCOMPARE(view->Document().Text().strings[3], std::string("x"));
        view->OnDelete();
        QCOMPARE(view->SelectedRow(), 2);
        QCOMPARE(view->Document().Count(), std::size_t{3});

        QCOMPARE(view->statusTip(), QString("Text.001: 11 bytes"));
        QVERIFY(view->Document().Save());
        QVERIFY(!view->Document().IsModified());
        QCOMPARE(added.count(), 1);
        QCOMPARE(view->windowTitle(), QString("Text.001"));
        // The saved copy's new row is named like the others, never blank.
        for (int row = 0; row < list.Model().rowCount(); ++row)
            QCOMPARE(list.Model()
                         .data(list.Model().index(row, ResourceListModel::kName), Qt::DisplayRole)
                         .toString(),
                     QString::fromStdString(list.Model().Blob(row).number == 1 ? "n001" : "n000"));
        auto saved = map.Load(kText, 1);
        QCOMPARE(saved->data, Bytes(std::string("a\nb\tc\0\0new\0", 11)));
        QCOMPARE(view->Document().Checksum(), saved->Checksum());
        QVERIFY(prompter.warnings.empty());
    }

    void oneClickOnTheAddRowStartsANewTextWithoutQtComplaining() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        std::unique_ptr<ResourceWindow> window(EditorWindow(map, prompter, *map.Load(kText, 1)));
        auto* view = qobject_cast<TextWindow*>(window.get());
        QVERIFY(view);
        view->resize(700, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::failOnWarning(QRegularExpression("closeEditor"));

        // Typed into the add row twice in a row, as a user adds texts one after the other.
        for (const QString& typed : {QString("new"), QString("more")}) {
            QTreeWidget* list = view->List();
            QTreeWidgetItem* add = list->topLevelItem(list->topLevelItemCount() - 1);
            QCOMPARE(add->text(0), kAddTextRow);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(add).center());
            const auto openEditor = [list]() -> QLineEdit* {
                for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
                    if (e->isVisible()) return e;
                return nullptr;
            };
            QTRY_VERIFY(openEditor() != nullptr);
            QLineEdit* editor = openEditor();
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(openEditor() == nullptr);
        }
        QCOMPARE(Labels(view->List()), (QStringList{"Hi", "", "x", "new", "more", kAddTextRow}));
        QCOMPARE(view->List()->topLevelItem(4)->text(1), QString("4"));
    }

    void newTextSaveAndCloseQuestion() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        std::unique_ptr<ResourceWindow> view(NewEditorWindow(map, prompter, kText));
        QCOMPARE(view->windowTitle(), QString("Text - new"));
        ResourceDocument& doc = view->Document();
        std::vector<std::pair<int, int>> proposals;
        std::optional<SaveTarget> answer;
        doc.SetTargetChooser([&](int number, int package) {
            proposals.emplace_back(number, package);
            return answer;
        });
        static_cast<TextWindow*>(view.get())->CommitLabel(0, "hello");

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
        static_cast<TextWindow*>(view.get())->CommitLabel(1, "more");
        QVERIFY(!view->close());
        QVERIFY(view->close());
        QCOMPARE(asked, (QStringList{"Text.005", "Text.005"}));
    }

    void withoutAGameSaveWritesAResourceFile() {
        RecordingPrompter prompter;
        wf::ResourceMap map;  // no game open
        std::unique_ptr<ResourceWindow> view(NewEditorWindow(map, prompter, kText));
        static_cast<TextWindow*>(view.get())->CommitLabel(0, "hi");
        QString path = temp_.path() + "/text.000";
        QStringList proposed;
        view->Document().SetFileChooser([&](const QString& name) {
            proposed << name;
            return path;
        });
        QVERIFY(view->Document().Save());
        QCOMPARE(proposed, QStringList{"text.000"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x83\x00hi\x00", 5));
        QVERIFY(!view->Document().IsModified());
    }

    void oversizedTextIsRefusedBeforeWriting() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        auto view =
            std::unique_ptr<ResourceWindow>(EditorWindow(map, prompter, *map.Load(kText, 1)));
        // 6 bytes already; 65514 + 1 more makes 65521.
        static_cast<TextWindow*>(view.get())->CommitLabel(3, QString(65514, 'z'));
        QVERIFY(!view->Document().Save());
        QCOMPARE(prompter.warnings,
                 std::vector<std::string>{
                     "Resources can't be bigger than 65519 bytes.  This resource is 65521 bytes."});
        QCOMPARE(map.Load(kText, 1)->data.size(), std::size_t{6});
        QVERIFY(view->Document().IsModified());
    }

    void vocabEditSaveReload() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));

        // Only vocab 000 opens.
        QVERIFY(!EditorWindow(map, prompter, *map.Load(kVocab, 1)));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Only Vocab 000 is editable."});
        prompter.warnings.clear();

        std::unique_ptr<ResourceWindow> window(EditorWindow(map, prompter, *map.Load(kVocab, 0)));
        auto* view = qobject_cast<VocabWindow*>(window.get());
        QVERIFY(view);
        QTRY_VERIFY(view->Document().IsLoaded());
        QTRY_COMPARE(view->List()->topLevelItemCount(), 3);
        // Once loaded, the status line gives the real size, not the 0 bytes of the empty start.
        QVERIFY2(!view->statusTip().endsWith(": 0 bytes"), qPrintable(view->statusTip()));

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
        QVERIFY(view->Document().SetGroupClass(1, wf::kClassNoun | wf::kClassQualifyingAdjective));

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

        QVERIFY(view->Document().IsModified());
        QVERIFY(view->Document().Save());
        auto reloaded = wf::LoadParserVocab(map);
        QVERIFY(reloaded);
        QCOMPARE(reloaded->GroupOf("window"), std::optional<std::uint16_t>(4));
        QCOMPARE(reloaded->Lookup("gate")->wordClass,
                 wf::WordClass(wf::kClassNoun | wf::kClassQualifyingAdjective));
        QCOMPARE(reloaded->GroupOf("*"), std::optional<std::uint16_t>(3));
        QCOMPARE(reloaded->GroupOf("all"), std::optional<std::uint16_t>(3));
        QCOMPARE(reloaded->Lookup("*")->wordClass, wf::WordClass(0x180));
        QCOMPARE(reloaded->Lookup("all")->wordClass, wf::WordClass(0x180));
    }

    void rasterWindowsAndNewResources() {
        RecordingPrompter prompter;
        wf::ResourceMap map;
        GameDocument game(map, prompter);
        QVERIFY(game.Open((MakeGame() + "/resource.map").toStdString()));
        std::unique_ptr<ResourceWindow> view(EditorWindow(map, prompter, *map.Load(kView, 2)));
        auto* raster = qobject_cast<RasterWindow*>(view.get());
        QVERIFY(raster);
        QCOMPARE(raster->windowTitle(), QString("View.002"));
        QVERIFY(!raster->Picture().isNull());

        // A raster resource its reader refuses opens no window, and the user is told why.
        const std::vector<std::uint8_t> cut = {1, 0, 0};  // ends inside its header
        const struct {
            wf::ResourceType type;
            const char* warning;
        } damages[] = {
            {kView,
             "View.009 cannot be opened: The view's header needs 8 bytes; the data holds 3."},
            {kFont,
             "Font.009 cannot be opened: The font's header needs 6 bytes; the data holds 3."},
            {kCursor, "Cursor.009 cannot be opened: A cursor needs 68 bytes; the data holds 3."},
        };
        for (const auto& d : damages) {
            const wf::ResourceBlob damaged = wf::ResourceBlob::FromBytes(d.type, 9, cut);
            QVERIFY(!EditorWindow(map, prompter, damaged));
            QCOMPARE(prompter.warnings, std::vector<std::string>{d.warning});
            prompter.warnings.clear();
        }

        struct NewCase {
            wf::ResourceType type;
            const char* title;
        };
        for (NewCase c : {NewCase{kView, "View - new"}, NewCase{kFont, "Font - new"},
                          NewCase{kCursor, "Cursor - new"}}) {
            std::unique_ptr<ResourceWindow> fresh(NewEditorWindow(map, prompter, c.type));
            QVERIFY(fresh);
            QCOMPARE(fresh->windowTitle(), QString(c.title));
            fresh->Document().SetTargetChooser([](int number, int) {
                return SaveTarget{number, 1};
            });
            QVERIFY(fresh->Document().Save());
            auto saved = map.Load(c.type, fresh->Document().Number());
            QVERIFY(saved);
            // What was saved reads back as the same new resource.
            auto read = RasterDocument::Read(*saved);
            QVERIFY(read);
            QCOMPARE(read->index(),
                     static_cast<const RasterDocument&>(fresh->Document()).Resource().index());
        }
        QVERIFY(!NewEditorWindow(map, prompter, wf::ResourceType::Sound));
        QVERIFY(prompter.warnings.empty());
    }

    void mainWindowOpensAndCreatesEditors() {
        RecordingPrompter prompter;
        Application app(&prompter);
        QVERIFY(app.Start({}, false));
        QVERIFY(app.OpenGame(MakeGame()));
        MainWindow& mainWindow = *app.Window();
        auto titles = [&mainWindow] {
            QStringList list;
            for (QMdiSubWindow* window : mainWindow.MdiArea()->subWindowList())
                list << window->windowTitle();
            return list;
        };
        int before = static_cast<int>(mainWindow.MdiArea()->subWindowList().size());
        mainWindow.OnOpenResource(*app.Map().Load(kText, 1));
        mainWindow.OnOpenResource(*app.Map().Load(kText, 1));  // brought forward, not opened twice
        mainWindow.OnOpenResource(*app.Map().Load(kVocab, 1));
        mainWindow.OnNewResource(kFont);
        QCOMPARE(titles().mid(before), (QStringList{"Text.001", "Font - new"}));
        QCOMPARE(prompter.warnings, std::vector<std::string>{"Only Vocab 000 is editable."});
        QVERIFY(mainWindow.statusBar()->currentMessage().startsWith("Font - new: "));
    }

    void previewsAndThumbnails() {
        wf::ViewResource view;
        auto viewBlob = wf::ResourceBlob::FromBytes(kView, 2, ViewBytes(), 1);
        QVERIFY(wf::LoadView(viewBlob, view).ok());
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
    }
};

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
