#pragma once
// The "Game properties" dialog: the game's name, interpreter and script language in game.ini.

#include <QDialog>

#include "core/base/Result.h"

namespace wf {
class ResourceMap;
}

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace wf::app {

class Application;

/// Edits the open game's properties.
class GamePropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    GamePropertiesDialog(wf::ResourceMap& map, QWidget* parent = nullptr);
    /// Writes the values to game.ini: AutoTextResource, Executable, Name, then the language;
    /// stops at the first that cannot be written and returns why.
    wf::Result Apply(Application& app);

  private:
    wf::ResourceMap& map_;
    QLineEdit* name_;
    QLineEdit* executable_;
    QRadioButton* cpp_;
    QRadioButton* lisp_;
    QCheckBox* quotedStrings_;
};

}  // namespace wf::app
