/*
 * Shows the parser vocabulary as one row per word group and turns edits of those rows and of the
 * class boxes into VocabDocument calls. Fill builds the rows from the document, and rows_ maps
 * each group to its row. UpdateRow rewrites one row from the document, and ShowSelection refreshes
 * the status line and the class boxes from the current row. The filling_ flag stays set while the
 * code itself writes row text, so only user edits reach CommitLabel. OnNewWord adds a row for an
 * unused group, and a row whose label ends up with no valid words is removed again.
 */
#include "app/vocab/VocabWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/base/Prompter.h"
#include "app/base/ReadOnlyDelegate.h"
#include "app/base/Text.h"
#include "core/vocab/WordClass.h"

namespace wf::app {

namespace {
constexpr int kWordsColumn = 0, kGroupColumn = 1, kClassColumn = 2;
// Each row stores its group number under this role in the words column, so lookups never parse the
// displayed group text.
constexpr int kGroupRole = Qt::UserRole;

// A bit whose entry in kWordClassNames is empty is labelled by its number; for example, such a bit
// 7 reads "Bit 7".
QString ClassBoxLabel(std::size_t bit) {
    const char* name = wf::kWordClassNames[bit];
    return *name ? QString(name) : QString("Bit %1").arg(bit);
}
}  // namespace

VocabWindow::VocabWindow(std::unique_ptr<VocabDocument> doc, QWidget* parent)
    : ResourceWindow(parent), doc_(std::move(doc)) {
    auto* toolbar = new QToolBar(this);
    QAction* newWord = toolbar->addAction("New word", this, [this] { OnNewWord(); });
    newWord->setShortcut(QKeySequence("F4"));
    QAction* edit = toolbar->addAction("Edit", this, &VocabWindow::OnEditLabel);
    edit->setShortcut(QKeySequence("F2"));
    QAction* del = toolbar->addAction("Delete", this, &VocabWindow::OnDelete);
    del->setShortcut(QKeySequence::Delete);
    // Adding the actions to the window with WidgetWithChildrenShortcut makes F4, F2 and Delete
    // work only while focus is inside this window.
    for (QAction* action : {newWord, edit, del}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    toolbar->addSeparator();
    toolbar->addWidget(new QLabel("Find: ", toolbar));
    find_ = new QLineEdit(toolbar);
    find_->setPlaceholderText("word");
    find_->setMaximumWidth(200);
    toolbar->addWidget(find_);
    // textEdited fires only for typing, not for text set in code. Each keystroke jumps to the
    // nearest group, and Return does an exact lookup.
    connect(find_, &QLineEdit::textEdited, this, &VocabWindow::OnFindTyped);
    connect(find_, &QLineEdit::returnPressed, this, &VocabWindow::OnFind);

    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels({"Words", "Group", "Class"});
    list_->setColumnWidth(kWordsColumn, 420);
    list_->setColumnWidth(kGroupColumn, 60);
    list_->setColumnWidth(kClassColumn, 260);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // With no edit triggers, an editor opens only through the double-click handler, OnEditLabel or
    // OnNewWord. The group and class columns also get a ReadOnlyDelegate.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setItemDelegateForColumn(kGroupColumn, new ReadOnlyDelegate(list_));
    list_->setItemDelegateForColumn(kClassColumn, new ReadOnlyDelegate(list_));
    connect(list_, &QTreeWidget::itemChanged, this, &VocabWindow::OnItemChanged);
    connect(list_, &QTreeWidget::currentItemChanged, this, &VocabWindow::ShowSelection);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int c) {
        if (c == kWordsColumn) list_->editItem(item, kWordsColumn);
    });

    auto* classes = new QGroupBox("Class of the selected group", this);
    auto* grid = new QGridLayout(classes);
    for (std::size_t bit = 0; bit < classBoxes_.size(); ++bit) {
        auto* box = new QCheckBox(ClassBoxLabel(bit), classes);
        classBoxes_[bit] = box;
        // The twelve boxes fill a grid six rows high, column by column. For example, bit 8 sits at
        // row 2 of column 1.
        grid->addWidget(box, static_cast<int>(bit % 6), static_cast<int>(bit / 6));
        connect(box, &QCheckBox::clicked, this, &VocabWindow::OnClassBoxToggled);
    }
    // Stays disabled until ShowSelection finds a used group selected.
    classes->setEnabled(false);

    status_ = new QLabel("Loading the vocabulary...", this);

    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addWidget(classes, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addLayout(body);
    layout->addWidget(status_);

    AttachDoc(*doc_);
    if (doc_->IsLoaded()) {
        Fill();
    } else {
        // While the document is still reading, the list stays empty, and Fill runs once loaded
        // fires.
        connect(doc_.get(), &VocabDocument::loaded, this, &VocabWindow::Fill);
        // Until the words are in, the size the status line shows is not known.
        connect(doc_.get(), &VocabDocument::loaded, this, [this] { UpdateFromDocument(); });
    }
}

VocabWindow::~VocabWindow() = default;

void VocabWindow::Fill() {
    // Setting row text and data can emit itemChanged, and the flag keeps those signals from
    // committing labels.
    filling_ = true;
    list_->clear();
    rows_.clear();
    const wf::ParserVocab& vocab = doc_->Vocab();
    QList<QTreeWidgetItem*> items;
    for (std::uint16_t group : vocab.UsedGroups()) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        UpdateRow(item, group);
        rows_.insert(group, item);
        items.push_back(item);
    }
    list_->addTopLevelItems(items);
    filling_ = false;
    ShowSelection();
}

void VocabWindow::UpdateRow(QTreeWidgetItem* item, std::uint16_t group) {
    const wf::ParserVocab& vocab = doc_->Vocab();
    // The old value is restored rather than cleared, because Fill calls UpdateRow while it holds
    // filling_ set itself.
    bool old = filling_;
    filling_ = true;
    item->setData(kWordsColumn, kGroupRole, group);
    item->setText(kWordsColumn, QString::fromLatin1(vocab.WordsOf(group)));
    item->setText(kGroupColumn, QString::number(group));
    item->setText(kClassColumn, QString::fromStdString(wf::WordClassText(vocab.ClassOf(group))));
    filling_ = old;
}

int VocabWindow::SelectedGroup() const {
    QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(kWordsColumn, kGroupRole).toInt() : -1;
}

bool VocabWindow::SelectGroup(int group) {
    QTreeWidgetItem* item = rows_.value(group, nullptr);
    if (!item) return false;
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
    return true;
}

void VocabWindow::ShowSelection() {
    const wf::ParserVocab& vocab = doc_->Vocab();
    if (doc_->IsLoaded())
        status_->setText(QString("%1 words in %2 groups")
                             .arg(vocab.Words().size())
                             .arg(vocab.UsedGroups().size()));
    int group = SelectedGroup();
    // A new row whose group has no words yet counts as unused, so its boxes are cleared and the
    // group box is disabled.
    bool used = group >= 0 && vocab.IsGroupUsed(static_cast<std::uint16_t>(group));
    wf::WordClass bits = used ? vocab.ClassOf(static_cast<std::uint16_t>(group)) : 0;
    for (std::size_t bit = 0; bit < classBoxes_.size(); ++bit)
        classBoxes_[bit]->setChecked((bits >> bit) & 1);
    // The boxes' parent is the group box, so this enables or disables all of them at once.
    classBoxes_[0]->parentWidget()->setEnabled(used);
}

void VocabWindow::OnClassBoxToggled() {
    int group = SelectedGroup();
    if (group < 0) return;
    wf::WordClass bits = 0;
    for (std::size_t bit = 0; bit < classBoxes_.size(); ++bit)
        if (classBoxes_[bit]->isChecked()) bits |= static_cast<wf::WordClass>(1u << bit);
    doc_->SetGroupClass(static_cast<std::uint16_t>(group), bits);
    if (QTreeWidgetItem* item = rows_.value(group, nullptr))
        UpdateRow(item, static_cast<std::uint16_t>(group));
}

QTreeWidgetItem* VocabWindow::OnNewWord() {
    if (!doc_->IsLoaded()) return nullptr;
    // A group no word uses yet and no other new row has taken.
    std::optional<std::uint16_t> group;
    // The search starts at 1, so group 0 is never handed out. When every group up to kMaxWordGroup
    // is taken, nullptr is returned and no row is added.
    for (std::uint16_t g = 1; g <= wf::kMaxWordGroup; ++g) {
        if (!doc_->Vocab().IsGroupUsed(g) && !rows_.contains(g)) {
            group = g;
            break;
        }
    }
    if (!group) return nullptr;
    filling_ = true;
    auto* item = new QTreeWidgetItem({kNewWordLabel, QString::number(*group), QString()});
    item->setData(kWordsColumn, kGroupRole, *group);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->addTopLevelItem(item);
    rows_.insert(*group, item);
    filling_ = false;
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
    // The row is not in the document yet; its group becomes used only when CommitLabel adds words
    // to it.
    list_->editItem(item, kWordsColumn);
    return item;
}

void VocabWindow::OnEditLabel() {
    if (QTreeWidgetItem* item = list_->currentItem()) list_->editItem(item, kWordsColumn);
}

void VocabWindow::OnItemChanged(QTreeWidgetItem* item, int column) {
    // Only user edits of the words column commit. Changes made by Fill, UpdateRow or OnNewWord
    // arrive with filling_ set.
    if (filling_ || column != kWordsColumn) return;
    CommitLabel(item, item->text(kWordsColumn));
}

void VocabWindow::CommitLabel(QTreeWidgetItem* item, const QString& label) {
    if (!item) return;
    auto group = static_cast<std::uint16_t>(item->data(kWordsColumn, kGroupRole).toInt());
    std::vector<std::string> words = VocabDocument::SplitLabel(label);
    // Leaving a new row's placeholder as it is counts as typing nothing, so the row is dropped
    // instead of adding the word "new word". The label splits at "|" only, so the placeholder
    // stays one item.
    if (!doc_->Vocab().IsGroupUsed(group) && words == std::vector<std::string>{kNewWordLabel})
        words.clear();
    // The return value is not used: refused words were already reported, and whether the group has
    // words afterwards decides the row's fate.
    doc_->SetGroupWords(group, words);
    // For example, typing "look|see" into a new row adds both words, the group becomes used, and
    // the row is redrawn from the document.
    if (doc_->Vocab().IsGroupUsed(group)) {
        UpdateRow(item, group);
        ShowSelection();
        return;
    }
    // Nothing valid was typed into the row (or every word was removed): the row goes.
    rows_.remove(group);
    delete item;
    ShowSelection();
}

void VocabWindow::OnDelete() {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item) return;
    auto group = static_cast<std::uint16_t>(item->data(kWordsColumn, kGroupRole).toInt());
    // The row is removed even when DeleteGroup returns false, as for a new row whose group never
    // had words.
    doc_->DeleteGroup(group);
    rows_.remove(group);
    delete item;
    ShowSelection();
}

void VocabWindow::OnFindTyped(const QString& text) {
    if (text.isEmpty()) return;
    // An empty box leaves the selection as it is; what counts as nearest is up to NearestGroup.
    if (auto group = doc_->Vocab().NearestGroup(text.toLatin1().toStdString())) SelectGroup(*group);
}

void VocabWindow::OnFind() {
    QString text = find_->text().trimmed();
    if (text.isEmpty()) return;
    std::string word = text.toLatin1().toStdString();
    auto group = doc_->Vocab().GroupOf(word);
    // The exact text is tried first, then its lowercase form; for example, "Look" finds the group
    // of "look" when only that form is stored.
    if (!group) group = doc_->Vocab().GroupOf(text.toLower().toLatin1().toStdString());
    // A word whose group has no row is reported as not found as well.
    if (!group || !SelectGroup(*group)) {
        doc_->Prompts().Warning(Format("\"%s\" not found!", word.c_str()));
        return;
    }
}

}  // namespace wf::app
