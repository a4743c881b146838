#pragma once
// ClassHierarchyDialog: "Game class hierarchy". A tree of the game's classes (every root with
// its subclasses below it, instances left out) and, for the chosen class, its methods and
// properties (own ones first in black, inherited ones in grey), its instances and the script
// that implements it. The dialog keeps the browser snapshot it was opened on, so the browser
// may go on building while it is open.

#include <QDialog>
#include <memory>

#include "core/browse/BrowseSnapshot.h"

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace wf::app {

/// The class hierarchy dialog.
class ClassHierarchyDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ClassHierarchyDialog(std::shared_ptr<const wf::BrowseSnapshot> snapshot,
                                  QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    QListWidget* Methods() const { return methods_; }
    QListWidget* Properties() const { return properties_; }
    QListWidget* Instances() const { return instances_; }
    QLabel* Implemented() const { return implemented_; }

  private:
    void AddNode(const wf::ClassNode& node, QTreeWidgetItem* parent, int depth);
    void ShowClass(const wf::ClassNode* node);

    std::shared_ptr<const wf::BrowseSnapshot> snapshot_;
    QTreeWidget* tree_;
    QListWidget* methods_;
    QListWidget* properties_;
    QListWidget* instances_;
    QLabel* implemented_;
};

}  // namespace wf::app
