#pragma once
// NewGameDialog: "Create new game". The author names the game and picks the folder it goes in;
// OK copies the template game there (asking first when the folder exists) and writes the name
// into its game.ini. A failure is told and leaves the dialog open.

#include <QDialog>
#include <filesystem>

class QLineEdit;
class QRadioButton;

namespace wf::app {

class Prompter;

/// The "Create new game" dialog.
class NewGameDialog : public QDialog {
    Q_OBJECT
  public:
    NewGameDialog(Prompter& prompter, std::filesystem::path templateFolder,
                  QWidget* parent = nullptr);

    QLineEdit* NameEdit() { return name_; }
    QLineEdit* LocationEdit() { return location_; }
    /// The folder the game was created in (after OK).
    const std::filesystem::path& Folder() const { return folder_; }

    /// Creates the game; the dialog closes only when it was created.
    void accept() override;

  private:
    void OnBrowse();

    Prompter& prompter_;
    std::filesystem::path template_;
    std::filesystem::path folder_;
    QLineEdit* name_;
    QLineEdit* location_;
    QRadioButton* cpp_;
};

}  // namespace wf::app
