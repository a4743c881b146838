/*
 * Builds the Game properties form from the current game.ini values and writes them back only when
 * Apply is called, so cancelling the dialog changes nothing on disk. The constructor reads Name,
 * Executable, the script language and AutoTextResource through the GameIni helpers. The Browse
 * button rewrites the Executable field relative to the game folder. Apply writes the fields in a
 * fixed order, stops at the first failure, and then retitles the open game document whether or not
 * the writes succeeded.
 */
#include "app/shell/GamePropertiesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/resources/GameDocument.h"
#include "app/resources/GameIni.h"
#include "app/shell/Application.h"
#include "core/resources/GamePath.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {
// These are the values stored as the game language; any value read back other than kCpp selects
// the Lisp button.
constexpr int kLisp = 1, kCpp = 2;
}

GamePropertiesDialog::GamePropertiesDialog(wf::ResourceMap& map, QWidget* parent)
    : QDialog(parent), map_(map) {
    setWindowTitle("Game properties");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(QString::fromStdString(ReadGameIniValue(map, "Name")));
    form->addRow("Game &name:", name_);
    std::string executable = ReadGameIniValue(map, "Executable");
    // An empty or absent Executable value shows sciv.exe, the same default GameRunner falls back
    // to.
    executable_ =
        new QLineEdit(QString::fromStdString(executable.empty() ? "sciv.exe" : executable));
    auto* browse = new QPushButton("&Browse");
    auto* exeRow = new QHBoxLayout;
    exeRow->addWidget(executable_);
    exeRow->addWidget(browse);
    // A label of its own: a row that is a layout has no buddy, and its "&" would show.
    auto* exeLabel = new QLabel("&Executable:");
    exeLabel->setBuddy(executable_);
    form->addRow(exeLabel, exeRow);
    layout->addLayout(form);
    connect(browse, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getOpenFileName(this, "Executable",
                                                    QString::fromStdString(map_.Folder().string()),
                                                    "Programs (*.exe *.cmd *.bat);;All files (*)");
        // Cancelling the file chooser leaves the field unchanged.
        if (path.isEmpty()) return;
        // A program in the game folder is named relative to it; any other keeps its full path.
        QString relative =
            QDir(QString::fromStdString(map_.Folder().string())).relativeFilePath(path);
        // For a folder /games/kq and a pick of /games/kq/bin/sierra.exe, the field gets
        // bin/sierra.exe. A pick of /opt/sciv.exe yields ../../opt/sciv.exe, which starts with
        // "..", so the full path is kept.
        executable_->setText(relative.startsWith("..") ? path : relative);
    });

    auto* language = new QGroupBox("Scripting language");
    auto* languageLayout = new QVBoxLayout(language);
    cpp_ = new QRadioButton("C++ style syntax");
    lisp_ = new QRadioButton("Lisp syntax (parenthesised)");
    languageLayout->addWidget(cpp_);
    languageLayout->addWidget(lisp_);
    (ReadGameLanguage(map) == kCpp ? cpp_ : lisp_)->setChecked(true);
    layout->addWidget(language);

    quotedStrings_ = new QCheckBox("&Compile quoted strings as resource-tuples");
    // Only the exact string "1" counts as checked; any other stored value, including an empty one,
    // reads as unchecked, and Apply then writes "0".
    quotedStrings_->setChecked(ReadGameIniValue(map, "AutoTextResource") == "1");
    // The checkbox is hidden but still read here and written by Apply, so the stored
    // AutoTextResource setting is kept each time the dialog is accepted.
    quotedStrings_->hide();
    layout->addWidget(quotedStrings_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

wf::Result GamePropertiesDialog::Apply(Application& app) {
    bool quoted = quotedStrings_->isChecked();
    wf::Result r = WriteGameIniValue(map_, "AutoTextResource", quoted ? "1" : "0");
    // The application's brace-syntax flag follows the checkbox only once the value has been
    // written, which keeps it in step with game.ini.
    if (r) app.SetAllowBraceSyntax(quoted);
    // Each later write runs only while r is still a success, so after a failure the remaining keys
    // keep their old values.
    if (r) r = WriteGameIniValue(map_, "Executable", executable_->text().toStdString());
    if (r) r = WriteGameIniValue(map_, "Name", name_->text().toStdString());
    if (r) r = WriteGameLanguage(map_, cpp_->isChecked() ? kCpp : kLisp);
    // The title refresh runs even when a write failed; it is rebuilt through wf::ExplorerTitle
    // from the document's Name().
    if (GameDocument* game = app.Game())
        game->SetTitle(QString::fromStdString(wf::ExplorerTitle(game->Name().toStdString())));
    return r;
}

}  // namespace wf::app
