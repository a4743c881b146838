#pragma once
// ScriptTextWindow: a read-only text window for generated views of a script (the whole-script
// disassembly, the script resource summary, the syntax tree written back as source), coloured
// like the script editor.

#include <Qsci/qsciscintilla.h>

#include <QList>
#include <QString>

class QAction;

namespace wf::app {

/// A read-only script text window.
class ScriptTextWindow : public QsciScintilla {
    Q_OBJECT
  public:
    ScriptTextWindow(const QString& title, const QString& text, QWidget* parent = nullptr);

    /// Adds a command to the end of the context menu.
    void AddContextAction(QAction* action) { contextActions_.append(action); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QList<QAction*> contextActions_;
};

}  // namespace wf::app
