#pragma once
// ScriptEditor: the editing control of a script window, on QScintilla. It adds to the control's
// own buffer, undo and find: the script colouring, brace matching and folding by brackets; the
// mistakes of the text underlined while typing, from a parse of the whole text on a worker
// thread a moment after the last key (the editor never waits for it); hover tips, Go to
// definition (F12, Ctrl+click), the completion list and the parameter tip, answered by the
// symbol services the window is given; Go to line (Ctrl+G); the guide's entry of a word (F1);
// and the context menu with "Add as" for the parser vocabulary and "Open" for an included
// header.

#include <Qsci/qsciscintilla.h>
#include <Qsci/qscistyle.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/base/ScriptLanguage.h"

namespace wf::app {

/// Where a name is defined.
struct ScriptDefinition {
    QString name;  ///< as shown in "Go to definition: %s"
    std::filesystem::path file;
    int line = 0;  ///< 1-based
};

/// The completion candidates at a caret.
struct ScriptCompletions {
    int startColumn = 0;  ///< an accepted entry replaces [startColumn, caret)
    QStringList items;
};

/// A parameter tip: the current parameter is shown apart from the text around it.
struct ScriptParameterTip {
    QString before, current, after;
};

/// What the editor asks about the names of its script (answered from the class browser). Each
/// gets the whole text and a 0-based line and column; any may be unset.
struct ScriptSymbolServices {
    std::function<QString(const QByteArray& text, int line, int column)> tip;
    std::function<std::optional<ScriptDefinition>(const QByteArray& text, int line, int column)>
        definition;
    std::function<ScriptCompletions(const QByteArray& text, int line, int column)> completions;
    std::function<std::optional<ScriptParameterTip>(const QByteArray& text, int line, int column)>
        parameterTip;
};

/// What the context menu's commands ask the window around the editor to do.
struct ScriptEditorActions {
    /// Adds a word to the parser vocabulary with its word-class bits.
    std::function<void(const QString& word, int classBits)> addWord;
    /// "Synonym of...": asks for the word the new one is a synonym of.
    std::function<void(const QString& word)> addSynonym;
    /// Opens an included header by its name ("game.sh").
    std::function<void(const QString& name)> openInclude;
    /// Goes to a definition (another file, or a line of this one).
    std::function<void(const ScriptDefinition& definition)> goToDefinition;
    /// Alt+Left: back to where the last Go to definition left.
    std::function<void()> goBack;
};

/// The editing control of a script source.
class ScriptEditor : public QsciScintilla {
    Q_OBJECT
  public:
    /// How long after the last key the text is checked.
    static constexpr int kCheckDelayMilliseconds = 250;
    /// How long the mouse rests before a hover tip.
    static constexpr int kHoverMilliseconds = 500;

    /// `fileName` chooses the grammar (".scp" C++ syntax, ".sh" a header); `braceStrings` lets
    /// Lisp-syntax text hold `{...}` strings.
    ScriptEditor(const QString& fileName, bool braceStrings, QWidget* parent = nullptr);
    ~ScriptEditor() override;

    void SetSymbolServices(ScriptSymbolServices services) { symbols_ = std::move(services); }
    void SetActions(ScriptEditorActions actions) { actions_ = std::move(actions); }

    /// The text as bytes (the files are single-byte text).
    QByteArray Bytes() const;
    /// Replaces the whole text without leaving an undo step or a modified mark.
    void LoadBytes(const QByteArray& text);

    /// Selects 1-based line `line` (limited to the text) from its start to its end, with the
    /// caret at its start, and scrolls it into view.
    void SelectLine(int line);
    /// Go to line: moves the caret to 1-based line `line` (limited to the text; 0 is the
    /// first), keeping its column where the line is long enough.
    void GoToLine(int line);

    /// The message of the mistake the last check found (empty when the text parsed), with its
    /// 1-based line and 0-based column.
    const QString& CheckMessage() const { return checkMessage_; }
    int CheckLine() const { return checkLine_; }
    int CheckColumn() const { return checkColumn_; }
    /// Checks the text now (a check on its way is dropped).
    void CheckNow();

    /// The hover tip for the word at a text position (empty when nothing is known of it).
    QString TipAt(int position) const;
    /// The definition of the word at a text position.
    std::optional<ScriptDefinition> DefinitionAt(int position) const;
    /// Shows the completion list at the caret (Ctrl+J, Ctrl+Space).
    void ShowCompletions();
    /// The "Go to line" dialog.
    void AskGoToLine();

    /// The indicator number of the underline under a mistake.
    static constexpr int kMistakeIndicator = 8;

  signals:
    /// A check ended; `message` is empty when the text parsed.
    void checked(const QString& message);

  protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void ShowCheck(std::uint64_t generation, const QString& message, int line, int column);
    void OnCharAdded(int ch);
    void OnDwellStart(int position, int x, int y);
    void ShowParameterTip();
    void OnListChosen(int id, const QString& text);
    /// (line, column) of the end of the word at a position.
    bool WordEndAt(int position, int& line, int& column) const;
    void GoToDefinitionAt(int position);
    QString WordAt(int position) const;
    QString IncludeAt(int position) const;

    QString fileName_;
    bool braceStrings_;
    ScriptSymbolServices symbols_;
    ScriptEditorActions actions_;
    QTimer checkTimer_;
    std::uint64_t checkGeneration_ = 0;
    QString checkMessage_;
    int checkLine_ = 0;
    int checkColumn_ = 0;
    int completionStart_ = 0;
    QsciStyle mistakeStyle_;
};

}  // namespace wf::app
