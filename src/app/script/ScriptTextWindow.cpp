#include "app/script/ScriptTextWindow.h"

#include <QFontDatabase>

#include "app/script/LispSyntaxLexer.h"

namespace wf::app {

ScriptTextWindow::ScriptTextWindow(const QString& title, const QString& text, QWidget* parent)
    : QsciScintilla(parent) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setLexer(new LispSyntaxLexer(this));
    setUtf8(false);
    setMarginWidth(0, 0);
    setText(text);
    setReadOnly(true);
    setCaretLineVisible(true);
}

}  // namespace wf::app
