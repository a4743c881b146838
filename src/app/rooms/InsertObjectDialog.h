#pragma once
// InsertObjectDialog: "Insert object". It asks for a name and a type (the list is always open)
// and whether a Script instance should come with the object; OK builds the object's source
// text in the syntax of the script it goes into. A missing type or name, or a name that is no
// identifier, is told and leaves the dialog open. The type chosen last is chosen again the next
// time. When the room's picture is given, a click on it places the new object there.

#include <QDialog>
#include <vector>

#include "core/base/ScriptLanguage.h"
#include "core/pic/PicScreens.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace wf::app {

class Prompter;
class RoomPreview;

/// The "Insert object" dialog.
class InsertObjectDialog : public QDialog {
    Q_OBJECT
  public:
    /// The object starts at (x, y) (clamped to the picture) showing `view`.
    InsertObjectDialog(Prompter& prompter, wf::ScriptLanguage syntax, int x, int y, int view,
                       QWidget* parent = nullptr);

    QLineEdit* NameEdit() { return name_; }
    QListWidget* TypeList() { return types_; }
    QCheckBox* ScriptCheck() { return addScript_; }
    /// The preview a click places the object on (hidden until SetPicture).
    RoomPreview* Preview() { return preview_; }
    /// Shows the room's picture for placing the object.
    void SetPicture(wf::PicScreens screens);
    /// Where the object will stand.
    int X() const { return x_; }
    int Y() const { return y_; }
    /// The text to insert, made on OK.
    const QString& Text() const { return text_; }

    /// Builds the text; the dialog closes only when it could be made.
    void accept() override;

  private:
    void ShowPlace();

    Prompter& prompter_;
    wf::ScriptLanguage syntax_;
    int x_, y_, view_;
    QLineEdit* name_;
    QListWidget* types_;
    QCheckBox* addScript_;
    QLabel* place_;
    RoomPreview* preview_;
    QString text_;
};

}  // namespace wf::app
