#pragma once
// The "Save" dialog: chooses the package and number a resource is saved as.

#include <QDialog>
#include <string>

#include "core/base/Result.h"

class QLineEdit;

namespace wf::app {

class Prompter;

/// Asks for a package (1..63) and a resource number (0..999).
class SaveDialog : public QDialog {
    Q_OBJECT
  public:
    /// The proposals are shown clamped to their ranges (a package of -1 shows as 1).
    SaveDialog(Prompter& prompter, int proposedNumber, int proposedPackage,
               QWidget* parent = nullptr);
    int Number() const { return number_; }
    int Package() const { return package_; }
    /// Sets the two fields as a user would type them.
    void SetFields(const QString& number, const QString& package);
    /// The typed fields checked as every save is, the number first.
    static wf::Result CheckFields(const QString& number, const QString& package);
    /// Checks the fields; an error box keeps the dialog open.
    void accept() override;

  private:
    Prompter& prompter_;
    QLineEdit* packageEdit_;
    QLineEdit* numberEdit_;
    int number_ = 0;
    int package_ = 1;
};

}  // namespace wf::app
