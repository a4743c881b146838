/*
 * Builds the Insert object dialog: a name field, a list of the types in kInsertObjectTypes, a
 * Script check box, a line telling where the object stands and a room preview kept hidden until a
 * picture is given. Clicks on the preview move the stored position; OK packs the fields into an
 * InsertObjectRequest, asks InsertObjectText for the source text in the chosen syntax and closes
 * only when that succeeds, remembering the chosen row for the next dialog.
 */
#include "app/rooms/InsertObjectDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/base/Prompter.h"
#include "app/rooms/RoomPreview.h"
#include "core/pic/PicCommand.h"
#include "core/rooms/InsertObject.h"

namespace wf::app {

namespace {
// The type chosen last, for the next time the dialog opens.
int lastType = 0;
}  // namespace

// Only the starting position is clamped, e.g. x 400 becomes kPicWidth - 1; positions later
// reported by placeChosen are stored as given.
InsertObjectDialog::InsertObjectDialog(Prompter& prompter, wf::ScriptLanguage syntax, int x, int y,
                                       int view, QWidget* parent)
    : QDialog(parent),
      prompter_(prompter),
      syntax_(syntax),
      x_(std::clamp(x, 0, wf::kPicWidth - 1)),
      y_(std::clamp(y, 0, wf::kPicHeight - 1)),
      view_(view) {
    setWindowTitle("Insert object");
    name_ = new QLineEdit(this);
    types_ = new QListWidget(this);
    for (const auto& type : wf::kInsertObjectTypes) {
        types_->addItem(QString::fromUtf8(type.name.data(), static_cast<int>(type.name.size())));
    }
    // lastType is shared by every dialog in the program and is only ever set from a row that was
    // selected, so the earlier choice is selected again.
    types_->setCurrentRow(lastType);
    // The list is at most seven rows high.
    types_->setMaximumHeight(types_->sizeHintForRow(0) * 7);
    addScript_ = new QCheckBox("Add &Script class", this);
    place_ = new QLabel(this);
    preview_ = new RoomPreview(this);
    preview_->hide();
    connect(preview_, &RoomPreview::placeChosen, this, [this](int px, int py) {
        x_ = px;
        y_ = py;
        ShowPlace();
    });

    auto* form = new QFormLayout;
    auto* nameLabel = new QLabel("&Name:", this);
    nameLabel->setBuddy(name_);
    auto* typeLabel = new QLabel("&Type:", this);
    typeLabel->setBuddy(types_);
    form->addRow(nameLabel, name_);
    form->addRow(typeLabel, types_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &InsertObjectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &InsertObjectDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(addScript_);
    layout->addWidget(place_);
    layout->addWidget(preview_);
    layout->addWidget(buttons);
    ShowPlace();
}

void InsertObjectDialog::SetPicture(wf::PicScreens screens) {
    preview_->SetPicture(std::move(screens));
    // The marker starts where the object already stands.
    preview_->SetMarker(x_, y_);
    preview_->show();
    ShowPlace();
}

void InsertObjectDialog::ShowPlace() {
    QString text =
        QString("A Prop, Act or Door stands at %1, %2 showing view %3.").arg(x_).arg(y_).arg(view_);
    // isVisibleTo is false until SetPicture has shown the preview, so the click hint appears only
    // when a click can place the object.
    if (preview_->isVisibleTo(this)) text += "  Click the picture to place it elsewhere.";
    place_->setText(text);
}

void InsertObjectDialog::accept() {
    const int type = types_->currentRow();
    // With no row selected the row is -1; it still goes into the request, but lastType keeps the
    // earlier choice.
    if (type >= 0) lastType = type;
    wf::InsertObjectRequest request;
    request.name = name_->text().trimmed().toStdString();
    request.type = type;
    request.addScript = addScript_->isChecked();
    request.egoX = x_;
    request.egoY = y_;
    request.view = view_;
    auto text = wf::InsertObjectText(request, syntax_);
    // On failure the reason is shown and the dialog stays open with what was typed; text_ is left
    // unchanged.
    if (!text) {
        prompter_.Warning(text.result.Text());
        return;
    }
    text_ = QString::fromStdString(*text);
    QDialog::accept();
}

}  // namespace wf::app
