/*
 * Implements the script editing control on QScintilla. Each text change restarts a single-shot
 * timer whose timeout runs CheckNow. CheckNow parses a copy of the text on the global thread pool
 * and posts the outcome back to ShowCheck, which drops any result that is not from the latest
 * check, redraws the underline and annotation, and emits checked. Hover tips, completions,
 * parameter tips and definitions pass the whole text and a 0-based line and column to the optional
 * symbol services. Keys and the context menu route their commands through the optional action
 * callbacks, and each callback is tested before it is called.
 */
#include "app/script/ScriptEditor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QThreadPool>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "app/help/HelpWindow.h"
#include "app/script/ScriptLexer.h"
#include "core/script/parse/ScriptParser.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/WordClass.h"

namespace wf::app {
namespace {

// The parameter tip's current parameter stands out in this colour.
const QColor kCurrentParameter(0, 0, 192);
// The user list of the completion candidates.
constexpr int kCompletionList = 1;
// How far right of a line's end the mouse may rest and still be over its text.
constexpr int kOverTextSlack = 10;

// Only ASCII letters, digits and underscore count, so every word scan in this file stops at any
// other byte, including bytes above 127.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The "Add as" entries: label and word-class bits; a null label is a separator, the synonym
// entry has no bits.
struct AddAsEntry {
    const char* label;
    wf::WordClass bits;
};
// A null label becomes a menu separator. The zero-bits entry is told apart when it is triggered
// and goes to addSynonym instead of addWord.
constexpr std::array<AddAsEntry, 11> kAddAs = {{
    {"Noun", wf::kClassNoun},
    {"Imperative Verb", wf::kClassImperativeVerb},
    {nullptr, 0},
    {"Synonym of...", 0},
    {nullptr, 0},
    {"Preposition", wf::kClassPreposition},
    {"Article", wf::kClassArticle},
    {"Qualifying Adjective", wf::kClassQualifyingAdjective},
    {"Relative Pronoun", wf::kClassRelativePronoun},
    {"Indicative Verb", wf::kClassIndicativeVerb},
    {"Adverb", wf::kClassAdverb},
}};

}  // namespace

// Brace strings stay on only for Lisp-syntax files, and that one value feeds both the lexer and
// each check's parse options. The last connection restarts the single-shot check timer on every
// text change, so a check runs kCheckDelayMilliseconds after the last edit, not after each edit.
ScriptEditor::ScriptEditor(const QString& fileName, bool braceStrings, QWidget* parent)
    : QsciScintilla(parent),
      fileName_(fileName),
      braceStrings_(braceStrings &&
                    wf::LanguageOfFile(fileName.toStdString()) == wf::ScriptLanguage::Lisp) {
    // The text is treated as single bytes, which matches Bytes() and the Latin-1 conversions used
    // for the word scans below.
    setUtf8(false);
    setLexer(new ScriptLexer(wf::LanguageOfFile(fileName.toStdString()), braceStrings_, this));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setMarginsFont(fixed);
    setMarginType(0, QsciScintilla::NumberMargin);
    // The number margin is sized to fit five digits.
    setMarginWidth(0, "00000");
    setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // Matched brackets get a background of their own; their text keeps a colour no style uses.
    setMatchedBraceForegroundColor(QColor(0, 0, 0));
    setMatchedBraceBackgroundColor(QColor(255, 240, 160));
    setUnmatchedBraceForegroundColor(QColor(192, 0, 0));
    setCaretLineVisible(true);
    setAutoIndent(true);
    setTabWidth(4);
    setIndentationsUseTabs(true);

    // Both the squiggle and the boxed annotation are cleared and redrawn by ShowCheck on each
    // check result.
    indicatorDefine(QsciScintilla::SquiggleIndicator, kMistakeIndicator);
    setIndicatorForegroundColor(QColor(255, 0, 0), kMistakeIndicator);
    setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
    // This style is built once here and reused for every annotation ShowCheck adds.
    mistakeStyle_ = QsciStyle(-1, "Mistake", QColor(160, 0, 0), QColor(255, 236, 236), fixed);

    SendScintilla(SCI_SETMOUSEDWELLTIME, kHoverMilliseconds);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, &ScriptEditor::OnDwellStart);
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &ScriptEditor::OnCharAdded);
    connect(this, &QsciScintilla::userListActivated, this, &ScriptEditor::OnListChosen);

    checkTimer_.setSingleShot(true);
    checkTimer_.setInterval(kCheckDelayMilliseconds);
    connect(&checkTimer_, &QTimer::timeout, this, &ScriptEditor::CheckNow);
    connect(this, &QsciScintilla::textChanged, &checkTimer_, qOverload<>(&QTimer::start));
}

ScriptEditor::~ScriptEditor() = default;

// SCI_GETLENGTH gives the document's length in bytes. A trailing NUL in what bytes() returns is
// chopped, so the result holds just the text.
QByteArray ScriptEditor::Bytes() const {
    const int length = static_cast<int>(SendScintilla(SCI_GETLENGTH));
    QByteArray text = bytes(0, length);
    if (text.endsWith('\0')) text.chop(1);
    return text;
}

// Read-only is lifted for the replacement and then restored. Emptying the undo buffer and clearing
// the modified flag make the loaded text the clean starting point. CheckNow runs at once, and its
// first step stops the timer that the inserted text just started.
void ScriptEditor::LoadBytes(const QByteArray& text) {
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    setReadOnly(wasReadOnly);
    CheckNow();
}

void ScriptEditor::SelectLine(int line) {
    const int k = std::clamp(line - 1, 0, std::max(0, lines() - 1));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, k);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, k);
    // The anchor at the line's end and the caret at its start.
    SendScintilla(SCI_SETSEL, end, start);
    ensureLineVisible(k);
    SendScintilla(SCI_SCROLLCARET);
}

void ScriptEditor::GoToLine(int line) {
    int caretLine = 0, caretColumn = 0;
    getCursorPosition(&caretLine, &caretColumn);
    const int k = std::max(std::min(line, lines()) - 1, 0);
    const int length = static_cast<int>(SendScintilla(SCI_GETLINEENDPOSITION, k) -
                                        SendScintilla(SCI_POSITIONFROMLINE, k));
    setCursorPosition(k, std::min(caretColumn, length));
    ensureLineVisible(k);
    SendScintilla(SCI_SCROLLCARET);
}

// Each call bumps the generation, so a result from any earlier call fails ShowCheck's comparison
// and is dropped. Stopping the timer keeps a pending delayed check from parsing the same text a
// second time.
void ScriptEditor::CheckNow() {
    checkTimer_.stop();
    const std::uint64_t generation = ++checkGeneration_;
    wf::ParseOptions options = wf::OptionsForFile(fileName_.toStdString(), braceStrings_);
    // The worker gets a copy of the text; the result comes back to this thread and is shown
    // only when no later check has started.
    auto text = std::make_shared<QByteArray>(Bytes());
    // The worker holds only a QPointer. If the editor is destroyed before the result arrives, the
    // queued call sees null and does nothing.
    QPointer<ScriptEditor> self(this);
    QThreadPool::globalInstance()->start([self, generation, options, text] {
        const wf::ParsedScript parsed =
            wf::ParseText(std::string_view(text->constData(), text->size()), options);
        // An empty message means the text parsed. A failed parse with no message of its own falls
        // back to the result's text.
        const QString message =
            parsed.result.ok()
                ? QString()
                : QString::fromStdString(parsed.error.message.empty() ? parsed.result.Text()
                                                                      : parsed.error.message);
        const int line = parsed.error.line, column = parsed.error.column;
        // The call is queued to the application object, so the lambda runs on the GUI thread,
        // where ShowCheck may touch the widget.
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, message, line, column] {
                if (self) self->ShowCheck(generation, message, line, column);
            },
            Qt::QueuedConnection);
    });
}

// The old underlines across the whole text and all annotations are cleared before the new result
// is recorded. A clean parse therefore leaves nothing marked, and checked is emitted for both
// outcomes.
void ScriptEditor::ShowCheck(std::uint64_t generation, const QString& message, int line,
                             int column) {
    if (generation != checkGeneration_) return;
    SendScintilla(SCI_SETINDICATORCURRENT, kMistakeIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
    clearAnnotations();
    checkMessage_ = message;
    checkLine_ = line;
    checkColumn_ = column;
    if (!message.isEmpty()) {
        // Underline the word at the mistake (or the character before a line's end).
        const int k = std::clamp(line - 1, 0, std::max(0, lines() - 1));
        const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, k);
        const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, k);
        // Worked example: an error at column 4 of "int foo bar" starts from at the f, to runs over
        // "foo" to column 7, and three bytes are underlined. At a line's end no word follows, so
        // to stays equal to from, and the range steps back one byte onto the last character. On an
        // empty line nothing is underlined, but the annotation still appears.
        long from = std::min<long>(lineStart + column, lineEnd);
        long to = from;
        const QByteArray lineText = bytes(static_cast<int>(lineStart), static_cast<int>(lineEnd));
        while (to < lineEnd && IsWordByte(lineText[static_cast<qsizetype>(to - lineStart)])) ++to;
        if (to == from) to = std::min(from + 1, lineEnd);
        if (to == from && from > lineStart) --from;
        if (to > from) SendScintilla(SCI_INDICATORFILLRANGE, from, to - from);
        annotate(k, message, mistakeStyle_);
    }
    emit checked(message);
}

// Scans right from the position over word bytes, so a position at the start or middle of a word
// yields the word's end column. A negative position gives false and leaves line and column
// untouched.
bool ScriptEditor::WordEndAt(int position, int& line, int& column) const {
    if (position < 0) return false;
    lineIndexFromPosition(position, &line, &column);
    const QByteArray lineText = text(line).toLatin1();
    while (column < lineText.size() && IsWordByte(lineText[column])) ++column;
    return true;
}

// Widens both ways from the position over word bytes. Between two non-word bytes the result is
// empty.
QString ScriptEditor::WordAt(int position) const {
    int line = 0, column = 0;
    if (position < 0) return {};
    lineIndexFromPosition(position, &line, &column);
    const QByteArray lineText = text(line).toLatin1();
    int from = column, to = column;
    while (from > 0 && IsWordByte(lineText[from - 1])) --from;
    while (to < lineText.size() && IsWordByte(lineText[to])) ++to;
    return QString::fromLatin1(lineText.mid(from, to - from));
}

QString ScriptEditor::IncludeAt(int position) const {
    int line = 0, column = 0;
    if (position < 0) return {};
    lineIndexFromPosition(position, &line, &column);
    const QByteArray lineText = text(line).toLatin1();
    // Left over the name to its opening quote, which must not open the line.
    int from = column;
    auto nameChar = [](char c) { return IsWordByte(c) || c == '.'; };
    while (from > 0 && from <= lineText.size() && nameChar(lineText[from - 1])) --from;
    if (from <= 1 || lineText[from - 1] != '"') return {};
    int to = from;
    while (to < lineText.size() && IsWordByte(lineText[to])) ++to;
    const QByteArray tail = lineText.mid(to, 4).toLower();
    if (tail != ".sh\"") return {};
    return QString::fromLatin1(lineText.mid(from, to + 3 - from));
}

// The service is asked at the end of the hovered word, not at the exact position. An unset service
// or a negative position gives an empty tip.
QString ScriptEditor::TipAt(int position) const {
    int line = 0, column = 0;
    if (!symbols_.tip || !WordEndAt(position, line, column)) return {};
    return symbols_.tip(Bytes(), line, column);
}

// Uses the same lookup as TipAt, answered by the definition service.
std::optional<ScriptDefinition> ScriptEditor::DefinitionAt(int position) const {
    int line = 0, column = 0;
    if (!symbols_.definition || !WordEndAt(position, line, column)) return std::nullopt;
    return symbols_.definition(Bytes(), line, column);
}

void ScriptEditor::OnDwellStart(int position, int x, int y) {
    if (position < 0) return;
    // Past the end of a line's text (and a little slack) is not over text.
    int line = 0, column = 0;
    lineIndexFromPosition(position, &line, &column);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const int endX = static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0, lineEnd));
    if (x > endX + kOverTextSlack) return;
    const QString tip = TipAt(position);
    if (tip.isEmpty()) return;
    // The tip sits just below the hovered line: at the top of the next line where there is one,
    // otherwise at the dwell point plus the line's height.
    const int lineBottom = static_cast<int>(
        SendScintilla(SCI_POINTYFROMPOSITION, 0, SendScintilla(SCI_POSITIONFROMLINE, line + 1)));
    const int below = line + 1 < lines() ? lineBottom : y + textHeight(line);
    QToolTip::showText(viewport()->mapToGlobal(QPoint(x + 10, below)), tip, viewport());
}

// Does nothing when no definition is found or no goToDefinition action was set.
void ScriptEditor::GoToDefinitionAt(int position) {
    const std::optional<ScriptDefinition> definition = DefinitionAt(position);
    if (definition && actions_.goToDefinition) actions_.goToDefinition(*definition);
}

// An empty candidate list closes any open list instead of showing an empty one. Otherwise the
// start column is kept so that OnListChosen knows which typed prefix to replace.
void ScriptEditor::ShowCompletions() {
    if (!symbols_.completions) return;
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    const ScriptCompletions found = symbols_.completions(Bytes(), line, column);
    if (found.items.isEmpty()) {
        cancelList();
        return;
    }
    completionStart_ = found.startColumn;
    showUserList(kCompletionList, found.items);
}

void ScriptEditor::OnListChosen(int id, const QString& chosen) {
    if (id != kCompletionList) return;
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    // The typed prefix from completionStart_ to the caret is replaced, for example start 4 and
    // caret 7 replace three characters. std::min keeps the selection from running backwards if the
    // caret has moved left of the start.
    setSelection(line, std::min(completionStart_, column), line, column);
    replaceSelectedText(chosen);
}

void ScriptEditor::ShowParameterTip() {
    if (!symbols_.parameterTip) return;
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    const std::optional<ScriptParameterTip> tip = symbols_.parameterTip(Bytes(), line, column);
    if (!tip) {
        SendScintilla(SCI_CALLTIPCANCEL);
        return;
    }
    // The tip is sent as one Latin-1 string, and the highlight is given in byte offsets into it.
    // For example, before "Foo(", current "a" and after ", b)" highlight bytes 4 to 5.
    const QByteArray text = (tip->before + tip->current + tip->after).toLatin1();
    SendScintilla(SCI_CALLTIPSHOW, SendScintilla(SCI_GETCURRENTPOS), text.constData());
    const long from = tip->before.toLatin1().size();
    SendScintilla(SCI_CALLTIPSETHLT, from, from + tip->current.toLatin1().size());
    SendScintilla(SCI_CALLTIPSETFOREHLT, kCurrentParameter);
}

// Brackets, space and comma refresh or cancel the parameter tip instead of touching the list. A
// word byte opens the completion list only when it makes the word at the caret exactly two bytes
// long, so typing "ab" opens it and a third byte does not reopen it. Ctrl+J or Ctrl+Space asks at
// any length.
void ScriptEditor::OnCharAdded(int ch) {
    QToolTip::hideText();
    if (ch == '(' || ch == ' ' || ch == ',' || ch == ')') {
        ShowParameterTip();
        return;
    }
    if (IsWordByte(static_cast<char>(ch)) && !isListActive()) {
        // Offer the list once a word is two characters long.
        int line = 0, column = 0;
        getCursorPosition(&line, &column);
        const QByteArray lineText = text(line).toLatin1();
        int from = column;
        while (from > 0 && IsWordByte(lineText[from - 1])) --from;
        if (column - from == 2) ShowCompletions();
    }
}

// Accepting the ShortcutOverride makes F1 arrive as a key press, which keyPressEvent then handles.
bool ScriptEditor::event(QEvent* event) {
    // F1 is the guide's entry for the word at the caret, ahead of the main window's Contents.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();
        return true;
    }
    return QsciScintilla::event(event);
}

// Each handled shortcut returns before the base class sees the key. The vertical movement keys
// hide a hover tip but still reach the base class.
void ScriptEditor::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers();
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        OpenGuideEntry(WordAt(static_cast<int>(SendScintilla(SCI_GETCURRENTPOS))));
        return;
    }
    if (event->key() == Qt::Key_F12 && mods == Qt::NoModifier) {
        GoToDefinitionAt(static_cast<int>(SendScintilla(SCI_GETCURRENTPOS)));
        return;
    }
    if (event->key() == Qt::Key_Left && mods == Qt::AltModifier) {
        if (actions_.goBack) actions_.goBack();
        return;
    }
    if ((event->key() == Qt::Key_J || event->key() == Qt::Key_Space) &&
        mods == Qt::ControlModifier) {
        ShowCompletions();
        return;
    }
    if (event->key() == Qt::Key_G && mods == Qt::ControlModifier) {
        AskGoToLine();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QToolTip::hideText();
            break;
        default:
            break;
    }
    QsciScintilla::keyPressEvent(event);
}

// The dialog starts at the caret's 1-based line and accepts 0, which GoToLine treats as the first
// line. A cancelled dialog leaves the caret where it was.
void ScriptEditor::AskGoToLine() {
    bool ok = false;
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    const int n = QInputDialog::getInt(this, "Go to line", "&Goto line number:", line + 1, 0,
                                       std::numeric_limits<int>::max(), 1, &ok);
    // Without a window manager nothing gives the window back the keyboard when the dialog
    // closes: keys still reach the editor, but the window's own (Ctrl+S, F8, F5) would not.
    if (!window()->isActiveWindow()) window()->activateWindow();
    if (ok) GoToLine(n);
}

// The base class handles the click first, so the caret moves as usual. A Ctrl+left click whose
// point lies near text (a non-negative position) then goes to the definition there.
void ScriptEditor::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        const QPoint at = event->position().toPoint();
        const long position =
            SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()),
                          static_cast<long>(at.y()));
        if (position >= 0) GoToDefinitionAt(static_cast<int>(position));
    }
}

void ScriptEditor::focusOutEvent(QFocusEvent* event) {
    QToolTip::hideText();
    QsciScintilla::focusOutEvent(event);
}

// A menu opened by the mouse acts on the text under the pointer; one opened from the keyboard acts
// on the caret. When the position is on an included header name, word stays empty. Add as is then
// disabled, and the last item opens the header instead of Go to line.
void ScriptEditor::contextMenuEvent(QContextMenuEvent* event) {
    QToolTip::hideText();
    const QPoint at = viewport()->mapFromGlobal(event->globalPos());
    const long position = event->reason() == QContextMenuEvent::Mouse
                              ? SendScintilla(SCI_POSITIONFROMPOINTCLOSE, at.x(), at.y())
                              : SendScintilla(SCI_GETCURRENTPOS);
    QMenu menu(this);
    menu.addAction("Cu&t", this, &QsciScintilla::cut)->setEnabled(hasSelectedText());
    menu.addAction("&Copy", this, &QsciScintilla::copy)->setEnabled(hasSelectedText());
    menu.addAction("&Paste", this, &QsciScintilla::paste);
    menu.addAction("&Delete", this, &QsciScintilla::removeSelectedText)
        ->setEnabled(hasSelectedText());
    menu.addSeparator();

    const QString include = position >= 0 ? IncludeAt(static_cast<int>(position)) : QString();
    const QString word =
        position >= 0 && include.isEmpty() ? WordAt(static_cast<int>(position)) : QString();
    // Add as is enabled only for a word the parser vocabulary accepts. Its actions are built
    // either way and capture the word by value.
    const bool valid = !word.isEmpty() && wf::ParserVocab::IsValidWord(word.toStdString());
    QMenu* addAs = menu.addMenu(valid ? QString("Add \"%1\" as").arg(word) : QString("Add as"));
    for (const AddAsEntry& entry : kAddAs) {
        if (!entry.label) {
            addAs->addSeparator();
            continue;
        }
        const wf::WordClass bits = entry.bits;
        addAs->addAction(entry.label, this, [this, word, bits] {
            if (bits == 0) {
                if (actions_.addSynonym) actions_.addSynonym(word);
            } else if (actions_.addWord) {
                actions_.addWord(word, bits);
            }
        });
    }
    addAs->setEnabled(valid);

    const std::optional<ScriptDefinition> definition =
        position >= 0 ? DefinitionAt(static_cast<int>(position)) : std::nullopt;
    QAction* goTo = menu.addAction(
        definition ? QString("Go to definition: %1").arg(definition->name) : "Go to definition");
    goTo->setEnabled(definition.has_value());
    if (definition) {
        connect(goTo, &QAction::triggered, this, [this, d = *definition] {
            if (actions_.goToDefinition) actions_.goToDefinition(d);
        });
    }
    menu.addSeparator();
    // The commands the window gave the editor (the room commands).
    if (!actions().isEmpty()) {
        menu.addActions(actions());
        menu.addSeparator();
    }
    // The last item opens the header named under the mouse, or else goes to a line.
    if (include.isEmpty()) {
        menu.addAction("&Goto\tCtrl+G", this, &ScriptEditor::AskGoToLine);
    } else {
        menu.addAction("Open " + include, this, [this, include] {
            if (actions_.openInclude) actions_.openInclude(include);
        });
    }
    // exec blocks until the menu closes. The menu is a local, so it and the actions it created are
    // gone when this function returns.
    menu.exec(event->globalPos());
}

}  // namespace wf::app
