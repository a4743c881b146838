#include "app/script/NewGameDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <system_error>

#include "app/base/Prompter.h"
#include "core/tools/NewGame.h"

namespace wf::app {

NewGameDialog::NewGameDialog(Prompter& prompter, std::filesystem::path templateFolder,
                             QWidget* parent)
    : QDialog(parent), prompter_(prompter), template_(std::move(templateFolder)) {
    setWindowTitle("Create new game");
    // No length limit on the fields: a field would cut a long path or name without a word;
    // OK refuses one that is too long and says why.
    name_ = new QLineEdit("New Game", this);
    location_ =
        new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), this);
    location_->setMinimumWidth(360);
    auto* browse = new QPushButton("Browse...", this);
    connect(browse, &QPushButton::clicked, this, &NewGameDialog::OnBrowse);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(location_);
    locationRow->addWidget(browse);

    // Only the Lisp syntax is offered for a new game: the template is written in it.
    auto* language = new QGroupBox("Language", this);
    auto* lisp = new QRadioButton("Lisp syntax", language);
    auto* cpp = new QRadioButton("C++ syntax", language);
    lisp->setChecked(true);
    cpp->setEnabled(false);
    auto* languageLayout = new QVBoxLayout(language);
    languageLayout->addWidget(lisp);
    languageLayout->addWidget(cpp);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &NewGameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewGameDialog::reject);

    auto* form = new QFormLayout;
    form->addRow("Name:", name_);
    form->addRow("Location:", locationRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(language);
    layout->addWidget(buttons);
    name_->selectAll();
    name_->setFocus();
}

void NewGameDialog::OnBrowse() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, "Choose a folder", location_->text());
    if (!folder.isEmpty()) location_->setText(folder);
}

void NewGameDialog::accept() {
    const std::filesystem::path folder = location_->text().toStdString();
    std::error_code ec;
    const bool exists = !folder.empty() && std::filesystem::exists(folder, ec);
    if (exists && !prompter_.AskYesNo(wf::FolderExistsQuestion(folder))) return;
    wf::Result made = wf::CreateNewGame(template_, folder, name_->text().toStdString(), exists);
    if (!made) {
        prompter_.Warning(made.Text());
        return;
    }
    folder_ = folder;
    QDialog::accept();
}

}  // namespace wf::app
