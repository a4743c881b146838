/*
 * Shows fixed text read-only with the Lisp script colouring and brace strings off, and deletes
 * itself when closed.
 */
#include "app/script/ScriptTextWindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

#include "app/script/ScriptLexer.h"

namespace wf::app {

ScriptTextWindow::ScriptTextWindow(const QString& title, const QString& text, QWidget* parent)
    : QsciScintilla(parent) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setLexer(new ScriptLexer(wf::ScriptLanguage::Lisp, false, this));
    setUtf8(false);
    setMarginWidth(0, 0);
    setText(text);
    setReadOnly(true);
    setCaretLineVisible(true);
}

void ScriptTextWindow::contextMenuEvent(QContextMenuEvent* event) {
    // Uses the standard menu, or an empty one, with the added commands after a separator; the menu
    // is freed when exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu) menu = std::make_unique<QMenu>();
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->exec(event->globalPos());
}

}  // namespace wf::app
