/*
 * A list widget that collects lines reported to the user. Append() adds a line, keeps the newest
 * in view and emits appended() for listeners; Lines() reads them back oldest first. The context
 * menu offers Copy, which puts the whole list on the clipboard, and Clear.
 */
#include "app/shell/OutputPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace wf::app {

OutputPane::OutputPane(QWidget* parent) : QListWidget(parent) {
    setObjectName("OutputPane");
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // ActionsContextMenu turns the actions added below into the right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction("&Copy", this);
    connect(copy, &QAction::triggered, this, &OutputPane::CopyAll);
    addAction(copy);
    auto* clear = new QAction("C&lear", this);
    connect(clear, &QAction::triggered, this, &OutputPane::Clear);
    addAction(clear);
}

void OutputPane::Append(const QString& line) {
    addItem(line);
    scrollToBottom();
    emit appended(line);
}

void OutputPane::Clear() {
    clear();
}

QStringList OutputPane::Lines() const {
    QStringList lines;
    for (int i = 0; i < count(); ++i) lines << item(i)->text();
    return lines;
}

void OutputPane::CopyAll() const {
    QString text;
    // Copy takes every line, not only the selected ones. Each line gets "\r\n", the last one too;
    // an empty pane puts an empty string on the clipboard.
    for (const QString& line : Lines()) text += line + "\r\n";
    QApplication::clipboard()->setText(text);
}

}  // namespace wf::app
