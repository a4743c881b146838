#pragma once
// NewScriptDialog: "New empty script". It suggests the highest script number the game's list
// leaves free and takes a name; OK builds a script that only states its number. A number
// already in the list or a missing name is told and leaves the dialog open.

#include <QDialog>

#include "core/tools/ScriptTemplates.h"

class QLineEdit;

namespace wf {
class GameFolder;
}

namespace wf::app {

class Prompter;

/// The "New empty script" dialog.
class NewScriptDialog : public QDialog {
    Q_OBJECT
  public:
    NewScriptDialog(Prompter& prompter, const wf::GameFolder& game, QWidget* parent = nullptr);

    QLineEdit* NameEdit() { return name_; }
    QLineEdit* NumberEdit() { return number_; }
    /// The script made on OK.
    const wf::NewScript& Script() const { return script_; }

    /// Builds the script; the dialog closes only when it could be made.
    void accept() override;

  private:
    Prompter& prompter_;
    const wf::GameFolder& game_;
    wf::ScriptNumberTable table_;
    wf::NewScript script_;
    QLineEdit* name_;
    QLineEdit* number_;
};

}  // namespace wf::app
