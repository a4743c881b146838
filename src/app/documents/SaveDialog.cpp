#include "app/documents/SaveDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "app/base/Prompter.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
constexpr int kMinPackage = 1, kMaxPackage = 63;

std::optional<int> ParseField(const QString& text) {
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
}  // namespace

SaveDialog::SaveDialog(Prompter& prompter, int proposedNumber, int proposedPackage, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle("Save");
    auto* form = new QFormLayout(this);
    packageEdit_ =
        new QLineEdit(QString::number(std::clamp(proposedPackage, kMinPackage, kMaxPackage)));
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
    numberEdit_->setFocus();
    numberEdit_->selectAll();
}

void SaveDialog::SetFields(const QString& number, const QString& package) {
    numberEdit_->setText(number);
    packageEdit_->setText(package);
}

std::optional<std::string> SaveDialog::CheckFields(const QString& number, const QString& package) {
    auto n = ParseField(number);
    if (!n || *n < 0 || *n > wf::kMaxResourceNumber)
        return "Please specify a resource number between 0 and 999";
    auto p = ParseField(package);
    if (!p || *p < kMinPackage || *p > kMaxPackage)
        return "Please specify a package number between 1 and 63.  Unless this is being "
               "distributed on floppy disks, use 1.";
    return std::nullopt;
}

void SaveDialog::accept() {
    if (auto error = CheckFields(numberEdit_->text(), packageEdit_->text())) {
        prompter_.Error(*error);
        return;
    }
    number_ = numberEdit_->text().trimmed().toInt();
    package_ = packageEdit_->text().trimmed().toInt();
    QDialog::accept();
}

}  // namespace wf::app
