#pragma once
// ScriptTextWindow: a read-only text window for generated views of a script (the whole-script
// disassembly and the script resource summary), coloured by the Lisp-syntax lexer.

#include <Qsci/qsciscintilla.h>

#include <QString>

namespace wf::app {

/// A read-only, Lisp-coloured text window.
class ScriptTextWindow : public QsciScintilla {
    Q_OBJECT
  public:
    ScriptTextWindow(const QString& title, const QString& text, QWidget* parent = nullptr);
};

}  // namespace wf::app
