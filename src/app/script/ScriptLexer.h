#pragma once
// ScriptLexer: colours script source in the editor and the read-only script windows, one line
// at a time with core's line colouring. Each line's carried state is kept in the editing
// control's line state, so a change restyles from its own line on, never from the top.

#include <Qsci/qscilexercustom.h>

#include <QString>

#include "core/base/ScriptLanguage.h"

namespace wf::app {

/// Colouring for both script syntaxes; the style numbers are core's SourceColour values.
class ScriptLexer : public QsciLexerCustom {
    Q_OBJECT
  public:
    /// Colours the keywords of `syntax`; `braceStrings` lets `{` open a brace string (the Lisp
    /// syntax with brace strings on).
    ScriptLexer(wf::ScriptLanguage syntax, bool braceStrings, QObject* parent = nullptr);

    const char* language() const override { return "Script"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
    const char* blockStart(int* style = nullptr) const override;
    const char* blockEnd(int* style = nullptr) const override;

  private:
    wf::ScriptLanguage syntax_;
    bool braceStrings_;
};

}  // namespace wf::app
