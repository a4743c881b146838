/*
 * Builds the "Create new game" dialog and, on OK, makes the game. accept copies the template
 * folder into the chosen location through CreateNewGame, telling it whether that folder already
 * exists. When the C++ option is checked, it then converts the scripts to C++ syntax. Folder()
 * holds the location only after a successful accept.
 */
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
    // The location starts at the user's documents folder.
    location_ =
        new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), this);
    location_->setMinimumWidth(360);
    auto* browse = new QPushButton("Browse...", this);
    connect(browse, &QPushButton::clicked, this, &NewGameDialog::OnBrowse);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(location_);
    locationRow->addWidget(browse);

    // The template is written in the Lisp syntax; a C++-syntax game gets its scripts converted.
    auto* language = new QGroupBox("Language", this);
    auto* lisp = new QRadioButton("Lisp syntax", language);
    cpp_ = new QRadioButton("C++ syntax (the template's scripts are converted)", language);
    cpp_->setObjectName("CppSyntax");
    lisp->setChecked(true);
    // Only cpp_ is kept for accept; the Lisp button needs no member, because radio buttons in one
    // group exclude each other.
    auto* cpp = cpp_;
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
    // An empty answer means the folder dialog was cancelled, so the field keeps its text.
    if (!folder.isEmpty()) location_->setText(folder);
}

void NewGameDialog::accept() {
    const std::filesystem::path folder = location_->text().toStdString();
    std::error_code ec;
    // An empty path counts as not existing and is left to CreateNewGame. A filesystem error also
    // reads as not existing, since exists returns false when it sets ec.
    const bool exists = !folder.empty() && std::filesystem::exists(folder, ec);
    // Answering no keeps the dialog open, with nothing written.
    if (exists && !prompter_.AskYesNo(wf::FolderExistsQuestion(folder))) return;
    wf::Result made = wf::CreateNewGame(template_, folder, name_->text().toStdString(), exists);
    if (!made) {
        prompter_.Warning(made.Text());
        return;
    }
    if (cpp_->isChecked()) {
        // A failed conversion only warns: the game already exists, so the dialog still records the
        // folder and closes.
        if (wf::Result converted = wf::ConvertNewGameToCpp(folder); !converted) {
            prompter_.Warning(
                "The game was made, but its scripts could not all be converted "
                "to the C++ syntax.\n" +
                converted.Text());
        }
    }
    // The folder is set just before closing, so Folder() stays empty until an attempt succeeds.
    folder_ = folder;
    QDialog::accept();
}

}  // namespace wf::app
