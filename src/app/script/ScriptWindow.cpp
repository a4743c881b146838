/*
 * Ties one script file's document to its editor inside a tab widget. The document does the
 * reading, writing and disk watching, while the editor holds the text and its modified flag. The
 * modified flag drives the title and saving clears it. Closing asks through a replaceable question
 * before edits are dropped. A change on disk reloads the editor from the document, keeping the
 * cursor line where it can.
 */
#include "app/script/ScriptWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/base/Prompter.h"
#include "app/script/ScriptDocument.h"
#include "app/script/ScriptEditor.h"

namespace wf::app {

ScriptWindow::ScriptWindow(const std::filesystem::path& path, bool braceStrings, Prompter& prompter,
                           QWidget* parent)
    : QWidget(parent), prompter_(prompter), doc_(new ScriptDocument(path, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    editor_ = new ScriptEditor(doc_->Title(), braceStrings, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    // Every change of the modified flag, including setModified(false) after a save, redraws the "
    // *" mark.
    connect(editor_, &QsciScintilla::modificationChanged, this, &ScriptWindow::UpdateTitle);
    connect(doc_, &ScriptDocument::changedOnDisk, this, &ScriptWindow::OnChangedOnDisk);
    // The default question; SetChangesAsker swaps it so tests need no message box.
    askChanges_ = [this](const QString& title) {
        auto answer =
            QMessageBox::question(this, "Wrenfield", QString("Save changes to %1?").arg(title),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) return SaveChangesAnswer::Yes;
        if (answer == QMessageBox::No) return SaveChangesAnswer::No;
        return SaveChangesAnswer::Cancel;
    };
    // The room commands: in the editor's context menu, and Ctrl+F12 while it has the focus.
    auto* insertObject = new QAction("&Insert object", editor_);
    connect(insertObject, &QAction::triggered, this, &ScriptWindow::insertObjectRequested);
    auto* roomObjects = new QAction("Room objects\tCtrl+F12", editor_);
    roomObjects->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    // The shortcut fires only while the focus is in the editor, which holds the action.
    roomObjects->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(roomObjects, &QAction::triggered, this, &ScriptWindow::roomObjectsRequested);
    editor_->addActions({insertObject, roomObjects});
    setStatusTip(QString::fromStdString(path.string()));
    UpdateTitle();
}

void ScriptWindow::AddSidePane(QWidget* pane) {
    auto* split = new QSplitter(this);
    // The splitter takes the editor's place in the layout before the editor moves into it. Stretch
    // 1 against 0 gives the editor all the extra width.
    layout()->replaceWidget(editor_, split);
    split->addWidget(editor_);
    split->addWidget(pane);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
}

const std::filesystem::path& ScriptWindow::Path() const {
    return doc_->Path();
}

bool ScriptWindow::Load() {
    wf::Valued<QByteArray> text = doc_->Load();
    if (!text) {
        prompter_.Warning(text.result.Text());
        return false;
    }
    // Only a successful read replaces the editor's text.
    editor_->LoadBytes(*text);
    return true;
}

bool ScriptWindow::Save() {
    if (wf::Result r = doc_->Save(editor_->Bytes()); !r) {
        prompter_.Warning(doc_->Title().toStdString() + " could not be saved.\n" + r.Text());
        return false;
    }
    editor_->setModified(false);
    emit saved(QString::fromStdString(doc_->Path().string()));
    return true;
}

bool ScriptWindow::IsModified() const {
    return editor_->isModified();
}

bool ScriptWindow::CanClose() {
    if (!IsModified()) return true;
    switch (askChanges_(doc_->Title())) {
        case SaveChangesAnswer::Yes:
            // A failed save keeps the window open, because Save returns false.
            return Save();
        case SaveChangesAnswer::No:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    return false;
}

void ScriptWindow::closeEvent(QCloseEvent* event) {
    if (CanClose())
        event->accept();
    else
        event->ignore();
}

void ScriptWindow::UpdateTitle() {
    setWindowTitle(doc_->Title() + (IsModified() ? " *" : ""));
    // The tab follows its frame's title.
    if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
}

void ScriptWindow::OnChangedOnDisk() {
    if (IsModified() &&
        !prompter_.AskYesNo(doc_->Title().toStdString() +
                            " has been changed outside Wrenfield.\nReload it and lose the "
                            "changes made here?"))
        return;
    int line = 0, column = 0;
    editor_->getCursorPosition(&line, &column);
    // The document already read the new text; take it from the disk as the document knows it.
    wf::Valued<QByteArray> text = doc_->Load();
    // A failed read leaves the editor's text as it was, without a warning.
    if (!text) return;
    editor_->LoadBytes(*text);
    editor_->setCursorPosition(std::min(line, editor_->lines() - 1), column);
}

ScriptWindow* ActiveScriptWindow(QWidget* activeTabWidget) {
    return qobject_cast<ScriptWindow*>(activeTabWidget);
}

}  // namespace wf::app
