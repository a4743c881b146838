/*
 * A modal dialog asking for the package and resource number to save under; accept closes it only
 * once CheckSaveChoice passes both fields, and otherwise shows the error and leaves the dialog
 * open.
 */
#include "app/documents/SaveDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "app/base/Prompter.h"
#include "core/resources/MapEntry.h"
#include "core/resources/ResourceType.h"
#include "core/resources/SaveChecks.h"

namespace wf::app {

namespace {
// A field that holds no number counts as an out-of-range one.
long ParseField(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that toInt cannot read, including a number beyond int's range, gives -1.
    return ok ? value : -1;
}
}  // namespace

SaveDialog::SaveDialog(Prompter& prompter, int proposedNumber, int proposedPackage, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle("Save");
    auto* form = new QFormLayout(this);
    // Proposals are clamped into range, so a missing package of -1 starts as 1 and a negative
    // number as 0.
    packageEdit_ =
        new QLineEdit(QString::number(std::clamp(proposedPackage, 1, wf::kMaxPackageNumber)));
    // The fields take at most two package digits and three number digits.
    packageEdit_->setMaxLength(2);
    numberEdit_ =
        new QLineEdit(QString::number(std::clamp(proposedNumber, 0, wf::kMaxResourceNumber)));
    numberEdit_->setMaxLength(3);
    form->addRow("Package number:", packageEdit_);
    form->addRow("Resource number:", numberEdit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Focus and selection on the number let the user type over the proposal at once.
    numberEdit_->setFocus();
    numberEdit_->selectAll();
}

void SaveDialog::SetFields(const QString& number, const QString& package) {
    numberEdit_->setText(number);
    packageEdit_->setText(package);
}

wf::Result SaveDialog::CheckFields(const QString& number, const QString& package) {
    return wf::CheckSaveChoice(ParseField(number), ParseField(package));
}

void SaveDialog::accept() {
    if (wf::Result checked = CheckFields(numberEdit_->text(), packageEdit_->text()); !checked) {
        prompter_.Error(checked.Text());
        return;
    }
    // The fields are read again only after the check has passed, so number_ and package_ change
    // only on an accepted dialog.
    number_ = numberEdit_->text().trimmed().toInt();
    package_ = packageEdit_->text().trimmed().toInt();
    QDialog::accept();
}

}  // namespace wf::app
