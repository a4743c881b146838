#pragma once
// ScriptTextWindow: a read-only text window for script text: generated views of a script (the
// whole-script disassembly, the script resource summary, the syntax tree written back as
// source) and, until there is a script editor, the script sources themselves. Lisp-syntax text
// is coloured by the Lisp-syntax lexer, C++-syntax text by QScintilla's C++ lexer. A window
// that shows a source file knows its path and offers the commands on it in its context menu.

#include <Qsci/qsciscintilla.h>

#include <QList>
#include <QString>

class QAction;

namespace wf::app {

/// A read-only script text window.
class ScriptTextWindow : public QsciScintilla {
    Q_OBJECT
  public:
    /// `cppSyntax` colours the text as C++-syntax source.
    ScriptTextWindow(const QString& title, const QString& text, QWidget* parent = nullptr,
                     bool cppSyntax = false);

    /// The source file the window shows (empty for a generated view).
    const QString& SourcePath() const { return sourcePath_; }
    void SetSourcePath(const QString& path) { sourcePath_ = path; }
    /// Adds a command to the end of the context menu.
    void AddContextAction(QAction* action) { contextActions_.append(action); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QString sourcePath_;
    QList<QAction*> contextActions_;
};

}  // namespace wf::app
