/*
 * Shows a browser snapshot's classes as a tree and lists the chosen class's members. The
 * constructor builds the tree from each root and stores each node's address in its item. A change
 * of current item reads that address back, and ShowClass fills the lists from the snapshot,
 * greying members that the class's own definition does not hold. Holding the snapshot keeps the
 * stored node addresses valid.
 */
#include "app/script/ClassHierarchyDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "core/browse/SymbolResolver.h"

namespace wf::app {

namespace {
// Deeper than this, a tree is not a class hierarchy anyone wrote; the rest is left out.
constexpr int kMaxTreeDepth = 100;
// Text colour of inherited members.
const QColor kInherited(128, 128, 128);

QListWidgetItem* MemberItem(const QString& text, bool own) {
    auto* item = new QListWidgetItem(text);
    if (!own) item->setForeground(kInherited);
    return item;
}

// The definition that a node's own members come from, to tell own from inherited ones.
bool OwnsMethod(const wf::ClassDefinition& c, const wf::MethodDefinition* m) {
    // Ownership is by identity: a member is own only when it is that very object in the
    // definition's list. Any other member, even an equal one, counts as inherited.
    for (const auto& own : c.methods) {
        if (own.get() == m) return true;
    }
    return false;
}
bool OwnsProperty(const wf::ClassDefinition& c, const wf::ClassProperty* p) {
    for (const auto& own : c.properties) {
        if (own.get() == p) return true;
    }
    return false;
}
}  // namespace

ClassHierarchyDialog::ClassHierarchyDialog(std::shared_ptr<const wf::BrowseSnapshot> snapshot,
                                           QWidget* parent)
    : QDialog(parent), snapshot_(std::move(snapshot)) {
    setWindowTitle("Game class hierarchy");
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    methods_ = new QListWidget(this);
    properties_ = new QListWidget(this);
    instances_ = new QListWidget(this);
    implemented_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(tree_, 0, 0, 6, 1);
    grid->addWidget(implemented_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Methods:", this), 1, 1);
    grid->addWidget(new QLabel("Properties:", this), 1, 2);
    grid->addWidget(methods_, 2, 1);
    grid->addWidget(properties_, 2, 2);
    grid->addWidget(new QLabel("Instances:", this), 3, 1);
    grid->addWidget(instances_, 4, 1, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 3);
    resize(760, 520);

    for (std::size_t i = 0; i < snapshot_->RootCount(); ++i) {
        // Null roots are skipped.
        if (const wf::ClassNode* root = snapshot_->Root(i)) AddNode(*root, nullptr, 0);
    }
    tree_->expandAll();
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null item, as when no item is current, empties the panes.
        ShowClass(item ? static_cast<const wf::ClassNode*>(
                             item->data(0, Qt::UserRole).value<const void*>())
                       : nullptr);
    });
}

void ClassHierarchyDialog::AddNode(const wf::ClassNode& node, QTreeWidgetItem* parent, int depth) {
    // Past depth 100 the node and its subtree are left out, which also bounds the recursion.
    if (depth > kMaxTreeDepth) return;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, QString::fromStdString(node.name));
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<const void*>(&node)));
    for (const wf::ClassNode* child : node.children) {
        // Instances are left out of the tree; ShowClass lists a class's instances from the
        // snapshot instead.
        if (!child->IsInstance()) AddNode(*child, item, depth + 1);
    }
}

void ClassHierarchyDialog::ShowClass(const wf::ClassNode* node) {
    // All four panes are cleared first, so a null node leaves them empty.
    methods_->clear();
    properties_->clear();
    instances_->clear();
    implemented_->clear();
    if (!node) return;
    for (const wf::MethodDefinition* m : snapshot_->MethodsOf(node->name)) {
        // A node without a definition shows every member in grey.
        const bool own = node->definition && OwnsMethod(*node->definition, m);
        methods_->addItem(MemberItem(QString::fromStdString(wf::FunctionSignature(*m)), own));
    }
    for (const wf::ClassProperty* p : snapshot_->PropertiesOf(node->name)) {
        const bool own = node->definition && OwnsProperty(*node->definition, p);
        properties_->addItem(
            MemberItem(QString::fromStdString(p->name + " = " + wf::DescribeValue(p->value)), own));
    }
    const auto instances = snapshot_->InstancesOf(*node);
    // An empty list shows "(None...)" rather than staying blank.
    if (instances.empty()) instances_->addItem("(None...)");
    for (const wf::ClassNode* instance : instances) {
        instances_->addItem(QString::fromStdString(instance->name));
    }
    QString text = QString::fromStdString(node->name);
    // Without a script only the name is shown. With one, "  (implemented in " and the script's
    // file title follow the name.
    if (node->script) {
        text +=
            QString("  (implemented in %1)").arg(QString::fromStdString(node->script->fileTitle));
    }
    implemented_->setText(text);
}

}  // namespace wf::app
