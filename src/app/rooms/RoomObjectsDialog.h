#pragma once
// RoomObjectsDialog: "Pic and Props", the room-objects dialog of a room script. It shows the
// room's picture with the script's view objects drawn on it, lists the objects in a tree and
// the selected one's properties in a property table, and lets the user select, drag, nudge,
// re-prioritise, animate and move them. Its edits live in its RoomObjects until it closes; the
// script window writes them into the script text on OK (one undo step) and Cancel leaves the
// text and every file as they were.

#include <QDialog>
#include <memory>
#include <vector>

#include "core/rooms/RoomObjects.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace wf {
class BrowseSnapshot;
class ResourceMap;
struct Script;
}  // namespace wf

namespace wf::app {

class Prompter;
class RoomPreview;

/// The room-objects dialog.
class RoomObjectsDialog : public QDialog {
    Q_OBJECT
  public:
    /// The objects of `script` (parsed from the editor's text), with their classes from
    /// `browse`; views and the picture are loaded from `map` (may be null: nothing drawn).
    RoomObjectsDialog(Prompter& prompter, std::shared_ptr<const wf::BrowseSnapshot> browse,
                      std::shared_ptr<const wf::Script> script, wf::ResourceMap* map,
                      const QString& title, QWidget* parent = nullptr);
    ~RoomObjectsDialog() override;

    const std::vector<wf::RoomObject>& Objects() const { return objects_; }
    QTreeWidget* Tree() { return tree_; }
    QTableWidget* Properties() { return properties_; }
    RoomPreview* Preview() { return preview_; }
    QPushButton* AnimateButton() { return animate_; }
    QPushButton* MoveButton() { return move_; }
    QLabel* HelpLabel() { return help_; }
    QLabel* ObjectLabel() { return objectLabel_; }

    /// Selects an object (-1 for none) in the tree, the preview and the property table.
    void Select(int index);
    /// Sets a property of an object from typed text, as the property table's editors do;
    /// false after a warning when the text is refused.
    bool SetValue(int index, const QString& property, const QString& text);
    /// The choices a row's editor offers for the selected object.
    QStringList Choices(const QString& property) const;
    /// One tick of the Animate and Move timer.
    void Tick();

  private:
    void Changed(int index);
    void ShowProperties();
    void SetAnimating(bool on);
    void SetMoving(bool on);

    Prompter& prompter_;
    std::shared_ptr<const wf::BrowseSnapshot> browse_;
    std::shared_ptr<const wf::Script> script_;
    wf::ResourceMap* map_;
    std::vector<wf::RoomObject> objects_;
    std::vector<QTreeWidgetItem*> items_;
    int selected_ = -1;
    bool filling_ = false;
    QTreeWidget* tree_;
    QTableWidget* properties_;
    RoomPreview* preview_;
    QLabel* objectLabel_;
    QLabel* help_;
    QPushButton* animate_;
    QPushButton* move_;
    QTimer* timer_;
};

}  // namespace wf::app
