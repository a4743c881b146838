#pragma once
// NewRoomDialog: "New room". It suggests the lowest script number the game's list leaves free,
// offers every script of the list to use (the class library's usual scripts chosen), and takes
// the picture as the room's own number or another one. OK builds the room script; a number
// already in the list is told and leaves the dialog open.

#include <QDialog>

#include "core/tools/ScriptTemplates.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace wf {
class GameFolder;
}

namespace wf::app {

class Prompter;

/// The "New Room Script" dialog.
class NewRoomDialog : public QDialog {
    Q_OBJECT
  public:
    NewRoomDialog(Prompter& prompter, const wf::GameFolder& game, QWidget* parent = nullptr);

    QLineEdit* RoomNumber() { return room_; }
    QListWidget* Uses() { return uses_; }
    QRadioButton* SameAsRoom() { return same_; }
    QRadioButton* OtherPic() { return other_; }
    QLineEdit* PicNumber() { return pic_; }
    /// The room script made on OK.
    const wf::NewScript& Script() const { return script_; }

    /// Builds the room script; the dialog closes only when it could be made.
    void accept() override;

  private:
    Prompter& prompter_;
    const wf::GameFolder& game_;
    wf::ScriptNumberTable table_;
    wf::NewScript script_;
    QLineEdit* room_;
    QListWidget* uses_;
    QRadioButton* same_;
    QRadioButton* other_;
    QLineEdit* pic_;
};

}  // namespace wf::app
