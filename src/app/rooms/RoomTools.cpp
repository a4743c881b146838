/*
 * Connects a script window's two room commands and carries them out. Both commands work on the
 * editor's unsaved text. "Insert object" gives InsertObjectDialog the room's rendered picture when
 * browse info and a game are both present, then inserts the dialog's text at the caret. "Room
 * objects" needs a non-empty snapshot and a script that parses. It runs RoomObjectsDialog, has
 * WriteBackRoomObjects build the new text and replaces only the span that differs. Each edit is
 * one undo action.
 */
#include "app/rooms/RoomTools.h"

#include <QAction>

#include "app/base/Prompter.h"
#include "app/pic/PicCanvas.h"
#include "app/rooms/InsertObjectDialog.h"
#include "app/rooms/RoomObjectsDialog.h"
#include "app/script/ScriptDocument.h"
#include "app/script/ScriptEditor.h"
#include "app/script/ScriptWindow.h"
#include "core/browse/BrowseSnapshot.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PicResource.h"
#include "core/resources/ResourceMap.h"
#include "core/script/parse/ScriptParser.h"

namespace wf::app {

namespace {

// When the context supplies exec, that runs the dialog in place of QDialog::exec; callers compare
// the result with QDialog::Accepted.
int Run(const RoomToolsContext& context, QDialog& dialog) {
    return context.exec ? context.exec(dialog) : dialog.exec();
}

// Parses the editor's current bytes with the document's language and the context's brace option.
// Returns null when parsing fails; error is filled either way.
std::shared_ptr<const wf::Script> ParseEditorText(ScriptWindow& window,
                                                  const RoomToolsContext& context,
                                                  wf::ParseError& error) {
    wf::ParseOptions options;
    options.language = window.Document().Language();
    options.allowBraces = context.allowBraces;
    const QByteArray text = window.Editor().Bytes();
    auto parsed = wf::ParseText(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options);
    error = parsed.error;
    if (!parsed.result.ok()) return nullptr;
    return std::shared_ptr<const wf::Script>(std::move(parsed.script));
}

// The room's rendered picture, for placing a new object; empty when there is none.
wf::PicScreens RoomPicture(const wf::Script* script, const wf::BrowseSnapshot& browse,
                           wf::ResourceMap* map) {
    wf::PicScreens screens;
    // Cleared so callers can test visual.empty() to learn that no picture was found.
    screens.visual.clear();
    if (!script || !map) return screens;
    auto number = wf::RoomPictureNumber(*script, browse);
    if (!number) return screens;
    auto blob = map->Load(wf::ResourceType::Pic, *number);
    if (!blob) return screens;
    wf::PicResource pic;
    // A load that reports failure but still read some commands is rendered from those commands;
    // only a failure with no commands gives up.
    if (!pic.Load(*blob).ok() && pic.commands.empty()) return screens;
    wf::PicScreens rendered;
    wf::RenderPic(pic.commands, pic.commands.size(), rendered);
    return rendered;
}

}  // namespace

void AttachRoomTools(ScriptWindow& window, RoomToolsContext context) {
    // The context is moved into one shared copy held by both lambdas. The connections use the
    // window as their context object, so they are removed with it and the captured window
    // reference is never used afterwards.
    auto shared = std::make_shared<RoomToolsContext>(std::move(context));
    QObject::connect(&window, &ScriptWindow::insertObjectRequested, &window,
                     [&window, shared] { InsertObjectInto(window, *shared); });
    QObject::connect(&window, &ScriptWindow::roomObjectsRequested, &window,
                     [&window, shared] { EditRoomObjects(window, *shared); });
}

bool InsertObjectInto(ScriptWindow& window, const RoomToolsContext& context) {
    const wf::FakeEgo ego = PicCanvas::LastEgo();
    // With no ego view set, view 0 is offered.
    const int view = PicCanvas::EgoView() == wf::kNoNumber ? 0 : PicCanvas::EgoView();
    InsertObjectDialog dialog(*context.prompter, window.Document().Language(), ego.x, ego.y, view,
                              &window);
    wf::ResourceMap* map = context.map ? context.map() : nullptr;
    auto browse = context.browse ? context.browse() : nullptr;
    // The picture needs both browse info and a game. A parse failure gives a null script and so no
    // picture; its error is not shown here.
    if (browse && map) {
        wf::ParseError error;
        auto script = ParseEditorText(window, context, error);
        wf::PicScreens picture = RoomPicture(script.get(), *browse, map);
        if (!picture.visual.empty()) dialog.SetPicture(std::move(picture));
    }
    if (Run(context, dialog) != QDialog::Accepted) return false;
    ScriptEditor& editor = window.Editor();
    const QByteArray text = dialog.Text().toUtf8();
    // Scintilla positions count bytes, so the caret moves by the UTF-8 length: caret at 100 with
    // 40 bytes inserted ends at 140.
    const long at = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    editor.beginUndoAction();
    editor.insert(dialog.Text());
    editor.endUndoAction();
    // The caret goes after the new object, which is scrolled into view.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(at + text.size()));
    return true;
}

bool EditRoomObjects(ScriptWindow& window, const RoomToolsContext& context) {
    auto browse = context.browse ? context.browse() : nullptr;
    // Without a snapshot, or with an empty one, the game's classes are unknown, so the dialog is
    // not opened.
    if (!browse || browse->Empty()) {
        context.prompter->Warning(
            "The room objects need the game's classes: switch on browse info (Preferences) and "
            "wait until the status bar says \"Browse info complete\".");
        return false;
    }
    wf::ParseError error;
    auto script = ParseEditorText(window, context, error);
    if (!script) {
        context.prompter->Warning("The script does not parse, so its objects cannot be shown.\n" +
                                  error.OutputLine());
        return false;
    }
    wf::ResourceMap* map = context.map ? context.map() : nullptr;
    QString title = "Room";
    // Script number 7 gives "Room: Script.007"; a negative number keeps the plain "Room".
    if (script->number >= 0)
        title = QString("Room: Script.%1").arg(script->number, 3, 10, QChar('0'));
    RoomObjectsDialog dialog(*context.prompter, browse, script, map, title, &window);
    if (Run(context, dialog) != QDialog::Accepted) return false;

    const QByteArray before = window.Editor().Bytes();
    std::vector<std::string> skipped;
    // Edits that cannot be written into the text are named in skipped; they are reported below,
    // but everything else is still written.
    auto written = wf::WriteBackRoomObjects(
        std::string_view(before.constData(), static_cast<std::size_t>(before.size())),
        window.Document().Language(), dialog.Objects(), &skipped);
    if (!written) {
        context.prompter->Warning("The room objects' changes were not written: " +
                                  written.result.Text());
        return false;
    }
    if (!skipped.empty()) {
        std::string list;
        for (const auto& s : skipped) list += "\n" + s;
        context.prompter->Warning(
            "These changes are not written into the script; make them in "
            "the objects' init methods:" +
            list);
    }
    // Unchanged text leaves the editor untouched, so no empty undo step is recorded.
    if (*written == std::string_view(before.constData(), static_cast<std::size_t>(before.size()))) {
        return true;
    }
    // Only the span that changed is replaced, as bytes, so the caret and the view stay.
    const std::string& after = *written;
    std::size_t head = 0;
    while (head < after.size() && head < static_cast<std::size_t>(before.size()) &&
           after[head] == before[static_cast<qsizetype>(head)]) {
        ++head;
    }
    std::size_t tail = 0;
    // The tail scan is bounded by what remains after head in both texts, so head and tail never
    // overlap. Before "abcXdef" and after "abcYYdef" give head 3 and tail 3, so "YY" replaces
    // bytes 3 to 4. Before "aa" and after "aaa" give head 2 and tail 0, so one "a" is inserted at
    // 2.
    while (tail < after.size() - head && tail < static_cast<std::size_t>(before.size()) - head &&
           after[after.size() - 1 - tail] ==
               before[before.size() - 1 - static_cast<qsizetype>(tail)]) {
        ++tail;
    }
    const std::string replacement = after.substr(head, after.size() - head - tail);
    ScriptEditor& editor = window.Editor();
    editor.beginUndoAction();
    editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(head));
    editor.SendScintilla(
        QsciScintillaBase::SCI_SETTARGETEND,
        static_cast<unsigned long>(static_cast<std::size_t>(before.size()) - tail));
    // Passing the length makes Scintilla replace exactly that many bytes rather than reading up to
    // a NUL.
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                         static_cast<unsigned long>(replacement.size()), replacement.c_str());
    editor.endUndoAction();
    return true;
}

}  // namespace wf::app
