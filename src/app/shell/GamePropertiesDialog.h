#pragma once
// The "Game properties" dialog: the game's name, interpreter and script language in game.ini.

#include <QDialog>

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
    /// Writes the values to game.ini: AutoTextResource, Executable, Name, then the language.
    void Apply(Application& app);

  private:
    wf::ResourceMap& map_;
    QLineEdit* name_;
    QLineEdit* executable_;
    QRadioButton* cpp_;
    QRadioButton* lisp_;
    QCheckBox* quotedStrings_;
};

}  // namespace wf::app
