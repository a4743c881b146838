/*
 * The text editor window: a two-column tree of the document's strings with their indexes, then one
 * extra row for adding a string. Edits come in through itemChanged and CommitLabel and go to the
 * TextDocument. Structural commands (delete, move) refill the whole list afterwards. The flag
 * filling_ is set whenever the code itself writes item text, so those writes are not taken as user
 * edits. Row indexes equal string indexes, and the extra row is always at Count().
 */
#include "app/vocab/TextWindow.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/base/ReadOnlyDelegate.h"

namespace wf::app {

namespace {
// The extra last row, "<Click to add new text>".
QTreeWidgetItem* NewAddRow() {
    // The number column of the extra row stays empty because it has no string yet.
    auto* add = new QTreeWidgetItem({kAddTextRow, QString()});
    add->setFlags(add->flags() | Qt::ItemIsEditable);
    return add;
}
}  // namespace

TextWindow::TextWindow(std::unique_ptr<TextDocument> doc, QWidget* parent)
    : ResourceWindow(parent), doc_(std::move(doc)) {
    list_ = new QTreeWidget(this);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Text", "Number"});
    list_->setColumnWidth(0, 600);
    list_->setColumnWidth(1, 50);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    // Only the text column can be edited; the index column is shown, not typed into.
    list_->setItemDelegateForColumn(1, new ReadOnlyDelegate(list_));
    list_->installEventFilter(this);

    auto* toolbar = new QToolBar(this);
    QAction* up = toolbar->addAction("Move up", this, &TextWindow::OnMoveUp);
    up->setShortcut(QKeySequence("Ctrl+Up"));
    QAction* down = toolbar->addAction("Move down", this, &TextWindow::OnMoveDown);
    down->setShortcut(QKeySequence("Ctrl+Down"));
    QAction* del = toolbar->addAction("Delete", this, &TextWindow::OnDelete);
    del->setShortcut(QKeySequence::Delete);
    // Limits the shortcuts to this window and its children, so several open text windows do not
    // compete for Delete or Ctrl+Up.
    for (QAction* action : {up, down, del})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the actions to the window makes their shortcuts work without the toolbar having
    // focus.
    addActions({up, down, del});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(list_);

    connect(list_, &QTreeWidget::itemChanged, this, &TextWindow::OnItemChanged);
    // One click on the extra row starts a new text (other rows edit on a second click).
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        const int row = list_->indexOfTopLevelItem(item);
        if (column == 0 && row == static_cast<int>(doc_->Count())) EditRow(row);
    });
    // The list is filled once the document is attached, from its current strings.
    AttachDoc(*doc_);
    Fill();
}

TextWindow::~TextWindow() = default;

void TextWindow::Fill() {
    // clear() and adding the items emit itemChanged, and the flag keeps those from becoming edits.
    filling_ = true;
    list_->clear();
    QList<QTreeWidgetItem*> items;
    const auto& strings = doc_->Text().strings;
    items.reserve(static_cast<int>(strings.size()) + 1);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        auto* item = new QTreeWidgetItem({TextDocument::Display(strings[i]), QString::number(i)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.push_back(item);
    }
    items.push_back(NewAddRow());
    list_->addTopLevelItems(items);
    filling_ = false;
}

int TextWindow::SelectedRow() const {
    QTreeWidgetItem* item = list_->currentItem();
    return item ? list_->indexOfTopLevelItem(item) : -1;
}

void TextWindow::SelectRow(int row) {
    // Rows out of range, -1 included, give a null item and are ignored.
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
    }
}

void TextWindow::EditRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    SelectRow(row);
    // The extra row opens empty rather than with its prompt.
    if (row == static_cast<int>(doc_->Count())) {
        // Clearing the prompt must not reach CommitLabel as an empty add.
        filling_ = true;
        item->setText(0, QString());
        filling_ = false;
    }
    list_->editItem(item, 0);
}

void TextWindow::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) return;
    // Only label edits of the text column are committed.
    CommitLabel(list_->indexOfTopLevelItem(item), item->text(0));
}

void TextWindow::CommitLabel(int row, const QString& typed) {
    if (row < 0) return;
    auto count = static_cast<int>(doc_->Count());
    if (row < count) {
        // The result is not checked; the row is redrawn below from what the document now holds
        // either way.
        doc_->SetTyped(static_cast<std::size_t>(row), typed);
        // Show the string as stored (typed escapes come back in their display form).
        QTreeWidgetItem* item = list_->topLevelItem(row);
        filling_ = true;
        item->setText(0,
                      TextDocument::Display(doc_->Text().strings[static_cast<std::size_t>(row)]));
        filling_ = false;
        return;
    }
    // Leaving the extra row empty or unchanged restores its prompt and adds nothing.
    if (typed.isEmpty() || typed == kAddTextRow) {
        filling_ = true;
        list_->topLevelItem(row)->setText(0, kAddTextRow);
        filling_ = false;
        return;
    }
    // An equal string already present is selected instead of being shown twice. The rows are
    // changed in place, not refilled: this runs while the row's editor is closing, and the
    // view must still own the item it edits.
    const std::size_t before = doc_->Count();
    std::optional<std::size_t> index = doc_->AddTyped(typed);
    QTreeWidgetItem* addRow = list_->topLevelItem(row);
    filling_ = true;
    // With 3 strings the extra row is row 3. A new "hello" turns it into row 3 with number 3, and
    // a fresh extra row follows at 4. If "hello" equals string 1, the count does not grow, the
    // prompt comes back and row 1 is selected.
    if (doc_->Count() > before && addRow != nullptr) {
        const std::size_t added = doc_->Count() - 1;
        addRow->setText(0, TextDocument::Display(doc_->Text().strings[added]));
        addRow->setText(1, QString::number(added));
        list_->addTopLevelItem(NewAddRow());
    } else if (addRow != nullptr) {
        addRow->setText(0, kAddTextRow);
    }
    filling_ = false;
    // With no index (the string could not be stored), the extra row stays selected.
    SelectRow(index ? static_cast<int>(*index) : row);
}

void TextWindow::OnDelete() {
    int row = SelectedRow();
    // The extra row cannot be deleted.
    if (row < 0 || row >= static_cast<int>(doc_->Count())) return;
    if (!doc_->Delete(static_cast<std::size_t>(row))) return;
    Fill();
    int count = static_cast<int>(doc_->Count());
    // Deleting the last of 3 rows (row 2) selects row 1. Deleting the only string asks for row -1,
    // which selects nothing.
    SelectRow(row < count ? row : row - 1);
}

void TextWindow::OnMoveUp() {
    int row = SelectedRow();
    // The document decides which rows can move; the list is refilled only when one moved.
    if (row < 0 || !doc_->MoveUp(static_cast<std::size_t>(row))) return;
    Fill();
    // The selection follows the moved string.
    SelectRow(row - 1);
}

void TextWindow::OnMoveDown() {
    int row = SelectedRow();
    if (row < 0 || !doc_->MoveDown(static_cast<std::size_t>(row))) return;
    Fill();
    SelectRow(row + 1);
}

bool TextWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain Tab edits the next row, stopping at the extra row; with nothing selected, row -1
        // becomes 0. Consuming the key keeps focus in the list.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            int row = SelectedRow();
            EditRow(std::min(row + 1, static_cast<int>(doc_->Count())));
            return true;
        }
    }
    return ResourceWindow::eventFilter(watched, event);
}

}  // namespace wf::app
